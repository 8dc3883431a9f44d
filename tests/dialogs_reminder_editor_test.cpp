/*
 * Checks the rules behind the reminder editor as plain functions on a Reminder or an EditorState,
 * with no window needed. Labels, limits and list positions are worked out from the reminder for
 * display, while the choose, toggle and set functions change it in place. editor_to_reminder
 * rebuilds the action and dates from the editor's state, and check_edit judges a reminder against
 * the list, returning a title and a text, or nothing if it passes. Weekdays, weeks and months are
 * bit masks counted from bit 0, so many expected values are sums of powers of two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogs/reminder_editor.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// In the weekday mask bit 0 is Monday, so weekly(1) is a reminder for Mondays. The week and month
// fields keep their defaults.
Reminder weekly(std::uint16_t days) {
    Reminder r;
    r.frequency = Frequency::Weekly;
    r.day_spec = days;
    return r;
}

TEST(EditorTop, LabelAndLimitFollowTheAction) {
    struct Case {
        std::string action;
        std::string_view label;
        std::size_t limit;
    };
    // A closed tag takes its own length from 126: "<message>" has 9 characters, which leaves 117,
    // and "<>" leaves 124. The tag of 202 characters would go below zero, and an unsigned size
    // would wrap to a huge limit, so it stops at 0.
    const Case cases[] = {
        {"<message>Lunch", "Rem&inder Message Text:", 117},
        {"<owl>Lunch", "Rem&inder Message Text:", 121},
        {"<>x", "Rem&inder Message Text:", 124},
        {"notepad.exe c:\\todo.txt", "&Command to Execute:", 126},
        {"", "Rem&inder Message Text:", 126},
        {"<no close", "Rem&inder Message Text:", 126},
        {"<" + std::string(200, 't') + ">x", "Rem&inder Message Text:", 0}, // never negative
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_label(c.action), c.label) << c.action;
        EXPECT_EQ(text_limit(c.action), c.limit) << c.action;
    }
    EXPECT_EQ(date_label(true), "Reminder Date:");
    EXPECT_EQ(date_label(false), "Valid Dates Range From:");
}

// sentence_reminder returns a changed copy, with the two box values turned into disabled and an
// end date equal to the start. r keeps its own end date, as the check after ticking the box shows.
TEST(EditorTop, SentenceCopyAndOneDayBox) {
    Reminder r;
    r.start_date = Date{year{2026}, May, day{4}};
    r.end_date = Date{year{2027}, May, day{4}};
    const Reminder shown = sentence_reminder(r, false, true);
    EXPECT_TRUE(shown.disabled);
    EXPECT_EQ(shown.end_date, r.start_date);

    bool one_day = false;
    set_one_day(r, one_day, true);
    EXPECT_TRUE(one_day);
    EXPECT_EQ(r.end_date, (Date{year{2027}, May, day{4}})) << "ticking changes no date";

    // With both dates equal, clearing the box has to open a range, so the end moves to 7300 days,
    // 20 times 365, after the start.
    r.end_date = r.start_date;
    set_one_day(r, one_day, false);
    EXPECT_FALSE(one_day);
    EXPECT_EQ(r.end_date, Date{sys_days{r.start_date} + days{7300}});
}

TEST(EditorTime, TwelveHourView) {
    struct Case {
        std::uint16_t hour;
        std::uint16_t h12;
        bool pm;
    };
    // Hours 0 and 12 both show as 12, so the pm flag is needed to get back. Each row is checked
    // both ways: 13 shows as 1 PM, and 1 with pm set gives 13.
    const Case cases[] = {{0, 12, false}, {1, 1, false}, {11, 11, false},
                          {12, 12, true}, {13, 1, true}, {23, 11, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(twelve_hour_view(c.hour).hour, c.h12) << c.hour;
        EXPECT_EQ(twelve_hour_view(c.hour).pm, c.pm) << c.hour;
        EXPECT_EQ(hour_of(c.h12, c.pm), c.hour) << c.hour;
    }
}

// The hour passed in is the 12-hour figure, and the current half of the day is read from r.hour.
// Toggling 9 AM gives 9 + 12 = 21. set_time_of_day keeps the half, so 12 in the afternoon stays 12
// and does not become 0. The toggle also stores the minute it is given, here 45 over 30.
TEST(EditorTime, HalfOfDayButtonAndDragFields) {
    Reminder r;
    r.hour = 9;
    r.minute = 30;
    toggle_half_of_day(r, 9, 30);
    EXPECT_EQ(r.hour, 21);
    EXPECT_EQ(r.minute, 30);
    set_time_of_day(r, 12, 30);
    EXPECT_EQ(r.hour, 12) << "12 PM is noon";
    toggle_half_of_day(r, 12, 45);
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(r.minute, 45);
}

// The value is cut toward zero and held to the 32-bit range before printing, with NaN as 0. The
// sign counts toward the two places, so -3.5 gives "-3" with no zero added.
TEST(EditorTime, TwoDigits) {
    EXPECT_EQ(format_two_digits(5), "05");
    EXPECT_EQ(format_two_digits(12), "12");
    EXPECT_EQ(format_two_digits(7.9), "07");
    EXPECT_EQ(format_two_digits(-3.5), "-3");
    EXPECT_EQ(format_two_digits(std::nan("")), "00");
    EXPECT_EQ(format_two_digits(1e12), "2147483647");
    EXPECT_EQ(format_two_digits(-1e12), "-2147483648");
}

// The two groups of fields are decided separately: About shows a time of day but no preminder.
TEST(EditorTime, WhichKindsShowWhichFields) {
    EXPECT_TRUE(shows_time_of_day(TimeKind::At));
    EXPECT_TRUE(shows_time_of_day(TimeKind::AtShutdownAfter));
    EXPECT_TRUE(shows_time_of_day(TimeKind::About));
    EXPECT_FALSE(shows_time_of_day(TimeKind::AtEvery));
    EXPECT_TRUE(shows_preminder(TimeKind::AtFirstStartupOfDay));
    EXPECT_FALSE(shows_preminder(TimeKind::About));
}

// A day of 31 can be left over when the month changes to a shorter one, so it is lowered to the
// month's last day, 29 for February in the leap year 2028. A month of 13 or a day of 0 is not
// adjusted and gives no date.
TEST(EditorDates, RebuildLowersADayPastTheMonthsEnd) {
    EXPECT_EQ(rebuild_date(2026, 4, 31), (Date{year{2026}, April, day{30}}));
    EXPECT_EQ(rebuild_date(2026, 2, 31), (Date{year{2026}, February, day{28}}));
    EXPECT_EQ(rebuild_date(2028, 2, 30), (Date{year{2028}, February, day{29}}));
    EXPECT_EQ(rebuild_date(2026, 1, 15), (Date{year{2026}, January, day{15}}));
    EXPECT_EQ(rebuild_date(2026, 13, 1), std::nullopt);
    EXPECT_EQ(rebuild_date(2026, 2, 0), std::nullopt);
}

TEST(EditorDays, RadioAndBoxRules) {
    Reminder r; // daily
    // Ticking a box on a daily reminder switches it to weekly with that bit alone, 1 << 2 = 4.
    // Clearing the last box does not switch back, so an empty mask is possible here and is left
    // for check_edit to refuse.
    toggle_weekday(r, 2);
    EXPECT_EQ(r.frequency, Frequency::Weekly);
    EXPECT_EQ(r.day_spec, 4);
    EXPECT_TRUE(weekday_ticked(r, 2));
    toggle_weekday(r, 2);
    EXPECT_EQ(r.frequency, Frequency::Weekly);
    EXPECT_EQ(r.day_spec, 0);

    Reminder daily;
    // day_spec means something else in each mode, so the 3 from the daily mode must not be read as
    // Monday and Tuesday. It is replaced by 1 + 2 + 4 + 8 + 16 = 31.
    daily.day_spec = 3;
    choose_weekly(daily);
    EXPECT_EQ(daily.day_spec, 31) << "Monday to Friday";
    // 5 is Monday and Wednesday. Choosing weekly again must not overwrite boxes that are already
    // ticked.
    daily.day_spec = 5;
    choose_weekly(daily); // already chosen
    EXPECT_EQ(daily.day_spec, 5);
    daily.week_spec = 6;
    daily.by_week_of_month = true;
    choose_daily(daily);
    EXPECT_EQ(daily.frequency, Frequency::Daily);
    EXPECT_EQ(daily.day_spec, 0);
    EXPECT_EQ(daily.week_spec, 6) << "fields of a hidden mode keep their values";
    EXPECT_TRUE(daily.by_week_of_month);
    EXPECT_FALSE(weekday_ticked(daily, 0));
    choose_monthly(daily);
    EXPECT_EQ(daily.frequency, Frequency::Monthly);
    EXPECT_EQ(daily.day_spec, 0);
}

// by_week_of_month says whether week_spec is a mask or an interval, so a switch gives it a fresh
// value: 1, the first week, for the mask and 0 for the interval. Ticking box 4 adds 16 and gives
// 17. Ticking a box in interval mode switches to the mask with only that box set.
TEST(EditorWeeks, RadioAndBoxRules) {
    Reminder r = weekly(1);
    choose_weeks_of_month(r);
    EXPECT_TRUE(r.by_week_of_month);
    EXPECT_EQ(r.week_spec, 1);
    toggle_week_of_month(r, 4);
    EXPECT_EQ(r.week_spec, 17);
    EXPECT_TRUE(week_of_month_ticked(r, 4));
    choose_week_interval(r);
    EXPECT_FALSE(r.by_week_of_month);
    EXPECT_EQ(r.week_spec, 0);
    toggle_week_of_month(r, 2);
    EXPECT_TRUE(r.by_week_of_month);
    EXPECT_EQ(r.week_spec, 4);
}

TEST(EditorMonths, RadioAndBoxRules) {
    Reminder r;
    // The mask opens on the month of the date passed in: March is bit 2, so 4. Box 6 then adds 64
    // for July.
    choose_month_mask(r, Date{year{2026}, March, day{9}});
    EXPECT_TRUE(r.by_month_mask);
    EXPECT_EQ(r.month_spec, 4);
    toggle_month(r, 6);
    EXPECT_EQ(r.month_spec, 4 + 64);
    EXPECT_TRUE(month_ticked(r, 6));
    // June would be 32, but the mask stays at 68: the date counts only when the mode is switched
    // on.
    choose_month_mask(r, Date{year{2026}, June, day{9}}); // already chosen
    EXPECT_EQ(r.month_spec, 68);
    choose_month_interval(r);
    EXPECT_FALSE(r.by_month_mask);
    EXPECT_EQ(r.month_spec, 0);
    EXPECT_FALSE(month_ticked(r, 0));
    // Ticking a box in interval mode turns the mask on by itself; bit 11, December, is 2048.
    toggle_month(r, 11);
    EXPECT_EQ(r.month_spec, 2048);
}

TEST(EditorLists, ItemsAndDisplayClamps) {
    EXPECT_EQ(time_kind_items().size(), 8u);
    EXPECT_EQ(time_kind_items()[5], "At Windows Shutdown After");
    // Item n is day n + 1 up to position 30, and position 31 is the last day of the month,
    // whatever its number.
    EXPECT_EQ(month_day_items().size(), 32u);
    EXPECT_EQ(month_day_items()[0], "01");
    EXPECT_EQ(month_day_items()[30], "31");
    EXPECT_EQ(month_day_items()[31], "Last");
    // A stored position may lie past the end of its list, so the display stops at the last item,
    // 11 in a list of twelve. A position inside the list, such as 3 below, is shown as it is.
    EXPECT_EQ(shown_position(40, day_interval_items()), 11u);
    EXPECT_EQ(day_interval_items()[11], "Twelfth day");
    EXPECT_EQ(shown_position(40, month_day_items()), 31u);
    EXPECT_EQ(shown_position(9, week_interval_items()), 5u);
    EXPECT_EQ(shown_position(3, month_interval_items()), 3u);
    EXPECT_EQ(missed_items()[1], "Confirm, then Execute");
}

// The text is separate from the action, which still holds its old text until editor_to_reminder
// joins the two.
EditorState editing(std::string action, std::string text) {
    EditorState editor;
    editor.reminder.name = "Lunch";
    editor.reminder.action = std::move(action);
    editor.reminder.start_date = Date{year{2026}, May, day{4}};
    editor.reminder.end_date = Date{year{2027}, May, day{4}};
    editor.text = std::move(text);
    return editor;
}

TEST(EditorStoring, ActionRebuiltFromTagAndText) {
    struct Case {
        const char* action;
        const char* text;
        const char* stored;
    };
    // The tag comes from the old action and the rest from the text. A closed tag is kept as
    // written, even an empty one, and a command is replaced whole. An empty action or an unclosed
    // '<' becomes a message.
    const Case cases[] = {
        {"<message>old", "new", "<message>new"},
        {"<Owl>old", "new", "<Owl>new"},
        {"<>old", "new", "<>new"},
        {"notepad.exe", "calc.exe", "calc.exe"},
        {"", "hello", "<message>hello"},
        {"<no close", "hello", "<message>hello"},
    };
    for (const Case& c : cases) EXPECT_EQ(editor_to_reminder(editing(c.action, c.text)).action, c.stored) << c.action;
}

TEST(EditorStoring, DatesAndEnabled) {
    EditorState editor = editing("<message>x", "x");
    editor.one_day = true;
    editor.enabled = false;
    Reminder r = editor_to_reminder(editor);
    EXPECT_EQ(r.end_date, r.start_date);
    EXPECT_TRUE(r.disabled);

    editor.one_day = false;
    // A range that ends before it starts would hold no day, so the stored end becomes the start
    // plus 7300 days, as when the one-day box is cleared.
    editor.reminder.end_date = Date{year{2026}, May, day{1}}; // before the start
    r = editor_to_reminder(editor);
    EXPECT_EQ(r.end_date, Date{sys_days{r.start_date} + days{7300}});
    EXPECT_EQ(editor.reminder.end_date, (Date{year{2026}, May, day{1}})) << "the state is left alone";
}

// check_edit reports one problem at a time, so the order of its checks decides what the user sees:
// a missing name comes before an action that is too long, and a missing weekday before a missing
// week.
TEST(EditorChecks, EveryCaseInItsOrder) {
    Reminder stored_a;
    // Only the typed name is trimmed before comparing. "Lunch" therefore differs from this stored
    // name, while "  Staff Meeting " clashes with the other one.
    stored_a.name = "Lunch ";
    stored_a.id = 7;
    Reminder stored_b;
    stored_b.name = "Staff Meeting";
    stored_b.id = 8;
    const std::vector<Reminder> list{stored_a, stored_b};

    struct Case {
        std::string name;
        std::function<void(Reminder&)> patch;
        // The id of the reminder being edited, which is left out of the search for equal names;
        // empty for a new one.
        std::optional<std::uint64_t> self;
        // Empty when the edit must be accepted.
        std::optional<std::string> text;
    };
    auto none = [](Reminder&) {};
    const std::vector<Case> cases{
        {"   ", none, std::nullopt, NAME_MISSING_TEXT},
        {"\u00a0\u2003", none, std::nullopt, NAME_MISSING_TEXT},
        {"staff meeting", none, std::nullopt, NAME_NOT_UNIQUE_TEXT},
        {"  Staff Meeting ", none, std::nullopt, NAME_NOT_UNIQUE_TEXT},
        {"Staff Meeting", none, 8, std::nullopt},            // editing it without renaming
        {"Lunch", none, std::nullopt, std::nullopt},         // the stored name carries a blank
        {"STAFF MEETİNG", none, std::nullopt, std::nullopt}, // only ASCII letters fold
        {"New",
         [](Reminder& r) {
             r.frequency = Frequency::Weekly;
             r.day_spec = 0;
             r.by_week_of_month = true;
             r.week_spec = 0;
         },
         std::nullopt, NO_WEEKDAY_TEXT},
        {"New",
         [](Reminder& r) {
             r.frequency = Frequency::Weekly;
             r.day_spec = 1;
             r.by_week_of_month = true;
             // Bit 5 is not one of the week boxes, so the mask counts as empty although it is not
             // zero.
             r.week_spec = 0x20;
         },
         std::nullopt, NO_WEEK_TEXT},
        {"New",
         [](Reminder& r) {
             r.frequency = Frequency::Weekly;
             // The weekdays use bits 0 to 6; 0x80 is bit 7 and chooses no day.
             r.day_spec = 0x80;
         },
         std::nullopt, NO_WEEKDAY_TEXT},
        {"New",
         [](Reminder& r) {
             r.by_month_mask = true;
             // Bits 12 to 15 lie past December at bit 11, so no month is chosen.
             r.month_spec = 0xf000;
         },
         std::nullopt, NO_MONTH_TEXT},
        {"New",
         [](Reminder& r) {
             // The week mask counts only for a weekly reminder, so an empty one left over from a
             // hidden mode does not block a monthly one.
             r.frequency = Frequency::Monthly;
             r.by_week_of_month = true;
             r.week_spec = 0;
         },
         std::nullopt, std::nullopt},
        // The file's field holds 127 characters: a longer action would be cut.
        {"New", [](Reminder& r) { r.action = "<message>" + std::string(119, 'x'); }, std::nullopt,
         ACTION_TOO_LONG_TEXT},
        {"New", [](Reminder& r) { r.action = "\"C:\\" + std::string(124, 'p') + "\""; }, std::nullopt,
         ACTION_TOO_LONG_TEXT},
        {"New",
         [](Reminder& r) {
             // 9 + 119 = 128 characters is one too many, yet the missing name is what gets
             // reported.
             r.action = "<message>" + std::string(119, 'x');
             r.name = "";
         },
         std::nullopt, NAME_MISSING_TEXT},
        {"New", [](Reminder& r) { r.action = "<message>" + std::string(118, 'x'); }, std::nullopt, std::nullopt},
        {"New",
         [](Reminder& r) {
             r.action.clear();
             // Makes 127 characters in 254 bytes, which just fits.
             for (int i = 0; i < 127; ++i) r.action += "é";
         },
         std::nullopt, std::nullopt}, // characters, not bytes
    };
    for (const Case& c : cases) {
        Reminder r;
        r.name = c.name;
        // Must run after the name is set, because one case clears the name again.
        c.patch(r);
        const auto message = check_edit(r, list, c.self);
        if (!c.text) {
            EXPECT_FALSE(message) << c.name << ": " << (message ? message->second : "");
            continue;
        }
        // Stops the test if there is no message, since the next line would read an empty optional.
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->second, *c.text) << c.name;
    }
    // The table compares only the texts, so the titles are checked here, including the one for an
    // edit that is not valid although its name is fine.
    Reminder missing;
    EXPECT_EQ(check_edit(missing, list, std::nullopt)->first, NAME_MISSING_TITLE);
    missing.name = "staff meeting";
    EXPECT_EQ(check_edit(missing, list, std::nullopt)->first, NAME_NOT_UNIQUE_TITLE);
    missing.name = "x";
    missing.by_month_mask = true;
    EXPECT_EQ(check_edit(missing, list, std::nullopt)->first, NOT_VALID_TITLE);
}

} // namespace
} // namespace pingwick
