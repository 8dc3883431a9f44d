// The program's random draw: one xorshift64 step over the clock. No generator
// state survives between draws; every use draws afresh.
#pragma once

#include <cstdint>

namespace pingwick {

// The step alone, for a given nanoseconds-since-1970 reading.
std::uint64_t random_from_clock(std::int64_t unix_nanos);

// Reads the clock (platform::unix_nanos_now) and draws.
std::uint64_t random_draw();

} // namespace pingwick
