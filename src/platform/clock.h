// The one clock seam. Everything that reads "today" or "now" comes through
// here, so tests can set the time. Local time is the operating system's own
// conversion (localtime_r / localtime_s); no time-zone database is used.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "base/local_time.h"

namespace pingwick::platform {

// Nanoseconds since 1970 (negative before it).
std::int64_t unix_nanos_now();

// The local date and time now.
LocalDateTime local_now();

inline std::chrono::year_month_day local_today() { return local_now().date; }

// Test seam: while set, both readings above come from it instead of the system.
struct TestClock {
    LocalDateTime local;
    std::int64_t unix_nanos = 0;
};
void set_test_clock(const TestClock* clock); // nullptr restores the system clock

} // namespace pingwick::platform
