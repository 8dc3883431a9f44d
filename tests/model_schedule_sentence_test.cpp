/*
 * Checks the English sentence that schedule_sentence builds from a Reminder, comparing whole
 * strings so that spacing and punctuation count too. Table rows change a few fields of the
 * reminder from base(), and the result is compared with text written out by hand. Because a
 * sentence is made of a time part, a day part, a month part and a Pre-Minder part, the tests vary
 * one group of fields and hold the others still. The last two tests call the helpers join_names
 * and month_clause directly, for inputs that are easier to reach without a Reminder.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/schedule_sentence.h"
#include "platform/clock.h"

namespace pingwick {
namespace {

using namespace std::chrono;

Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

// An enabled reminder over a long range, every day at 09:00.
Reminder base() {
    // Only the dates are set here. The 09:00 time, the daily frequency and the enabled state come
    // from Reminder's own defaults, so changing those defaults breaks expected strings throughout
    // these tests.
    Reminder r;
    r.start_date = ymd(2024, 1, 1);
    // The two dates must differ, because equal dates select the one-day wording and drop the day
    // and month parts.
    r.end_date = ymd(2044, 1, 1);
    return r;
}

TEST(ScheduleSentence, TheFiveSamplesEnabled) {
    // The samples are built under a fixed local date, so the result does not hang on the day the
    // test runs.
    platform::TestClock clock;
    clock.local.date = ymd(2026, 12, 21);
    platform::set_test_clock(&clock);
    std::vector<Reminder> samples = sample_reminders();
    // The clock is a local object, so its pointer is taken back before the first assertion can
    // leave the test and end the object's life.
    platform::set_test_clock(nullptr);
    // A one-digit hour is padded with a space to two places, which is why "at" is followed by two
    // spaces before 6:30 but by one before 10:00.
    const char* expected[] = {
        ("Reminder occurs at 10:00 AM, on Mondays, on the third week of every month.  Pre-Minder is set for 15 "
         "Minute(s) in advance."),
        "Reminder occurs at the first Windows Startup of the day, on the last day of the month.",
        "Reminder occurs every 2 hours, each weekday.",
        "Reminder occurs at  6:30 PM, on Mondays and Sundays.",
        "Reminder occurs at Windows Shutdown, but only after  4:45 PM, on Fridays.",
    };
    // An ASSERT, since the loop below indexes five samples and must not run on a shorter list.
    ASSERT_EQ(samples.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // A sample starts out disabled, and that state replaces the whole sentence. Clearing the
        // flag on the local copy then brings out the schedule text.
        EXPECT_EQ(schedule_sentence(samples[i]), "This reminder is currently disabled.");
        samples[i].disabled = false;
        EXPECT_EQ(schedule_sentence(samples[i]), expected[i]);
    }
}

TEST(ScheduleSentence, TimePartForEachTimeKind) {
    struct Case {
        // Held as a raw number so that rows can try values such as 8 and 15, which get the same
        // "at" wording as kind 0.
        std::uint8_t kind;
        // Both choices are indexes that wrap at seven: every_choice 8 gives 8 % 7 = 1, "30
        // minutes". Kinds 6 and 7 both read about_choice but look it up in different lists, so 0
        // means "+/- 1 Minute" for kind 6, while 7, which wraps to 0, means "15 minutes" for kind
        // 7.
        std::uint16_t hour, minute, every_choice, about_choice;
        const char* expected;
    };
    // The clock rows pin the edges of the 12-hour form: hour 0 prints as 12 AM, hour 12 as 12 PM,
    // and 13:30 as 1:30 PM. Minutes keep two digits, as in 12:05.
    const Case cases[] = {
        {0, 9, 0, 2, 2, "Reminder occurs at  9:00 AM, every day."},
        {0, 0, 5, 2, 2, "Reminder occurs at 12:05 AM, every day."},
        {0, 12, 0, 2, 2, "Reminder occurs at 12:00 PM, every day."},
        {0, 23, 59, 2, 2, "Reminder occurs at 11:59 PM, every day."},
        {0, 11, 7, 2, 2, "Reminder occurs at 11:07 AM, every day."},
        {1, 9, 0, 0, 2, "Reminder occurs every 15 minutes, every day."},
        {1, 9, 0, 2, 2, "Reminder occurs every hour, every day."},
        {1, 9, 0, 6, 2, "Reminder occurs every 12 hours, every day."},
        {1, 9, 0, 8, 2, "Reminder occurs every 30 minutes, every day."}, // choices reduce modulo 7
        {2, 9, 0, 2, 2, "Reminder occurs at Windows Startup, every day."},
        {3, 9, 0, 2, 2, "Reminder occurs at Windows Shutdown, every day."},
        {4, 9, 0, 2, 2, "Reminder occurs at the first Windows Startup of the day, every day."},
        {5, 13, 30, 2, 2, "Reminder occurs at Windows Shutdown, but only after  1:30 PM, every day."},
        {6, 14, 0, 2, 4, "Reminder occurs at about  2:00 PM (+/- 1 Hour), every day."},
        {6, 8, 15, 2, 0, "Reminder occurs at about  8:15 AM (+/- 1 Minute), every day."},
        {6, 8, 15, 2, 6, "Reminder occurs at about  8:15 AM (+/- 4 Hours), every day."},
        {7, 9, 0, 2, 5, "Reminder occurs about every 6 hours, every day."},
        {7, 9, 0, 2, 7, "Reminder occurs about every 15 minutes, every day."},
        {8, 18, 30, 2, 2, "Reminder occurs at  6:30 PM, every day."},
        {15, 7, 0, 2, 2, "Reminder occurs at  7:00 AM, every day."},
    };
    for (const Case& c : cases) {
        Reminder r = base();
        r.time_kind = static_cast<TimeKind>(c.kind);
        r.hour = c.hour;
        r.minute = c.minute;
        r.every_choice = c.every_choice;
        r.about_choice = c.about_choice;
        EXPECT_EQ(schedule_sentence(r), c.expected);
    }
}

TEST(ScheduleSentence, OneDayReminderNamesItsDateAndNoMonthPart) {
    Reminder r = base();
    // Equal start and end dates switch the sentence to naming the date itself, with a short
    // weekday, the full month name and a two-digit day.
    r.start_date = r.end_date = ymd(2024, 7, 1);
    r.frequency = Frequency::Weekly; // ignored for a one-day reminder
    // With an ordinary date range this flag would add a month clause, so its absence from the
    // expected text shows that the one-day form skips that part.
    r.by_month_mask = true;
    EXPECT_EQ(schedule_sentence(r), "Reminder occurs at  9:00 AM, on Mon, July 01, 2024.");
    r.start_date = r.end_date = ymd(2025, 12, 25);
    r.hour = 20;
    EXPECT_EQ(schedule_sentence(r), "Reminder occurs at  8:00 PM, on Thu, December 25, 2025.");
}

// The day, week and month parts, after the At 09:00 time part.
struct DayCase {
    // Printed on failure. The comparison sits in a shared helper, so the line number alone would
    // not tell which row failed.
    const char* what;
    Frequency frequency;
    // Each value is read in one of two ways. As an interval it counts from 0, so 2 means every
    // three; as a mask, bit 0 is the first name. Weekly always reads day_spec as a weekday mask
    // and Monthly reads it as a day number counted from 0, while by_week and by_month select the
    // mask reading for the other two.
    std::uint16_t day_spec, week_spec, month_spec;
    bool by_week, by_month;
    const char* day_part;
};

// Builds a fresh reminder for each row, so no field carries over from the row before. EXPECT
// rather than ASSERT lets the later rows run after a failure.
void expect_day_parts(std::span<const DayCase> cases) {
    for (const DayCase& c : cases) {
        Reminder r = base();
        r.frequency = c.frequency;
        r.day_spec = c.day_spec;
        r.week_spec = c.week_spec;
        r.month_spec = c.month_spec;
        r.by_week_of_month = c.by_week;
        r.by_month_mask = c.by_month;
        EXPECT_EQ(schedule_sentence(r), std::string("Reminder occurs at  9:00 AM, ") + c.day_part) << c.what;
    }
}

// Month interval 0 adds no words, 1 gives "every other month", and values past the last word stay
// at "six", as 40 does. In a month mask bit 0 is January and bit 11 December, so 0x801 names those
// two, while 0xF000 holds only bits 12 to 15 and counts as no month.
TEST(ScheduleSentence, DailyDayPartAndMonthClause) {
    const DayCase cases[] = {
        {"every day", Frequency::Daily, 0, 0, 0, false, false, "every day."},
        {"every third day, every other month", Frequency::Daily, 2, 0, 1, false, false,
         "every 3 days, every other month."},
        {"every three months", Frequency::Daily, 0, 0, 2, false, false, "every day, every three months."},
        {"every six months", Frequency::Daily, 0, 0, 5, false, false, "every day, every six months."},
        {"interval words stop at six", Frequency::Daily, 0, 0, 40, false, false, "every day, every six months."},
        {"January only", Frequency::Daily, 0, 0, 0x001, false, true, "every day,  in January."},
        {"two months", Frequency::Daily, 0, 0, 0x801, false, true, "every day,  in January and December."},
        {"no month", Frequency::Daily, 0, 0, 0, false, true, "every day,  (in what month?)."},
        {"bits past December", Frequency::Daily, 0, 0, 0xF000, false, true, "every day,  (in what month?)."},
        {"2 days", Frequency::Daily, 1, 0, 0, false, false, "every 2 days."},
    };
    expect_day_parts(cases);
}

// Weekday bits run from Monday at bit 0 to Sunday at bit 6, and bit 7 is dropped: 0x9F becomes
// 0x1F, the five weekdays. The exact sets 0x1F and 0x60 have wording of their own, while others
// are listed, so 0x15 (bits 0, 2 and 4) reads Mondays, Wednesdays and Fridays. In a week mask bit
// 0 is the first week and bit 4 the last, so 0x11 gives "first and last".
TEST(ScheduleSentence, WeeklyDayPartWeeksAndMonths) {
    const DayCase cases[] = {
        {"no weekday", Frequency::Weekly, 0, 0, 0, false, false, "(on what days?)."},
        {"only bit 7", Frequency::Weekly, 0x80, 0, 0, false, false, "(on what days?)."},
        {"weekends", Frequency::Weekly, 0x60, 0, 0, false, false, "weekends."},
        {"weekdays", Frequency::Weekly, 0x1F, 0, 0, false, false, "each weekday."},
        {"weekdays with bit 7", Frequency::Weekly, 0x9F, 0, 0, false, false, "each weekday."},
        {"one day", Frequency::Weekly, 0x04, 0, 0, false, false, "on Wednesdays."},
        {"three days", Frequency::Weekly, 0x15, 0, 0, false, false, "on Mondays, Wednesdays and Fridays."},
        {"every day", Frequency::Weekly, 0x7F, 0, 0, false, false,
         "on Mondays, Tuesdays, Wednesdays, Thursdays, Fridays, Saturdays and Sundays."},
        {"every other week", Frequency::Weekly, 0x01, 1, 0, false, false, "on Mondays, every other weeks."},
        {"every four weeks, every other month", Frequency::Weekly, 0x01, 3, 1, false, false,
         "on Mondays, every four weeks, every other month."},
        {"week interval past six", Frequency::Weekly, 0x01, 9, 0, false, false, "on Mondays, every six weeks."},
        {"weeks with a month mask", Frequency::Weekly, 0x01, 2, 0x004, false, true,
         "on Mondays, every three weeks,  in March."},
        {"no week chosen", Frequency::Weekly, 0x01, 0, 0, true, false, "on Mondays, (in what weeks?)."},
        {"no week chosen, every other month", Frequency::Weekly, 0x01, 0, 1, true, false,
         "on Mondays, (in what weeks?), every other month."},
        {"one week", Frequency::Weekly, 0x01, 0x01, 0, true, false, "on Mondays, on the first week of every month."},
        {"two weeks, other month", Frequency::Weekly, 0x01, 0x11, 1, true, false,
         "on Mondays, on the first and last weeks of every other month."},
        {"three weeks, five months", Frequency::Weekly, 0x01, 0x0E, 4, true, false,
         "on Mondays, on the second, third and fourth weeks of every five months."},
        {"first and last with March", Frequency::Weekly, 0x01, 0x11, 0x004, true, true,
         "on Mondays, on the first and last weeks of  in March."},
        {"no week, with a mask", Frequency::Weekly, 0x01, 0, 0x004, true, true,
         "on Mondays, (in what weeks?),  in March."},
        // Only bits past the table: no names, yet a mask that is not empty.
        {"week bit past the table", Frequency::Weekly, 0x01, 0x20, 0, true, false,
         "on Mondays, (in what weeks?), every month."},
    };
    expect_day_parts(cases);
}

// The day number counts from 0, so 14 is the 15th and 30 the 31st, while 31 and above mean the
// last day. Day 1 is spelled "first". The rows for 11 to 13 and 21 to 23 guard the suffix rule:
// the teens take "th" although they end in 1, 2 and 3.
TEST(ScheduleSentence, MonthlyDayOrdinals) {
    const DayCase cases[] = {
        {"first", Frequency::Monthly, 0, 0, 0, false, false, "on the first day of the month."},
        {"2nd", Frequency::Monthly, 1, 0, 0, false, false, "on the 2nd day of the month."},
        {"3rd", Frequency::Monthly, 2, 0, 0, false, false, "on the 3rd day of the month."},
        {"4th", Frequency::Monthly, 3, 0, 0, false, false, "on the 4th day of the month."},
        {"11th", Frequency::Monthly, 10, 0, 0, false, false, "on the 11th day of the month."},
        {"12th", Frequency::Monthly, 11, 0, 0, false, false, "on the 12th day of the month."},
        {"13th", Frequency::Monthly, 12, 0, 0, false, false, "on the 13th day of the month."},
        {"21st", Frequency::Monthly, 20, 0, 0, false, false, "on the 21st day of the month."},
        {"22nd", Frequency::Monthly, 21, 0, 0, false, false, "on the 22nd day of the month."},
        {"23rd", Frequency::Monthly, 22, 0, 0, false, false, "on the 23rd day of the month."},
        {"30th", Frequency::Monthly, 29, 0, 0, false, false, "on the 30th day of the month."},
        {"31st", Frequency::Monthly, 30, 0, 0, false, false, "on the 31st day of the month."},
        {"last", Frequency::Monthly, 31, 0, 0, false, false, "on the last day of the month."},
        {"last from a large value", Frequency::Monthly, 999, 0, 0, false, false, "on the last day of the month."},
        {"with interval", Frequency::Monthly, 14, 0, 2, false, false,
         "on the 15th day of the month, every three months."},
        {"with mask", Frequency::Monthly, 0, 0, 0x030, false, true, "on the first day of the month,  in May and June."},
    };
    expect_day_parts(cases);
}

// Kinds 0 and 4 are the ones that get this part. Kind 8 shares the "at" wording of kind 0 and
// still gets none, so the two decisions must stay separate.
TEST(ScheduleSentence, PreMinderPartOnlyForAtAndFirstStartup) {
    struct Case {
        std::uint8_t kind;
        // Zero means no Pre-Minder at all. The row with 255, the largest value the type holds,
        // also pins that the amount prints as a number and not as a character.
        std::uint8_t amount;
        std::uint8_t unit;
        const char* tail; // after "every day."
    };
    const Case cases[] = {
        {0, 15, 0, "  Pre-Minder is set for 15 Minute(s) in advance."},
        {0, 2, 1, "  Pre-Minder is set for 2 Hour(s) in advance."},
        {4, 3, 2, "  Pre-Minder is set for 3 Day(s) in advance."},
        {0, 255, 3, "  Pre-Minder is set for 255 Week(s) in advance."},
        {0, 1, 4, "  Pre-Minder is set for 1 Month(s) in advance."},
        {0, 1, 6, "  Pre-Minder is set for 1 Hour(s) in advance."}, // unit reduces modulo 5
        {0, 0, 2, ""},
        {1, 15, 0, ""},
        {2, 15, 0, ""},
        {3, 15, 0, ""},
        {5, 15, 0, ""},
        {6, 15, 0, ""},
        {7, 15, 0, ""},
        {8, 15, 0, ""},
        {12, 15, 0, ""},
    };
    for (const Case& c : cases) {
        Reminder r = base();
        r.time_kind = static_cast<TimeKind>(c.kind);
        r.preminder_amount = c.amount;
        r.preminder_unit = static_cast<PreMinderUnit>(c.unit);
        const std::string sentence = schedule_sentence(r);
        // The time text differs by kind, so the head is cut from the result itself and only the
        // tail is really compared. The 10 is the length of "every day."; if that text were not
        // found, npos + 10 would wrap to 9 and the short head would make the comparison fail.
        const std::string head = sentence.substr(0, sentence.find("every day.") + 10);
        // The braces widen the byte to int, because a stream would print a uint8_t as a character.
        EXPECT_EQ(sentence, head + c.tail) << "kind " << int{c.kind};
    }
    Reminder off = base();
    off.preminder_amount = 15;
    // Being disabled wins over everything else, the Pre-Minder part included.
    off.disabled = true;
    EXPECT_EQ(schedule_sentence(off), "This reminder is currently disabled.");
}

// Bit i selects names[i], and bits past the end of the table are ignored. In 0xFFFFFFFA the low
// four bits are 1010, which leaves "b and d".
TEST(JoinNames, EnglishListOfTheSetBits) {
    constexpr std::array<std::string_view, 4> names = {"a", "b", "c", "d"};
    const struct {
        std::uint32_t mask;
        // An empty optional, not an empty string, reports that no name was selected.
        std::optional<std::string> expected;
    } cases[] = {
        {0x0, std::nullopt},    {0x10, std::nullopt},    {0x1, "a"}, {0x8, "d"}, {0x5, "a and c"}, {0x7, "a, b and c"},
        {0xF, "a, b, c and d"}, {0xFFFFFFFA, "b and d"},
    };
    for (const auto& c : cases) EXPECT_EQ(join_names(c.mask, names), c.expected) << c.mask;
    // With an empty table even set bits select nothing.
    EXPECT_EQ(join_names(0xFF, std::span<const std::string_view>{}), std::nullopt);
}

// The clause is written onto the end of the text and closes it with a full stop. For interval 0
// the words "every month" appear only when the text does not end in a comma and space; otherwise
// those two characters give way to the full stop, so "every day, " becomes "every day."
TEST(MonthClause, ReplacesATrailingCommaOrAppends) {
    const struct {
        std::uint16_t month_spec;
        bool by_mask;
        const char* before;
        const char* after;
    } cases[] = {
        {0, false, "every day, ", "every day."},
        {0, false, "on the first week of ", "on the first week of every month."},
        {0, false, "", "every month."},
        {1, false, "x, ", "x, every other month."},
        {3, false, "x, ", "x, every four months."},
        {0x002, true, "x, ", "x,  in February."},
        {0x000, true, "x, ", "x,  (in what month?)."},
        {0x007, true, "", " in January, February and March."},
    };
    for (const auto& c : cases) {
        // month_clause edits its argument in place, so each row works on its own copy.
        std::string text = c.before;
        month_clause(c.month_spec, c.by_mask, text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

} // namespace
} // namespace pingwick
