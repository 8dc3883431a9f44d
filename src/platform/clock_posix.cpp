#include <ctime>

#include "platform/clock.h"

namespace pingwick::platform {

std::int64_t system_unix_nanos() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

LocalDateTime system_local_time(std::int64_t unix_seconds) {
    const time_t t = static_cast<time_t>(unix_seconds);
    tm parts{};
    LocalDateTime out;
    if (localtime_r(&t, &parts) == nullptr) return out;
    out.date = std::chrono::year_month_day{std::chrono::year{parts.tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
    out.hour = parts.tm_hour;
    out.minute = parts.tm_min;
    out.second = parts.tm_sec;
    return out;
}

} // namespace pingwick::platform
