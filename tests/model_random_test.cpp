/*
 * Checks that a random draw is a pure function of the clock reading: the reading XORed with a
 * constant, then one xorshift step. With a fixed test clock the draws can therefore be predicted.
 */
#include <gtest/gtest.h>

#include "model/random.h"
#include "platform/clock.h"

namespace pingwick {
namespace {

// Unsigned arithmetic, so bits shifted out on the left are simply lost.
std::uint64_t xorshift_step(std::uint64_t x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

TEST(RandomDraw, IsOneXorshiftStepOverTheSetClock) {
    platform::TestClock clock;
    clock.unix_nanos = 1'766'000'000'123'456'789;
    platform::set_test_clock(&clock);
    EXPECT_EQ(random_draw(), xorshift_step(1'766'000'000'123'456'789ULL ^ 0x9e3779b97f4a7c15ULL));
    // The same clock reading draws the same number: no state survives a draw.
    EXPECT_EQ(random_draw(), random_draw());
    clock.unix_nanos += 1;
    EXPECT_NE(random_draw(), xorshift_step(1'766'000'000'123'456'789ULL ^ 0x9e3779b97f4a7c15ULL));
    // The clock is a local variable, so it must be unset before it goes out of scope.
    platform::set_test_clock(nullptr);
}

// A negative reading counts as 0, and 0 XOR the constant leaves the constant.
TEST(RandomDraw, ClockBefore1970GivesTheConstantAlone) {
    EXPECT_EQ(random_from_clock(-5), xorshift_step(0x9e3779b97f4a7c15ULL));
    EXPECT_EQ(random_from_clock(0), xorshift_step(0x9e3779b97f4a7c15ULL));
    EXPECT_EQ(random_from_clock(0x7fffffffffffffffLL), xorshift_step(0x7fffffffffffffffULL ^ 0x9e3779b97f4a7c15ULL));
}

} // namespace
} // namespace pingwick
