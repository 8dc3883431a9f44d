/*
 * Checks how the editor's working state is made from a Reminder. editor_state_for takes the tag
 * off the action for the text field, derives the boxes from the flags and dates, and holds a
 * reminder of its own to edit. The index argument tells the two kinds of edit apart: with one, the
 * state remembers the list position and the id; without one, it has neither.
 */
#include <gtest/gtest.h>

#include "dialogs/editor_state.h"

namespace pingwick {
namespace {

using namespace std::chrono;

Reminder stored_reminder(std::string action) {
    Reminder r = default_reminder();
    r.name = "Staff meeting";
    r.action = std::move(action);
    return r;
}

TEST(EditorState, TextIsTheActionWithoutItsTag) {
    struct Case {
        const char* action;
        const char* text;
    };
    // Only a closed tag is taken off, whatever its name. Without a '>' the whole action is the
    // text, its '<' included.
    const Case cases[] = {
        {"<message>Lunch", "Lunch"},
        {"<MESSAGE>Lunch", "Lunch"},
        {"<owl>Lunch", "Lunch"},
        {"notepad.exe c:\\todo.txt", "notepad.exe c:\\todo.txt"},
        {"<no closing tag", "<no closing tag"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor_state_for(0, stored_reminder(c.action)).text, c.text) << c.action;
    }
}

// enabled is the opposite of disabled, and one_day is not stored in the reminder but read from the
// end date being equal to the start date.
TEST(EditorState, BoxesFollowTheReminder) {
    Reminder r = stored_reminder("<message>x");
    r.disabled = true;
    r.end_date = r.start_date;
    const EditorState one_day = editor_state_for(3, r);
    EXPECT_FALSE(one_day.enabled);
    EXPECT_TRUE(one_day.one_day);
    EXPECT_FALSE(one_day.pending_message);

    r.disabled = false;
    // One day past the start is the smallest range that is not a single day. Adding through
    // sys_days also carries correctly over a month's end.
    r.end_date = year_month_day{sys_days{r.start_date} + days{1}};
    const EditorState range = editor_state_for(3, r);
    EXPECT_TRUE(range.enabled);
    EXPECT_FALSE(range.one_day);
}

TEST(EditorState, AStoredReminderKeepsItsIdentityAndState) {
    Reminder r = stored_reminder("<message>x");
    r.snooze_minutes = 5;
    r.pending_today = true;
    const EditorState editor = editor_state_for(2, r);
    EXPECT_EQ(editor.reminder_index, std::optional<std::size_t>{2});
    EXPECT_EQ(editor.reminder_id, std::optional<std::uint64_t>{r.id});
    EXPECT_EQ(editor.reminder.id, r.id);
    // The snooze must come through, or opening the editor on a snoozed reminder would lose it.
    EXPECT_EQ(editor.reminder.snooze_minutes, 5u);
    EXPECT_EQ(editor.reminder.name, "Staff meeting");
}

// Each run-state field first gets a value other than the one checked for, so a field that is
// carried over by mistake shows up. Name and start date are the ones that must carry over.
TEST(EditorState, ANewReminderOrACopySharesNothingWithItsSource) {
    Reminder r = stored_reminder("<message>x");
    r.fired = true;
    r.pending_today = true;
    r.preminder_shown = true;
    r.snooze_minutes = 10;
    r.window_offset_set = true;
    r.window_offset = -7;
    r.early_preminder_due = true;
    r.early_preminder_minute = 500;
    const EditorState editor = editor_state_for(std::nullopt, copy_reminder(r));
    EXPECT_FALSE(editor.reminder_index);
    EXPECT_FALSE(editor.reminder_id);
    EXPECT_NE(editor.reminder.id, r.id);
    EXPECT_FALSE(editor.reminder.fired);
    EXPECT_FALSE(editor.reminder.pending_today);
    EXPECT_FALSE(editor.reminder.preminder_shown);
    EXPECT_EQ(editor.reminder.snooze_minutes, 0u);
    EXPECT_FALSE(editor.reminder.window_offset_set);
    EXPECT_EQ(editor.reminder.window_offset, 0);
    EXPECT_FALSE(editor.reminder.early_preminder_due);
    EXPECT_EQ(editor.reminder.early_preminder_minute, 0);
    // The schedule and texts are the copy's.
    EXPECT_EQ(editor.reminder.name, r.name);
    EXPECT_EQ(editor.reminder.start_date, r.start_date);
}

} // namespace
} // namespace pingwick
