/*
 * Checks the reminder type and the small functions around it: defaults, the built-in samples,
 * lookup by id, copying, and the text and calendar helpers. Defaults and samples take their start
 * date from the clock, so their tests first put a fixed time into the clock seam through the
 * fixture, and the fixture removes it afterwards. The helper tests run tables of input and
 * expected result and need no clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/reminder.h"
#include "platform/clock.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// Puts the three parts together without checking them; a date that does not exist is stored as
// given.
Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

// Sets the clock seam for the life of a test.
struct ClockFixture : ::testing::Test {
    // The seam is given a pointer to this member, so the member has to live for as long as the
    // pointer is installed.
    platform::TestClock clock;
    // Has to run before the code under test asks for the date. The fields are filled before the
    // clock is installed, so no reader sees a half-set time.
    void set_now(Date date, int hour, int minute) {
        clock.local.date = date;
        clock.local.hour = hour;
        clock.local.minute = minute;
        platform::set_test_clock(&clock);
    }
    // Runs after a failed ASSERT too, and before the clock member is destroyed, so the next test
    // does not inherit a dangling pointer.
    void TearDown() override { platform::set_test_clock(nullptr); }
};

using ReminderDefaults = ClockFixture;

TEST_F(ReminderDefaults, RunFromTodayFor7300DaysAtNineWithTheMessageAction) {
    // One minute before midnight on a leap day: the default hour of 9 plainly does not come from
    // the clock, and the end date has to be counted in days, not by adding years.
    set_now(ymd(2024, 2, 29), 23, 59);
    const Reminder r = default_reminder();
    EXPECT_EQ(r.start_date, ymd(2024, 2, 29));
    EXPECT_EQ(r.end_date, Date{sys_days{ymd(2024, 2, 29)} + days{7300}});
    // 7300 days are 20 times 365. The span holds five leap days, so the end falls five days short
    // of 2044-02-29.
    EXPECT_EQ(r.end_date, ymd(2044, 2, 24));
    EXPECT_EQ(r.action, "<message>Your reminder message text goes here.");
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.sound, "");
    EXPECT_EQ(r.hour, 9);
    EXPECT_EQ(r.minute, 0);
    EXPECT_EQ(r.time_kind, TimeKind::At);
    EXPECT_EQ(r.frequency, Frequency::Daily);
    EXPECT_EQ(r.day_spec, 0);
    EXPECT_EQ(r.week_spec, 0);
    EXPECT_EQ(r.month_spec, 0);
    EXPECT_FALSE(r.by_week_of_month);
    EXPECT_FALSE(r.by_month_mask);
    EXPECT_EQ(r.every_choice, 2);
    EXPECT_EQ(r.about_choice, 2);
    EXPECT_EQ(r.preminder_unit, PreMinderUnit::Minutes);
    EXPECT_EQ(r.preminder_amount, 0);
    EXPECT_EQ(r.missed_policy, MissedPolicy::ExecuteAsap);
    EXPECT_FALSE(r.disabled);
    EXPECT_FALSE(r.minimized);
    EXPECT_FALSE(r.beep);
    EXPECT_FALSE(r.fired);
    EXPECT_FALSE(r.pending_today);
    EXPECT_EQ(r.snooze_minutes, 0u);
    EXPECT_FALSE(r.is_one_day());
}

// Ids identify a reminder for as long as it is in the list, while positions do not. Code that
// holds on to a reminder across changes of the list should keep the id and look up the position
// each time.
TEST_F(ReminderDefaults, EachGetsAFreshIdThatFindReminderResolves) {
    set_now(ymd(2025, 6, 1), 8, 0);
    std::vector<Reminder> list = {default_reminder(), default_reminder(), default_reminder()};
    EXPECT_NE(list[0].id, list[1].id);
    EXPECT_NE(list[1].id, list[2].id);
    const std::uint64_t middle = list[1].id;
    // The result is a position in the list, not the reminder, and it has no value when the id is
    // not found.
    EXPECT_EQ(find_reminder(list, middle), 1u);
    // After a deletion the position moves; the id still finds the reminder.
    list.erase(list.begin());
    EXPECT_EQ(find_reminder(list, middle), 0u);
    list.erase(list.begin());
    // The second erase removed the reminder itself, so its id must not resolve to the one that
    // moved into its place.
    EXPECT_EQ(find_reminder(list, middle), std::nullopt);
    EXPECT_EQ(find_reminder({}, 0), std::nullopt);
}

// The id is copied as well, so the copy still stands for the same reminder and is not a new one.
// Each field gets a value that is easy to tell from zero or false, so a field left out of the copy
// shows up.
TEST(ReminderCopy, KeepsEveryFieldIncludingRunTimeState) {
    Reminder r;
    r.name = "n";
    r.snooze_minutes = 17;
    r.pending_today = true;
    r.preminder_shown = true;
    r.window_offset_set = true;
    r.window_offset = -42;
    r.early_preminder_due = true;
    r.early_preminder_minute = 1425;
    r.legacy_word1 = 0xBEEF;
    r.legacy_word2 = 0x1234;
    r.fired = true;
    r.id = 99;
    Reminder copy = copy_reminder(r);
    EXPECT_EQ(copy.snooze_minutes, 17u);
    EXPECT_TRUE(copy.pending_today);
    EXPECT_TRUE(copy.preminder_shown);
    EXPECT_TRUE(copy.window_offset_set);
    EXPECT_EQ(copy.window_offset, -42);
    EXPECT_TRUE(copy.early_preminder_due);
    EXPECT_EQ(copy.early_preminder_minute, 1425);
    EXPECT_EQ(copy.legacy_word1, 0xBEEF);
    EXPECT_EQ(copy.legacy_word2, 0x1234);
    EXPECT_TRUE(copy.fired);
    EXPECT_EQ(copy.id, 99u);
    // Independent: changing the copy leaves the original alone.
    copy.name = "changed";
    copy.snooze_minutes = 0;
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.snooze_minutes, 17u);
}

using Samples = ClockFixture;

TEST_F(Samples, AreTheFiveDisabledSamplesInOrder) {
    set_now(ymd(2026, 12, 21), 10, 0);
    const std::vector<Reminder> s = sample_reminders();
    // Stops the test on a wrong count, which keeps the indexing in the loop below within the list.
    ASSERT_EQ(s.size(), 5u);
    // Holds the fields that vary between the samples; what they have in common is checked directly
    // in the loop. The rows below are filled by position, so a change in the order here has to be
    // made in each row too.
    struct Expected {
        const char* name;
        const char* action;
        std::uint16_t hour, minute;
        TimeKind kind;
        Frequency frequency;
        std::uint16_t day_spec, week_spec;
        bool by_week;
        std::uint16_t every_choice;
        std::uint8_t preminder;
    };
    const Expected expected[] = {
        {"Sample:Team Meeting", "<message>Team meeting at 10 in the big room.", 10, 0, TimeKind::At, Frequency::Weekly,
         0x01, 0x04, true, 2, 15},
        {"Sample:Bills Are Due", "<message>Bills are due tomorrow!", 9, 0, TimeKind::AtFirstStartupOfDay,
         Frequency::Monthly, 31, 0, false, 2, 0},
        {"Sample:Stretch Break", "<message>Time to stand up and stretch.", 9, 0, TimeKind::AtEvery, Frequency::Weekly,
         0x1F, 0, false, 3, 0},
        {"Sample:Water the Plants", "<message>Water the plants.", 18, 30, TimeKind::At, Frequency::Weekly, 0x41, 0,
         false, 2, 0},
        {"Sample:Back Up Files", "<message>Back up your important files.", 16, 45, TimeKind::AtShutdownAfter,
         Frequency::Weekly, 0x10, 0, false, 2, 0},
    };
    std::set<std::uint64_t> ids;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].name);
        const Reminder& r = s[i];
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.action, expected[i].action);
        EXPECT_EQ(r.hour, expected[i].hour);
        EXPECT_EQ(r.minute, expected[i].minute);
        EXPECT_EQ(r.time_kind, expected[i].kind);
        EXPECT_EQ(r.frequency, expected[i].frequency);
        EXPECT_EQ(r.day_spec, expected[i].day_spec);
        EXPECT_EQ(r.week_spec, expected[i].week_spec);
        EXPECT_EQ(r.by_week_of_month, expected[i].by_week);
        EXPECT_EQ(r.every_choice, expected[i].every_choice);
        EXPECT_EQ(r.preminder_amount, expected[i].preminder);
        EXPECT_EQ(r.preminder_unit, PreMinderUnit::Minutes);
        EXPECT_FALSE(r.by_month_mask);
        EXPECT_EQ(r.month_spec, 0);
        EXPECT_TRUE(r.disabled);
        // The samples start on the day of the clock and run 7300 days, the same span as a default
        // reminder.
        EXPECT_EQ(r.start_date, ymd(2026, 12, 21));
        EXPECT_EQ(r.end_date, Date{sys_days{ymd(2026, 12, 21)} + days{7300}});
        ids.insert(r.id);
    }
    // A set drops duplicates, so five entries mean five different ids.
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(Samples, MakeSampleAppliesThePatchAfterDisabling) {
    set_now(ymd(2024, 1, 1), 0, 0);
    // The patch enables the sample again. Were the disabling done after the patch, this change
    // would be lost.
    const Reminder r = make_sample("n", "<message>x", 7, 5, [](Reminder& s) {
        s.disabled = false;
        s.day_spec = 3;
    });
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.action, "<message>x");
    EXPECT_EQ(r.hour, 7);
    EXPECT_EQ(r.minute, 5);
    EXPECT_FALSE(r.disabled);
    EXPECT_EQ(r.day_spec, 3);
    // A null patch is allowed and leaves the sample disabled.
    EXPECT_TRUE(make_sample("m", "", 1, 2, nullptr).disabled);
}

// A tag counts when the text begins with an opening bracket and a closing one follows; its name
// does not matter and may be empty. The cut is at the first closing bracket, so "<dancer>Go >
// stop" keeps its second one. Text without such a tag comes back whole.
TEST(MessageText, TakesTheTextAfterTheFirstClosingBracketOfALeadingTag) {
    const struct {
        const char* action;
        const char* message;
    } cases[] = {
        {"<message>Hello there", "Hello there"},
        {"<MESSAGE>Mixed case tag", "Mixed case tag"},
        {"<message>", ""},
        {"<dancer>", ""},
        {"<dancer>Go > stop", "Go > stop"},
        {"<no closing bracket", "<no closing bracket"},
        {"notepad.exe c:\\a.txt", "notepad.exe c:\\a.txt"},
        {"a <b> c", "a <b> c"},
        {"", ""},
        {"<>x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_text(c.action), c.message) << c.action;
    }
}

// Hour and minute are limited separately, not the total. 24:00 becomes 23:00 and gives 23 * 60 =
// 1380, not 1439; 12:60 becomes 12:59 and gives 720 + 59 = 779; negative parts count as 0.
TEST(MinuteOfDay, IsHourTimesSixtyPlusMinuteKeptWithinTheDay) {
    const struct {
        int hour, minute;
        std::uint32_t expected;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {9, 30, 570}, {23, 59, 1439}, {24, 0, 1380}, {-1, -5, 0}, {12, 60, 779}};
    for (const auto& c : cases) {
        LocalDateTime time;
        time.date = ymd(2024, 3, 10);
        time.hour = c.hour;
        time.minute = c.minute;
        EXPECT_EQ(minute_of_day(time), c.expected) << c.hour << ":" << c.minute;
    }
}

// The two century years show both halves of the rule: 2100 is divisible by 100 but not by 400 and
// has 28 days in February, while 2000 has 29. The day of the date passed in has no effect.
TEST(DaysInMonth, FollowsTheGregorianLeapYearRule) {
    const struct {
        Date date;
        unsigned expected;
    } cases[] = {
        {ymd(2024, 2, 1), 29},  {ymd(2024, 2, 29), 29}, {ymd(2100, 2, 10), 28}, {ymd(2000, 2, 1), 29},
        {ymd(2023, 2, 28), 28}, {ymd(2024, 1, 31), 31}, {ymd(2024, 4, 15), 30}, {ymd(2024, 12, 31), 31},
        {ymd(2024, 9, 1), 30},  {ymd(2024, 6, 30), 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(days_in_month(c.date), c.expected)
            << static_cast<int>(c.date.year()) << "-" << static_cast<unsigned>(c.date.month());
    }
    // A damaged month gives a usable length instead of an unspecified one.
    EXPECT_EQ(days_in_month(Date{year{2024}, month{13}, day{1}}), 31u);
}

// The answer follows from the two dates alone and is worked out at each call, so moving the end by
// one day changes it at once.
TEST(OneDayReminder, IsAnyReminderWhoseStartEqualsItsEndWhateverItsFrequency) {
    for (const Frequency f : {Frequency::Daily, Frequency::Weekly, Frequency::Monthly}) {
        Reminder r;
        r.frequency = f;
        r.start_date = r.end_date = ymd(2024, 7, 1);
        EXPECT_TRUE(r.is_one_day());
        r.end_date = ymd(2024, 7, 2);
        EXPECT_FALSE(r.is_one_day());
    }
}

// A test fire has an empty text, so a caller that adds the text to a log line must cope with
// nothing to add.
TEST(FireKindLogTexts, NameEachKindAndNothingForATest) {
    const std::pair<FireKind, const char*> fires[] = {
        {FireKind::Scheduled, "(Scheduled)"}, {FireKind::PreMinder, "(Pre-Minder)"}, {FireKind::Snoozed, "(Snoozed)"},
        {FireKind::Startup, "(Startup)"},     {FireKind::Shutdown, "(Shutdown)"},    {FireKind::Test, ""},
    };
    for (const auto& [kind, text] : fires) EXPECT_EQ(fire_kind_log_text(kind), text);
}

} // namespace
} // namespace pingwick
