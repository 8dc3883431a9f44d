#include <ctime>
#include <optional>

#include "platform/clock_system.h"

namespace pingwick::platform {

std::int64_t system_unix_nanos() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::optional<std::tm> system_local_tm(std::int64_t unix_seconds) {
    const time_t t = static_cast<time_t>(unix_seconds);
    std::tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
    return parts;
}

} // namespace pingwick::platform
