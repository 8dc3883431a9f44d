#include <windows.h>

#include <ctime>
#include <optional>

#include "platform/clock_system.h"

namespace pingwick::platform {

namespace {
// 100-ns intervals between 1601-01-01 (the FILETIME epoch) and 1970-01-01.
constexpr std::int64_t FILETIME_UNIX_EPOCH = 116'444'736'000'000'000;
} // namespace

std::int64_t system_unix_nanos() {
    FILETIME ft{};
    GetSystemTimePreciseAsFileTime(&ft);
    const std::int64_t ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                                                         ft.dwLowDateTime);
    // The epoch comes off before scaling, because a present-day tick count times 100 would
    // overflow 64 bits; 116'444'736'000'000'001 ticks become 1, then 100 ns.
    return (ticks - FILETIME_UNIX_EPOCH) * 100;
}

std::optional<std::tm> system_local_tm(std::int64_t unix_seconds) {
    const __time64_t t = static_cast<__time64_t>(unix_seconds);
    std::tm parts{};
    // The C runtime refuses instants before 1970.
    if (_localtime64_s(&parts, &t) != 0) return std::nullopt;
    return parts;
}

} // namespace pingwick::platform
