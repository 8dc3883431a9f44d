#include "app/dialogs/reminder_edit_storing.h"

#include "app/alerts/execute_reminder.h"
#include "app/reminder_storage.h"
#include "model/schedule_rules.h"
#include "model/settings.h"
#include "platform/clock.h"

namespace pingwick {

namespace {

// Where the edited reminder now stands: found by its id, so a deletion
// answered while the editor was open cannot make OK overwrite a neighbour.
std::optional<std::size_t> edited_position(const AppState& state, const EditorState& editor) {
    if (!editor.reminder_id) return std::nullopt;
    if (editor.reminder_index && *editor.reminder_index < state.reminders.size() &&
        state.reminders[*editor.reminder_index].id == *editor.reminder_id) {
        return editor.reminder_index;
    }
    return find_reminder(state.reminders, *editor.reminder_id);
}

// The live reminder's time of day has already come today and was dealt with
// (fired, or handled as missed): an OK within that same minute, often from
// its own alert's Edit, must not arm it to fire a second time.
bool time_already_handled(const Reminder& live, const Reminder& edited, Date today) {
    return live.time_kind == TimeKind::At && edited.time_kind == TimeKind::At && live.hour == edited.hour &&
           live.minute == edited.minute && !live.disabled && !live.pending_today && occurs_on(live, today);
}

void close_sub_dialogs(AppState& state) {
    state.dialogs.actions_dialog.reset();
    state.dialogs.sound_dialog.reset();
}

} // namespace

void prepare_for_today(Reminder& reminder, Date today, std::uint32_t now_minute) {
    reminder.fired = false;
    const EarlyPreminder early = early_preminder(reminder, today);
    reminder.early_preminder_due = early.due;
    reminder.early_preminder_minute = early.minute;
    const bool time_ahead = reminder.time_kind != TimeKind::At ||
                            static_cast<std::uint32_t>(minute_of_day(reminder.hour, reminder.minute)) >= now_minute;
    reminder.pending_today = !reminder.disabled && occurs_on(reminder, today) && time_ahead;
}

bool store_edit(AppState& state, EditorState& editor) {
    Reminder r = editor_to_reminder(editor);
    if (auto message = check_edit(r, state.reminders, editor.reminder_id)) {
        editor.pending_message = std::move(message);
        return false;
    }
    prepare_for_today(r, state.today, minute_of_day(platform::local_now()));
    if (r.action.empty() || r.action.front() == '<') add_stored_message(state.settings, editor.text, settings_path());

    if (const auto index = edited_position(state, editor)) {
        Reminder& live = state.reminders[*index];
        // A Snooze chosen while the editor was open counts: the countdown is
        // the live reminder's, not the one copied when the editor opened.
        r.snooze_minutes = live.snooze_minutes;
        if (time_already_handled(live, r, state.today)) r.pending_today = false;
        // A one-day reminder that fired on its date stays fired: cleared, it
        // would come back on every later day until it fired again.
        if (live.fired && live.is_one_day() && r.is_one_day() && r.start_date == live.start_date) r.fired = true;
        r.id = live.id;
        live = std::move(r);
    } else {
        // A new reminder, a copy, or one deleted meanwhile joins as new.
        if (find_reminder(state.reminders, r.id)) r.id = next_reminder_id();
        state.reminders.push_back(std::move(r));
        state.dialogs.list_selection = state.reminders.size() - 1;
        state.dialogs.list_selection_anchor = std::pair{state.reminders.size() - 1, state.reminders.back().id};
    }
    save_reminders(state);
    return true;
}

bool act_on_editor(AppState& state, EditorState& editor, EditorButton code) {
    switch (code) {
    case EditorButton::None: return false;
    case EditorButton::Actions:
        state.dialogs.actions_dialog = actions_state_for(editor.reminder, editor.text, state.libraries);
        return false;
    case EditorButton::TestNow:
        run_executor(state, editor_to_reminder(editor), std::nullopt, FireKind::Test);
        return false;
    case EditorButton::Sound: state.dialogs.sound_dialog = editor.reminder.sound; return false;
    case EditorButton::Ok:
        if (!store_edit(state, editor)) return false;
        close_sub_dialogs(state);
        return true;
    case EditorButton::Cancel: close_sub_dialogs(state); return true;
    case EditorButton::Help: state.dialogs.help_text = HelpTopic::Editor; return false;
    }
    return false;
}

} // namespace pingwick
