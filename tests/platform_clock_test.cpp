// The system clock seam: instants, their local calendar time and the test clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/clock.h"
#include "platform/clock_system.h"

namespace pingwick::platform {
namespace {

using namespace std::chrono;

year_month_day date_of(const std::tm& parts) {
    return year{parts.tm_year + 1900} / month{static_cast<unsigned>(parts.tm_mon + 1)} /
           day{static_cast<unsigned>(parts.tm_mday)};
}

// Minutes between the local reading and UTC for the same instant.
std::int64_t offset_minutes(std::int64_t unix_seconds, const std::tm& local) {
    const std::int64_t local_minutes = static_cast<std::int64_t>(sys_days(date_of(local)).time_since_epoch().count()) *
                                           1440 +
                                       local.tm_hour * 60 + local.tm_min;
    return local_minutes - (unix_seconds >= 0 ? unix_seconds / 60 : (unix_seconds - 59) / 60);
}

TEST(SystemClock, LocalTimeOfAnyInstantIsUtcShiftedByAWholeZoneOffset) {
    // Around daylight-saving changes in Europe and America, a leap day, and
    // past 2038, where a 32-bit time would have wrapped.
    const std::int64_t instants[] = {
        946'684'800,   // 2000-01-01 00:00 UTC
        951'782'400,   // 2000-02-29 00:00 UTC
        1'774'746'000, // 2026-03-29 01:00 UTC
        1'793'498'400, // 2026-11-01 02:00 UTC
        2'147'483'647, // 2038-01-19 03:14:07 UTC
        2'524'608'000, // 2050-01-01 00:00 UTC
    };
    for (const std::int64_t t : instants) {
        SCOPED_TRACE(t);
        const std::optional<std::tm> local = system_local_tm(t);
        ASSERT_TRUE(local);
        ASSERT_TRUE(date_of(*local).ok());
        EXPECT_GE(local->tm_hour, 0);
        EXPECT_LE(local->tm_hour, 23);
        EXPECT_GE(local->tm_min, 0);
        EXPECT_LE(local->tm_min, 59);
        EXPECT_EQ(local->tm_sec, t % 60);
        const std::int64_t offset = offset_minutes(t, *local);
        EXPECT_LE(offset, 14 * 60);
        EXPECT_GE(offset, -12 * 60);
        EXPECT_EQ(offset % 15, 0);
    }
}

TEST(SystemClock, NowReadsTheSameInstantBothWays) {
    const std::int64_t nanos = unix_nanos_now();
    EXPECT_GT(nanos, std::int64_t{1'600'000'000} * 1'000'000'000); // after September 2020
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::int64_t before_nanos = unix_nanos_now();
        const LocalDateTime now = local_now();
        const std::int64_t after_nanos = unix_nanos_now();
        const std::int64_t before = before_nanos / 1'000'000'000;
        if (before != after_nanos / 1'000'000'000) continue; // a second boundary fell in between
        // The milliseconds belong to the same reading as the second.
        EXPECT_GE(now.millisecond, (before_nanos / 1'000'000) % 1000);
        EXPECT_LE(now.millisecond, (after_nanos / 1'000'000) % 1000);
        const std::optional<std::tm> expected = system_local_tm(before);
        ASSERT_TRUE(expected);
        EXPECT_EQ(now.date, date_of(*expected));
        EXPECT_EQ(now.hour, expected->tm_hour);
        EXPECT_EQ(now.minute, expected->tm_min);
        EXPECT_EQ(now.second, expected->tm_sec);
        EXPECT_EQ(local_today(), date_of(*expected));
        return;
    }
    ADD_FAILURE() << "the clock never held still for a second";
}

TEST(TestClock, ReplacesBothReadingsUntilRemoved) {
    TestClock fixed;
    fixed.local.date = year{2026} / December / 24;
    fixed.local.hour = 23;
    fixed.local.minute = 59;
    fixed.local.second = 30;
    fixed.unix_nanos = -5;
    set_test_clock(&fixed);
    EXPECT_EQ(unix_nanos_now(), -5);
    EXPECT_EQ(local_today(), year{2026} / December / 24);
    EXPECT_EQ(local_now().minute, 59);
    set_test_clock(nullptr);
    EXPECT_GT(unix_nanos_now(), 0);
}

} // namespace
} // namespace pingwick::platform
