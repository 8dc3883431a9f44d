/*
 * Checks the rules that decide on which dates a reminder occurs, the search for its next date, and
 * the warning that has to appear on an earlier day than the reminder itself. The occurrence rules
 * are tested first, since the later tests build on them. The next-date search is then held against
 * a plain day-by-day search, on chosen cases, on thousands of random schedules and on impossible
 * dates, so the two must change together. The warning tests use a fired one-day reminder as a
 * probe, because it occurs on a single date and so reveals which date was looked at. No clock is
 * involved: the tests pass in the dates they need.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/schedule_rules.h"

namespace pingwick {
namespace {

using namespace std::chrono;

Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }
// Goes through sys_days, a plain day count, so month ends, leap days and negative offsets come out
// right: 1 July 2024 minus 1 is 30 June.
Date plus_days(Date date, int n) { return Date{sys_days{date} + days{n}}; }

// A reminder running from `start` for twenty years with the given day rule.
Reminder ranged(Date start, Frequency frequency, std::uint16_t day_spec) {
    Reminder r;
    r.start_date = start;
    // Far enough ahead that the end date does not interfere with the dates most tests probe; tests
    // of the end itself overwrite it.
    r.end_date = plus_days(start, 7300);
    r.frequency = frequency;
    r.day_spec = day_spec;
    return r;
}

// A fired one-day reminder occurs on its date and on no other: a probe that
// shows exactly which date a rule looked at.
Reminder only_on(Date date) {
    Reminder r;
    r.start_date = r.end_date = date;
    // Without this the probe would also occur on later dates, since an unfired one-day reminder
    // stays due until it fires.
    r.fired = true;
    return r;
}

struct DateCase {
    Date date;
    bool expected;
};

// Uses EXPECT and not ASSERT, so a run reports every wrong date in the list, each with its own
// date in the message.
void expect_dates(const Reminder& r, std::initializer_list<DateCase> cases) {
    for (const DateCase& c : cases) {
        EXPECT_EQ(occurs_on(r, c.date), c.expected)
            << static_cast<int>(c.date.year()) << "-" << static_cast<unsigned>(c.date.month()) << "-"
            << static_cast<unsigned>(c.date.day());
    }
}

// 1 July 2024 is a Monday.
const Date MONDAY = ymd(2024, 7, 1);

TEST(OccursOnDaily, IntervalIsCountedFromTheStartDate) {
    // day_spec holds the interval less one, so 2 means every third day: 4 July is 3 days after the
    // start and 7 July is 6, both multiples of 3. 28 June is also a multiple away, 3 days before,
    // and must be rejected because the range has not begun.
    expect_dates(ranged(MONDAY, Frequency::Daily, 2), {
                                                          {ymd(2024, 7, 1), true},
                                                          {ymd(2024, 7, 2), false},
                                                          {ymd(2024, 7, 3), false},
                                                          {ymd(2024, 7, 4), true},
                                                          {ymd(2024, 7, 5), false},
                                                          {ymd(2024, 7, 6), false},
                                                          {ymd(2024, 7, 7), true},
                                                          {ymd(2024, 6, 28), false}, // before the start
                                                      });
    expect_dates(ranged(MONDAY, Frequency::Daily, 0), {{ymd(2024, 7, 1), true}, {ymd(2024, 7, 2), true}});
    // The largest interval: 65536 days.
    expect_dates(ranged(MONDAY, Frequency::Daily, 0xFFFF),
                 {{MONDAY, true}, {plus_days(MONDAY, 1), false}, {plus_days(MONDAY, 65535), false}});
}

TEST(OccursOnWeekly, WeekdayMaskStartsWithMonday) {
    // 0x41 sets bit 0 and bit 6, the two ends of the week, so a mask read as starting on Sunday or
    // in reverse order would show up on the days between or at the edges. The start on 1 June
    // keeps the whole probed week inside the range.
    Reminder r = ranged(ymd(2024, 6, 1), Frequency::Weekly, 0x41);
    expect_dates(r, {
                        {ymd(2024, 7, 1), true}, // Monday
                        {ymd(2024, 7, 2), false},
                        {ymd(2024, 7, 3), false},
                        {ymd(2024, 7, 4), false},
                        {ymd(2024, 7, 5), false},
                        {ymd(2024, 7, 6), false},
                        {ymd(2024, 7, 7), true}, // Sunday
                    });
    r.day_spec = 0;
    expect_dates(r, {{ymd(2024, 7, 1), false}, {ymd(2024, 7, 7), false}});
    // Bits above Sunday choose no day.
    r.day_spec = 0xFF80;
    expect_dates(r, {{ymd(2024, 7, 1), false}, {ymd(2024, 7, 7), false}});
}

TEST(OccursOnWeekly, WeekIntervalCountsWholeWeeksFromTheStart) {
    // Every other week from a Wednesday, every day of the week chosen.
    const Reminder r = [] {
        Reminder x = ranged(ymd(2024, 7, 3), Frequency::Weekly, 0x7F);
        // Stored less one like the daily interval, so 1 means every second week.
        x.week_spec = 1;
        return x;
    }();
    for (int i = 0; i < 35; ++i) {
        // A week is a block of seven days from the start date, Wednesday to Tuesday here, and not
        // a calendar week. Days 0 to 6 occur, 7 to 13 do not, 14 to 20 do again; counting from
        // Mondays would switch over on day 5.
        const bool expected = (i / 7) % 2 == 0;
        EXPECT_EQ(occurs_on(r, plus_days(ymd(2024, 7, 3), i)), expected) << "day " << i;
    }
}

TEST(OccursOnWeekly, WeekOfMonthMaskIncludingTheLastWeek) {
    struct Case {
        std::uint16_t week_spec;
        Date month_start;
        unsigned first_day, last_day; // the days that occur
    };
    // Bits 0 to 3 pick the fixed blocks 1-7, 8-14, 15-21 and 22-28, while 0x10 picks the last
    // seven days whatever the month's length: 25-31 in July, 23-29 in February 2024. In a 28-day
    // February that equals the fourth block. 0x18 joins 22-28 and 25-31 into 22-31, and the row
    // with 99 and 0 is an empty span, so no day is expected.
    const Case cases[] = {
        {0x01, ymd(2024, 7, 1), 1, 7},   {0x02, ymd(2024, 7, 1), 8, 14},  {0x04, ymd(2024, 7, 1), 15, 21},
        {0x08, ymd(2024, 7, 1), 22, 28}, {0x08, ymd(2023, 2, 1), 22, 28}, {0x10, ymd(2024, 7, 1), 25, 31},
        {0x10, ymd(2024, 6, 1), 24, 30}, {0x10, ymd(2023, 2, 1), 22, 28}, {0x10, ymd(2024, 2, 1), 23, 29},
        {0x18, ymd(2024, 7, 1), 22, 31}, {0x11, ymd(2024, 7, 1), 1, 7},   {0x00, ymd(2024, 7, 1), 99, 0},
    };
    for (const Case& c : cases) {
        Reminder r = ranged(ymd(2020, 1, 1), Frequency::Weekly, 0x7F);
        r.by_week_of_month = true;
        r.week_spec = c.week_spec;
        const unsigned length = days_in_month(c.month_start);
        for (unsigned d = 1; d <= length; ++d) {
            bool expected = d >= c.first_day && d <= c.last_day;
            // 0x11 selects two separate spans, which one first and last day cannot express, so the
            // row's own limits are replaced here. For July, d + 7 > 31 holds from day 25 on.
            if (c.week_spec == 0x11) expected = d <= 7 || d + 7 > length;
            const Date date{c.month_start.year(), c.month_start.month(), day{d}};
            EXPECT_EQ(occurs_on(r, date), expected) << "week_spec " << c.week_spec << " month "
                                                    << static_cast<unsigned>(c.month_start.month()) << " day " << d;
        }
    }
}

TEST(OccursOnWeekly, WeekOfMonthStillNeedsTheWeekday) {
    Reminder r = ranged(ymd(2024, 1, 1), Frequency::Weekly, 0x01); // Mondays
    r.by_week_of_month = true;
    r.week_spec = 0x04; // third week: 15-21 July 2024 holds Monday 15 July
    // The three dates separate the two conditions: the 15th meets both, the 16th is in the third
    // week but a Tuesday, and the 22nd is a Monday but in the fourth block.
    expect_dates(r, {{ymd(2024, 7, 15), true}, {ymd(2024, 7, 16), false}, {ymd(2024, 7, 22), false}});
}

TEST(OccursOnMonthly, DayOfMonthAndLastDay) {
    struct Case {
        std::uint16_t day_spec;
        Date date;
        bool expected;
    };
    // Days are stored from 0, so 0 is the 1st and 30 is the 31st. A day that a month lacks is
    // skipped, not moved: 30 gives nothing on 30 April or 1 May, and 28, the 29th, gives nothing
    // in February 2023. Values from 31 up mean the last day of the month, so 31 occurs on 30 April
    // and 200 on 31 May.
    const Case cases[] = {
        {0, ymd(2024, 8, 1), true},   {0, ymd(2024, 8, 2), false},   {21, ymd(2024, 8, 22), true},
        {30, ymd(2024, 3, 31), true}, {30, ymd(2024, 4, 30), false}, {30, ymd(2024, 5, 1), false},
        {31, ymd(2024, 4, 30), true}, {31, ymd(2024, 4, 29), false}, {31, ymd(2024, 2, 29), true},
        {31, ymd(2023, 2, 28), true}, {200, ymd(2024, 5, 31), true}, {28, ymd(2023, 2, 28), false},
        {28, ymd(2024, 2, 29), true}, {27, ymd(2023, 2, 28), true},
    };
    for (const Case& c : cases) {
        const Reminder r = ranged(ymd(2020, 1, 1), Frequency::Monthly, c.day_spec);
        EXPECT_EQ(occurs_on(r, c.date), c.expected) << "day_spec " << c.day_spec;
    }
    // Any frequency value beyond Weekly reads as Monthly.
    Reminder odd = ranged(ymd(2020, 1, 1), static_cast<Frequency>(7), 4);
    expect_dates(odd, {{ymd(2024, 8, 5), true}, {ymd(2024, 8, 6), false}});
}

TEST(OccursOnMonthRule, IntervalAndMaskUnderEveryFrequency) {
    struct Case {
        Frequency frequency;
        std::uint16_t day_spec;
    };
    // Each day rule passes on the 15th of any month that starts on... enough
    // that the month rule alone decides: Daily every day, Weekly every day,
    // Monthly on the 15th.
    const Case rules[] = {{Frequency::Daily, 0}, {Frequency::Weekly, 0x7F}, {Frequency::Monthly, 14}};
    for (const Case& rule : rules) {
        SCOPED_TRACE(static_cast<int>(rule.frequency));
        // The start date is itself a 15th, so the daily, weekly and monthly rules all accept the
        // first date probed.
        Reminder r = ranged(ymd(2024, 1, 15), rule.frequency, rule.day_spec);
        // Whole months are counted from the start month across the year end: April is 3 on,
        // January 2025 is 12 on, and both divide by month_spec + 1 = 3. February and November are
        // 1 and 10 on, so they fail.
        r.month_spec = 2; // every third month from January
        expect_dates(r, {
                            {ymd(2024, 1, 15), true},
                            {ymd(2024, 2, 15), false},
                            {ymd(2024, 3, 15), false},
                            {ymd(2024, 4, 15), true},
                            {ymd(2024, 7, 15), true},
                            {ymd(2024, 10, 15), true},
                            {ymd(2024, 11, 15), false},
                            {ymd(2025, 1, 15), true}, // twelve months on
                        });
        // The flag changes how month_spec is read, from an interval to a mask with January as bit
        // 0. The two readings treat 0 differently: as an interval it allows every month, as a mask
        // it allows none.
        r.by_month_mask = true;
        r.month_spec = 0x004 | 0x800; // March and December
        expect_dates(r, {{ymd(2024, 3, 15), true},
                         {ymd(2024, 12, 15), true},
                         {ymd(2024, 4, 15), false},
                         {ymd(2025, 1, 15), false}});
        r.month_spec = 0;
        expect_dates(r, {{ymd(2024, 3, 15), false}, {ymd(2024, 12, 15), false}});
        r.month_spec = 0xF000; // bits past December choose no month
        expect_dates(r, {{ymd(2024, 3, 15), false}});
    }
}

TEST(OccursOnRange, BothEndsAreIncluded) {
    Reminder r = ranged(ymd(2024, 7, 1), Frequency::Daily, 0);
    // Replaces the distant end that ranged sets, so that the last day and the day after it can be
    // probed.
    r.end_date = ymd(2024, 7, 10);
    expect_dates(
        r, {{ymd(2024, 6, 30), false}, {ymd(2024, 7, 1), true}, {ymd(2024, 7, 10), true}, {ymd(2024, 7, 11), false}});
}

TEST(OccursOnOneDay, DueOnItsDateAndAfterUntilItFires) {
    struct Case {
        bool fired;
        Date date;
        bool expected;
    };
    // While unfired, the reminder is due on 15 July and on later dates, even the next year, so a
    // missed one is not lost. Once fired it still occurs on its own date but not on the 16th. The
    // day before is rejected either way.
    const Case cases[] = {
        {false, ymd(2024, 7, 14), false}, {false, ymd(2024, 7, 15), true}, {false, ymd(2024, 7, 16), true},
        {false, ymd(2025, 1, 1), true},   {true, ymd(2024, 7, 14), false}, {true, ymd(2024, 7, 15), true},
        {true, ymd(2024, 7, 16), false},
    };
    for (const Case& c : cases) {
        // The day rule would reject every one of these dates: a one-day
        // reminder consults nothing else.
        Reminder r = only_on(ymd(2024, 7, 15));
        r.fired = c.fired;
        r.frequency = Frequency::Weekly;
        r.day_spec = 0;
        r.by_month_mask = true;
        r.month_spec = 0;
        EXPECT_EQ(occurs_on(r, c.date), c.expected) << "fired " << c.fired;
    }
}

TEST(NextActiveDate, LooksFromTheNextDayUpTo366DaysAhead) {
    const Date d = ymd(2024, 7, 1);
    struct Case {
        const char* what;
        Reminder reminder;
        std::optional<Date> expected;
    };
    Reminder ends_today = ranged(ymd(2024, 1, 1), Frequency::Daily, 0);
    ends_today.end_date = d;
    Reminder ends_tomorrow = ends_today;
    ends_tomorrow.end_date = plus_days(d, 1);
    // The interval is 400 days. Started the day before d, it next falls at -1 + 400 = 399 days
    // ahead, beyond the 366 the search covers; started 34 days before, the next one falls at -34 +
    // 400 = 366, exactly on the last day covered.
    Reminder far_interval = ranged(plus_days(d, -1), Frequency::Daily, 399);   // next after d at d + 399
    Reminder edge_interval = ranged(plus_days(d, -34), Frequency::Daily, 399); // next at d + 366
    // No date can match, as day_spec 30 is the 31st and neither chosen month has one; the search
    // must give up and return nothing, not run on.
    Reminder never = ranged(ymd(2020, 1, 1), Frequency::Monthly, 30);
    never.by_month_mask = true;
    never.month_spec = 0x002 | 0x008; // the 31st of February or April
    Reminder leap_day = ranged(ymd(2020, 1, 1), Frequency::Monthly, 28);
    leap_day.by_month_mask = true;
    leap_day.month_spec = 0x002; // 29 February, next in 2028: beyond reach
    // Overdue and not fired, so it is due on any later date, and the answer is simply the day
    // after d.
    Reminder unfired_past = only_on(ymd(2024, 6, 1));
    unfired_past.fired = false;
    Reminder later_start = ranged(ymd(2024, 9, 10), Frequency::Daily, 0);
    // The search starts at d + 1, which is why a fired one-day reminder on d itself finds nothing
    // and a weekly interval starting on d gives d + 7. The 366 and 367 rows mark both sides of the
    // far limit.
    const Case cases[] = {
        {"every day", ranged(ymd(2024, 1, 1), Frequency::Daily, 0), plus_days(d, 1)},
        {"ends today", ends_today, std::nullopt},
        {"ends tomorrow", ends_tomorrow, plus_days(d, 1)},
        {"today itself is skipped", ranged(d, Frequency::Daily, 6), plus_days(d, 7)},
        {"interval beyond reach", far_interval, std::nullopt},
        {"interval at the last day", edge_interval, plus_days(d, 366)},
        {"day that never exists", never, std::nullopt},
        {"leap day out of reach", leap_day, std::nullopt},
        {"unfired one-day of the past", unfired_past, plus_days(d, 1)},
        {"fired one-day of the past", only_on(ymd(2024, 6, 1)), std::nullopt},
        {"one-day today", only_on(d), std::nullopt},
        {"one-day 366 ahead", only_on(plus_days(d, 366)), plus_days(d, 366)},
        {"one-day 367 ahead", only_on(plus_days(d, 367)), std::nullopt},
        {"starts later", later_start, ymd(2024, 9, 10)},
        {"last day of month", ranged(ymd(2024, 1, 1), Frequency::Monthly, 31), ymd(2024, 7, 31)},
        {"weekly without days", ranged(ymd(2024, 1, 1), Frequency::Weekly, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_active_date(c.reminder, d), c.expected) << c.what;
        // The plain search is held to the same table, because later tests use it as the reference;
        // without this check both could share a mistake unnoticed.
        EXPECT_EQ(next_active_date_by_day(c.reminder, d), c.expected) << c.what << " (day by day)";
    }
}

// Random schedules, biased towards the values where rules change their mind.
Reminder random_reminder(std::mt19937_64& rng, Date around) {
    // n must not be 0, since it is the divisor. The results run from 0 to n - 1.
    auto pick = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    auto field_value = [&](std::initializer_list<std::uint16_t> likely) -> std::uint16_t {
        // One value in three is an arbitrary 16-bit number, so large intervals and stray mask bits
        // are covered too; the others come from the list of likely edge values.
        if (pick(3) == 0) return static_cast<std::uint16_t>(rng());
        return likely.begin()[pick(static_cast<std::uint32_t>(likely.size()))];
    };
    Reminder r;
    // The start lies from 800 days before the given date to 399 after it, so schedules already
    // running, already over and not yet begun all turn up.
    r.start_date = plus_days(around, static_cast<int>(pick(1200)) - 800);
    const std::uint32_t length_choice = pick(6);
    // One case in six is a one-day reminder and one in six is at most 39 days long, where the end
    // date cuts the search short. The others run up to 2999 days, long enough to outlast the
    // search.
    const int length = length_choice == 0   ? 0
                       : length_choice == 1 ? static_cast<int>(pick(40))
                                            : static_cast<int>(pick(3000));
    r.end_date = plus_days(r.start_date, length);
    r.fired = pick(2) == 0;
    // Four values for three named frequencies, so some cases carry an unnamed one; the default
    // branch below gives those a day of the month, as they are read as Monthly.
    r.frequency = static_cast<Frequency>(pick(4));
    r.by_week_of_month = pick(2) == 0;
    r.by_month_mask = pick(3) == 0;
    switch (r.frequency) {
    case Frequency::Daily: r.day_spec = field_value({0, 1, 2, 6, 13, 29, 30, 364, 365, 366}); break;
    case Frequency::Weekly: r.day_spec = field_value({0x01, 0x41, 0x1F, 0x60, 0x7F, 0x80, 0x10}); break;
    default: r.day_spec = field_value({0, 1, 14, 27, 28, 29, 30, 31, 200}); break;
    }
    // The flags are drawn before the specs because they decide how a spec is read: week_spec is a
    // mask of weeks with by_week_of_month set and an interval without it, and month_spec follows
    // its own flag likewise.
    r.week_spec = r.by_week_of_month ? field_value({0x01, 0x08, 0x10, 0x18, 0x1F, 0x00, 0x20})
                                     : field_value({0, 1, 2, 3, 51, 52});
    r.month_spec = r.by_month_mask ? field_value({0x001, 0x002, 0x800, 0x555, 0x000, 0xF000})
                                   : field_value({0, 1, 2, 5, 11, 12, 13});
    return r;
}

TEST(NextActiveDate, FastPathMatchesTheDayByDayDefinition) {
    // The seed is fixed and this generator's output is set by the standard, so a failing case
    // number recurs on the next run. Adding, removing or reordering draws in random_reminder
    // changes all the schedules after it.
    std::mt19937_64 rng(20240701);
    const Date base = ymd(2024, 2, 27);
    for (int i = 0; i < 20000; ++i) {
        const Date from = plus_days(base, static_cast<int>(rng() % 1500) - 300);
        const Reminder r = random_reminder(rng, from);
        const auto fast = next_active_date(r, from);
        const auto slow = next_active_date_by_day(r, from);
        // Stops at the first mismatch and prints the rule fields, which would otherwise be flooded
        // by repeats of one fault. The start, end and fired state are not printed; rerunning to
        // the same case number recovers them.
        ASSERT_EQ(fast, slow) << "case " << i << " frequency " << static_cast<int>(r.frequency) << " day_spec "
                              << r.day_spec << " week_spec " << r.week_spec << " month_spec " << r.month_spec
                              << " by_week " << r.by_week_of_month << " by_month " << r.by_month_mask;
    }
}

TEST(NextActiveDate, ImpossibleDatesGiveTheDayByDayAnswer) {
    // chrono stores this without complaint. Compared field by field it lies between 29 February
    // and 1 March, but converted to a day count it becomes 1 March 2024, so comparing dates and
    // counting days can disagree about it.
    const Date feb30{year{2024}, February, day{30}};
    const Date month13{year{2024}, month{13}, day{1}};
    for (const Frequency f : {Frequency::Daily, Frequency::Weekly, Frequency::Monthly}) {
        // A weekly rule needs the full mask to occur at all, whereas 0 already means every day for
        // Daily and the 1st for Monthly.
        Reminder starts_feb30 = ranged(feb30, f, f == Frequency::Weekly ? 0x7F : 0);
        starts_feb30.start_date = feb30;
        Reminder ends_feb30 = ranged(ymd(2024, 2, 1), f, f == Frequency::Weekly ? 0x7F : 0);
        ends_feb30.end_date = feb30;
        Reminder one_day = only_on(feb30);
        Reminder bad_month = ranged(month13, f, 0x7F);
        for (const Reminder& r : {starts_feb30, ends_feb30, one_day, bad_month}) {
            for (const Date from : {ymd(2024, 2, 28), ymd(2024, 2, 29), ymd(2024, 3, 1), feb30}) {
                // No particular answer is demanded for a damaged date, just the same one from both
                // searches.
                EXPECT_EQ(next_active_date(r, from), next_active_date_by_day(r, from));
            }
        }
    }
}

TEST(EarlyPreminder, MinutesAndHoursReachBackAcrossMidnight) {
    // Mondays only; 30 June 2024 is the Sunday before Monday 1 July.
    const Date sunday = ymd(2024, 6, 30);
    const Date saturday = ymd(2024, 6, 29);
    struct Case {
        const char* what;
        std::uint16_t hour, minute;
        PreMinderUnit unit;
        std::uint8_t amount;
        Date today;
        EarlyPreminder expected;
    };
    // The minute is the time of day less the lead, moved forward by whole days until it is not
    // negative: 60 - 180 + 1440 = 1320, which is 22:00 the day before. The number of days added
    // tells which later date must have an occurrence: 60 - 1560 needs two, so 26 hours before
    // Monday 01:00 is due on Saturday. 255 hours is 15300 minutes, and 11 days, 15840, leave 540.
    // A lead that stays within the day is not early, and the minute remains the reminder's own 60.
    const Case cases[] = {
        {"3 hours before 01:00", 1, 0, PreMinderUnit::Hours, 3, sunday, {true, 1320}},
        {"3 hours before 01:00, no occurrence tomorrow", 1, 0, PreMinderUnit::Hours, 3, saturday, {false, 1320}},
        {"within the day", 1, 0, PreMinderUnit::Hours, 1, sunday, {false, 60}},
        {"exactly the time of day", 1, 0, PreMinderUnit::Minutes, 60, sunday, {false, 60}},
        {"45 minutes before 00:30", 0, 30, PreMinderUnit::Minutes, 45, sunday, {true, 1425}},
        {"255 minutes before midnight", 0, 0, PreMinderUnit::Minutes, 255, sunday, {true, 1185}},
        {"a whole day exactly", 1, 0, PreMinderUnit::Hours, 25, sunday, {true, 0}},
        {"just over a day", 1, 0, PreMinderUnit::Hours, 26, saturday, {true, 1380}},
        {"255 hours: eleven days back", 0, 0, PreMinderUnit::Hours, 255, ymd(2024, 6, 20), {true, 540}},
    };
    for (const Case& c : cases) {
        Reminder r = ranged(ymd(2024, 1, 1), Frequency::Weekly, 0x01);
        r.hour = c.hour;
        r.minute = c.minute;
        r.preminder_unit = c.unit;
        r.preminder_amount = c.amount;
        const EarlyPreminder got = early_preminder(r, c.today);
        EXPECT_EQ(got.due, c.expected.due) << c.what;
        EXPECT_EQ(got.minute, c.expected.minute) << c.what;
    }
}

TEST(EarlyPreminder, DaysWeeksAndMonthsLookAtOneClampedTargetDate) {
    struct Case {
        const char* what;
        PreMinderUnit unit;
        std::uint8_t amount;
        Date today;
        Date target;
    };
    // Leads are capped at 180 days, 52 weeks and 12 months, so 60 weeks looks 364 days ahead. A
    // month lead keeps the day number where it can and otherwise takes the target month's last
    // day: 31 January plus one month is 29 February in 2024 and 28 February in 2023.
    const Case cases[] = {
        {"3 days", PreMinderUnit::Days, 3, ymd(2024, 7, 1), ymd(2024, 7, 4)},
        {"200 days looks 180 ahead", PreMinderUnit::Days, 200, ymd(2024, 7, 1), plus_days(ymd(2024, 7, 1), 180)},
        {"2 weeks", PreMinderUnit::Weeks, 2, ymd(2024, 7, 1), ymd(2024, 7, 15)},
        {"60 weeks looks 52 ahead", PreMinderUnit::Weeks, 60, ymd(2024, 7, 1), plus_days(ymd(2024, 7, 1), 364)},
        {"1 month", PreMinderUnit::Months, 1, ymd(2024, 7, 10), ymd(2024, 8, 10)},
        {"31 January to leap February", PreMinderUnit::Months, 1, ymd(2024, 1, 31), ymd(2024, 2, 29)},
        {"31 January to February", PreMinderUnit::Months, 1, ymd(2023, 1, 31), ymd(2023, 2, 28)},
        {"31 March to April", PreMinderUnit::Months, 1, ymd(2024, 3, 31), ymd(2024, 4, 30)},
        {"across the year", PreMinderUnit::Months, 3, ymd(2024, 11, 30), ymd(2025, 2, 28)},
        {"255 months looks 12 ahead", PreMinderUnit::Months, 255, ymd(2024, 1, 31), ymd(2025, 1, 31)},
    };
    for (const Case& c : cases) {
        Reminder r = only_on(c.target);
        r.hour = 8;
        r.minute = 15;
        r.preminder_unit = c.unit;
        r.preminder_amount = c.amount;
        EXPECT_EQ(early_preminder(r, c.today).due, true) << c.what;
        // With these units the warning comes at the reminder's own time of day, 495 for 08:15, and
        // just the date moves.
        EXPECT_EQ(early_preminder(r, c.today).minute, 8 * 60 + 15) << c.what;
        // A day either side of the target is not looked at.
        r.start_date = r.end_date = plus_days(c.target, 1);
        EXPECT_FALSE(early_preminder(r, c.today).due) << c.what;
        r.start_date = r.end_date = plus_days(c.target, -1);
        EXPECT_FALSE(early_preminder(r, c.today).due) << c.what;
    }
}

TEST(EarlyPreminder, OnlyEnabledAtAndFirstStartupRemindersWithALeadHaveOne) {
    const Date today = ymd(2024, 7, 1);
    struct Case {
        const char* what;
        TimeKind kind;
        std::uint8_t amount;
        bool disabled;
        std::uint8_t unit;
        bool has_one;
    };
    // The probe date below is 3 July, two days after today, so an amount of 2 in unit 2, days,
    // lands exactly on it; where a row expects nothing, the reason is its kind, amount, disabled
    // flag or unit and not the date. Unit 5 lies past the named units and gives no warning.
    const Case cases[] = {
        {"At", TimeKind::At, 2, false, 2, true},
        {"first start of day", TimeKind::AtFirstStartupOfDay, 2, false, 2, true},
        {"At Every", TimeKind::AtEvery, 2, false, 2, false},
        {"startup", TimeKind::AtStartup, 2, false, 2, false},
        {"shutdown after", TimeKind::AtShutdownAfter, 2, false, 2, false},
        {"About", TimeKind::About, 2, false, 2, false},
        {"kind 9", static_cast<TimeKind>(9), 2, false, 2, false},
        {"no lead", TimeKind::At, 0, false, 2, false},
        {"disabled", TimeKind::At, 2, true, 2, false},
        {"unit 5", TimeKind::At, 2, false, 5, false},
    };
    for (const Case& c : cases) {
        Reminder r = only_on(ymd(2024, 7, 3));
        r.hour = 10;
        r.time_kind = c.kind;
        r.preminder_amount = c.amount;
        r.disabled = c.disabled;
        r.preminder_unit = static_cast<PreMinderUnit>(c.unit);
        const EarlyPreminder got = early_preminder(r, today);
        EXPECT_EQ(got.due, c.has_one) << c.what;
        // With no early warning possible the minute is 0, not the reminder's 600. This differs
        // from a lead whose target date has no occurrence, where due is false but the computed
        // minute is still filled in.
        EXPECT_EQ(got.minute, c.has_one ? 600 : 0) << c.what;
    }
}

} // namespace
} // namespace pingwick
