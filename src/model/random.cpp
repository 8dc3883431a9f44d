/*
 * Draws a number by xorshifting a clock reading; the constant's top bit lies above any
 * non-negative reading, so neither state nor result is ever zero.
 */
#include "model/random.h"

#include "platform/clock.h"

namespace pingwick {

std::uint64_t random_from_clock(std::int64_t unix_nanos) {
    // A clock before 1970 gives the constant alone.
    const std::uint64_t nanos = unix_nanos < 0 ? 0 : static_cast<std::uint64_t>(unix_nanos);
    std::uint64_t x = nanos ^ 0x9e3779b97f4a7c15ULL;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

std::uint64_t random_draw() { return random_from_clock(platform::unix_nanos_now()); }

} // namespace pingwick
