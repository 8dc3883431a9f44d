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

// Time that only moves forward, for ages and animations. The program reads it
// once a frame and hands it on (FrameInput::now), so tests drive their own.
using SteadyTime = std::chrono::steady_clock::time_point;
SteadyTime steady_now();

} // namespace pingwick::platform
