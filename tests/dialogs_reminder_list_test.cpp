/*
 * Checks the text, colour, scroll position and export of the reminder list against exact strings
 * and numbers. One helper builds the reminders, and functions whose result depends on the day take
 * it as an argument, so no result follows the clock. Where a line contains the schedule's
 * sentence, the expected text calls schedule_sentence itself, so a change of its wording does not
 * break these tests.
 */
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "dialogs/reminder_list.h"
#include "model/schedule_sentence.h"

namespace pingwick {
namespace {

using namespace std::chrono;

constexpr Date TODAY{year{2026}, December, day{21}}; // a Monday

Reminder reminder(std::string name, std::string action) {
    Reminder r;
    r.name = std::move(name);
    r.action = std::move(action);
    r.start_date = Date{year{2026}, January, day{1}};
    r.end_date = Date{year{2046}, January, day{1}};
    return r;
}

TEST(ReminderRows, NameDotsAndActionPart) {
    struct Case {
        std::string name;
        std::string action;
        std::string row;
    };
    // A name is cut at 30 characters, not bytes: the Zwölf name has 32 and loses its last two. At
    // 30 characters four dots are left, and shorter names get more, so the action parts line up.
    // The message tag is dropped, another closed tag moves into brackets, and an unclosed one
    // stays as typed.
    const Case cases[] = {
        {"Lunch time", "<message>Eat", "Lunch time ........................ Eat"},
        {"Lunch time", "<MESSAGE>Eat", "Lunch time ........................ Eat"},
        {"Owl", "<owl>Lunch", "Owl ............................... [owl] Lunch"},
        {"Tag", "<owl no close", "Tag ............................... <owl no close"},
        {"Cmd", "notepad.exe c:\\todo.txt", "Cmd ............................... notepad.exe c:\\todo.txt"},
        {"Empty", "", "Empty ............................. "},
        {"A name of exactly thirty chars", "<message>x", "A name of exactly thirty chars .... x"},
        {"A name that runs to thirty-one", "<message>x", "A name that runs to thirty-one .... x"},
        {"Zwölf Äpfel für Jürgen und Anna!", "<message>x", "Zwölf Äpfel für Jürgen und Ann .... x"},
    };
    for (const Case& c : cases) EXPECT_EQ(reminder_row_text(reminder(c.name, c.action)), c.row) << c.name;
}

TEST(ReminderRows, ColourHighlights) {
    Reminder r = reminder("a", "");
    EXPECT_EQ(reminder_row_colour(r, true), ROW_BLACK);
    r.pending_today = true;
    EXPECT_EQ(reminder_row_colour(r, true), ROW_PENDING_BLUE);
    r.disabled = true;
    EXPECT_EQ(reminder_row_colour(r, true), ROW_DISABLED_GREY) << "disabled wins over pending";
    // False as the second argument turns the colours off, even for a row that is both disabled and
    // pending.
    EXPECT_EQ(reminder_row_colour(r, false), ROW_BLACK);
}

TEST(ReminderRows, DetailsLines) {
    Reminder yesterday = reminder("Once", "<message>x");
    yesterday.start_date = yesterday.end_date = Date{year{2026}, December, day{20}};
    EXPECT_EQ(next_active_text(yesterday, TODAY), "This reminder occurs on one day only");

    // Moves the one-day reminder to today and marks it as fired, so the search, which starts
    // tomorrow, finds nothing. The unfired one of yesterday got the one-day sentence instead.
    Reminder today = yesterday;
    today.start_date = today.end_date = TODAY;
    today.fired = true;
    EXPECT_EQ(next_active_text(today, TODAY), "More than a year from now") << "looked for after today only";
    today.pending_today = true;
    EXPECT_EQ(next_active_label(today), "Next Active Date (after today): ");

    Reminder daily = reminder("Daily", "<message>x");
    EXPECT_EQ(next_active_label(daily), "Next Active Date: ");
    EXPECT_EQ(next_active_text(daily, TODAY), "Tue, December 22, 2026");
    const std::string row = reminder_row_text(daily);
    EXPECT_EQ(reminder_details_text(daily, row, TODAY),
              row + "\n      Next Active Date: Tue, December 22, 2026\n      " + schedule_sentence(daily));
}

TEST(ReminderRows, CopyNameAndTitle) {
    EXPECT_EQ(copy_name("Lunch"), "Copy of Lunch");
    // The cap of 31 characters covers the prefix: its 8 leave room for 23 of the name.
    const std::string copied = copy_name("A name that runs to thirty-one");
    EXPECT_EQ(copied, "Copy of A name that runs to thi");
    EXPECT_EQ(utf8::count_chars(copied), 31u);

    EXPECT_EQ(reminder_list_title("C:\\x\\myevents.evt"), "List of Reminders -- C:\\x\\myevents.evt");
    const std::string sixty_one(61, 'p');
    EXPECT_EQ(reminder_list_title(sixty_one), "List of Reminders -- " + sixty_one);
    // The title keeps the last 61 characters of the path, so ab goes from the front and the file
    // name's end stays visible.
    EXPECT_EQ(reminder_list_title("ab" + sixty_one), "List of Reminders -- " + sixty_one);
    // 60 ASCII characters and one two-byte character: the cut counts characters.
    const std::string tail = std::string(60, 'q') + "é";
    EXPECT_EQ(reminder_list_title("éé" + tail), "List of Reminders -- " + tail);
}

TEST(ReminderRows, SwitchingDetailsKeepsTheTopRowNotThePixelOffset) {
    const float summary = reminder_row_step(false);
    const float details = reminder_row_step(true);
    EXPECT_FLOAT_EQ(summary, ROW_HEIGHT);
    EXPECT_FLOAT_EQ(details, DETAILS_ROW_HEIGHT + DETAILS_SEPARATOR_HEIGHT);
    struct Case {
        float scroll, from, to, expected;
    };
    // The top row is the offset divided by the step it was scrolled with, rounded down, and then
    // multiplied by the new step. A quarter of a point short of row 40 still counts as row 40,
    // which absorbs rounding in the division, and a negative offset counts as row 0.
    const Case cases[] = {
        // Row 9,987 of 10,000 stays at the top both ways (the pixel offset
        // would have shown row 2,420).
        {9987 * summary, summary, details, 9987 * details},
        {9987 * details, details, summary, 9987 * summary},
        // Part of a row scrolled off: that row is the top one.
        {40 * details + 30, details, summary, 40 * summary},
        {40 * summary - 0.25f, summary, details, 40 * details},
        {0, summary, details, 0},
        {-5, summary, details, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(scroll_keeping_top_row(c.scroll, c.from, c.to), c.expected) << c.scroll;
}

TEST(ReminderExport, BytesOfEachReminder) {
    EXPECT_EQ(export_text({}, TODAY), "");

    Reminder owl = reminder("Owl", "<owl>Lunch");
    owl.sound = "quipone.wav";
    Reminder once = reminder("A name of thirty-two characters!", "notepad.exe");
    once.start_date = once.end_date = Date{year{2026}, December, day{1}};
    const std::string text = export_text({owl, once}, TODAY);
    // The name is padded to 32 characters, so Owl gets 29 spaces, and one more space parts it from
    // the text. The tag is dropped here, not put in brackets as in a row, and the sound line
    // appears for the reminder that was given one.
    const std::string expected =
        "Owl" + std::string(29, ' ') + " Lunch\n" +
        "    Sound: quipone.wav\n"
        "    " +
        schedule_sentence(owl) + "\n" +
        "    Next active date: Tue, December 22, 2026\n"
        "\n"
        "A name of thirty-two characters! notepad.exe\n"
        "    " +
        schedule_sentence(once) + "\n" +
        "    Next active date: Tue, December 22, 2026\n" // a one-day reminder stays due until it fires
        "\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

} // namespace
} // namespace pingwick
