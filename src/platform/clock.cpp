#include "platform/clock.h"
#include "platform/clock_system.h"

#include <atomic>

namespace pingwick::platform {

namespace {
std::atomic<const TestClock*> g_test_clock{nullptr};
} // namespace

namespace {

// An instant the system cannot convert keeps the default (1970-01-01 00:00).
LocalDateTime system_local_time(std::int64_t unix_seconds) {
    LocalDateTime out;
    const std::optional<std::tm> parts = system_local_tm(unix_seconds);
    if (!parts) return out;
    out.date = std::chrono::year_month_day{std::chrono::year{parts->tm_year + 1900},
                                           std::chrono::month{static_cast<unsigned>(parts->tm_mon + 1)},
                                           std::chrono::day{static_cast<unsigned>(parts->tm_mday)}};
    out.hour = parts->tm_hour;
    out.minute = parts->tm_min;
    out.second = parts->tm_sec;
    return out;
}

} // namespace

void set_test_clock(const TestClock* clock) { g_test_clock.store(clock); }

std::int64_t unix_nanos_now() {
    if (const TestClock* clock = g_test_clock.load()) return clock->unix_nanos;
    return system_unix_nanos();
}

LocalDateTime local_now() {
    if (const TestClock* clock = g_test_clock.load()) return clock->local;
    const std::int64_t nanos = system_unix_nanos();
    // Floor division so an instant before 1970 still names its own second.
    std::int64_t seconds = nanos / 1'000'000'000;
    if (nanos % 1'000'000'000 < 0) --seconds;
    LocalDateTime now = system_local_time(seconds);
    now.millisecond = static_cast<int>((nanos - seconds * 1'000'000'000) / 1'000'000);
    return now;
}

SteadyTime steady_now() { return std::chrono::steady_clock::now(); }

} // namespace pingwick::platform
