#include "platform/clock.h"

#include <atomic>

namespace pingwick::platform {

namespace {
std::atomic<const TestClock*> g_test_clock{nullptr};
} // namespace

// Implemented per system.
std::int64_t system_unix_nanos();
LocalDateTime system_local_time(std::int64_t unix_seconds);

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

LocalDateTime local_time_of(std::int64_t unix_seconds) { return system_local_time(unix_seconds); }

} // namespace pingwick::platform
