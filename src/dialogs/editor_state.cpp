/*
 * Builds the state an editor opens with: with an index the reminder keeps its id and run-time
 * state, without one it is reset and given a fresh id before the editor's fields are derived from
 * it.
 */
#include "dialogs/editor_state.h"

namespace pingwick {

void make_fresh_reminder(Reminder& reminder) {
    reminder.fired = false;
    reminder.pending_today = false;
    reminder.preminder_shown = false;
    reminder.snooze_minutes = 0;
    reminder.window_offset_set = false;
    reminder.window_offset = 0;
    reminder.early_preminder_due = false;
    reminder.early_preminder_minute = 0;
    reminder.id = next_reminder_id();
}

EditorState editor_state_for(std::optional<std::size_t> index, Reminder reminder) {
    EditorState editor;
    editor.reminder_index = index;
    if (index) {
        editor.reminder_id = reminder.id;
    } else {
        make_fresh_reminder(reminder);
    }
    // The three derived fields have to be read before the move below empties the reminder. Equal
    // start and end dates are what marks a one-day reminder.
    editor.text = message_text(reminder.action);
    editor.enabled = !reminder.disabled;
    editor.one_day = reminder.start_date == reminder.end_date;
    editor.reminder = std::move(reminder);
    return editor;
}

} // namespace pingwick
