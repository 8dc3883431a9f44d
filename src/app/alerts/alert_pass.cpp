/*
 * Runs one frame of the open alerts in two stages. First each alert is shown by the window its
 * body calls for, and what the user did becomes a command carrying the alert's id. Then the
 * commands are applied in order: each acts on the reminder where that applies, and may remove the
 * alert. Alerts and reminders are looked up again by id, because positions can shift in between.
 */
#include "app/alerts/alert_pass.h"

#include <algorithm>

#include <fmt/format.h>

#include "alerts/execution.h"
#include "app/alerts/execute_reminder.h"
#include "app/alerts/popup_alerts.h"
#include "app/dialogs/open_editor.h"

namespace pingwick {

std::string confirm_delete_text(std::string_view name) {
    return fmt::format("Are you sure you wish to delete the current event \"{}\"?", name);
}

std::optional<std::size_t> alert_reminder_position(const Alert& alert, const std::vector<Reminder>& reminders) {
    if (!alert.reminder_index || !alert.reminder_id) return std::nullopt;
    const std::size_t at = *alert.reminder_index;
    // The stored position is only a first guess. If the alert fired for id 7 at position 2 and the
    // reminder at 0 has since been removed, position 2 no longer holds id 7, and the search finds
    // it at 1.
    if (at < reminders.size() && reminders[at].id == *alert.reminder_id) return at;
    return find_reminder(reminders, *alert.reminder_id);
}

namespace {

// Carries out the command on the alert's reminder; false when the alert stays.
bool act_on_reminder(AppState& state, const Alert& alert, const AlertCommand& command) {
    // Handled before the reminder is looked up, so the sound can replay even when the reminder is
    // gone.
    if (command.action == AlertAction::PlayAgain) {
        play_again_sound(app_sounds(state), alert.reminder, alert.popup);
        return false;
    }
    const std::optional<std::size_t> at = alert_reminder_position(alert, state.reminders);
    if (!at) return true; // a test alert, or its reminder has gone: only close
    switch (command.action) {
    case AlertAction::Snooze: state.reminders[*at].snooze_minutes = command.minutes; break;
    case AlertAction::Edit: open_editor_on(state.dialogs, state.reminders, *at); break;
    case AlertAction::Delete: {
        const Reminder& reminder = state.reminders[*at];
        // Nothing is erased here: this queues a question whose kind carries both position and id,
        // while the alert itself closes straight away.
        state.message_boxes.push_back(
            {CONFIRM_DELETE_TITLE, confirm_delete_text(reminder.name), confirm_delete_kind(*at, reminder.id)});
        break;
    }
    default: break;
    }
    return true;
}

} // namespace

void apply_alert_commands(AppState& state, std::span<const AlertCommand> commands) {
    for (const AlertCommand& command : commands) {
        const auto it = std::find_if(state.alerts.begin(), state.alerts.end(),
                                     [&](const Alert& alert) { return alert.id == command.id; });
        if (it == state.alerts.end()) continue;
        if (!act_on_reminder(state, *it, command)) continue;
        // Found again: acting may not move alerts, but the iterator is not ours to trust.
        std::erase_if(state.alerts, [&](const Alert& alert) { return alert.id == command.id; });
        // Checked after each removal: with two alerts open, closing the first leaves the sound
        // alone and closing the second stops it.
        if (state.alerts.empty()) stop_sound(state.audio);
    }
}

void show_alerts(AppState& state, AlertWindows& windows) {
    // Ids are copied first so that the loop holds no iterator into the alert list while windows
    // are being shown.
    std::vector<std::uint64_t> ids;
    ids.reserve(state.alerts.size());
    for (const Alert& alert : state.alerts) ids.push_back(alert.id);

    std::vector<AlertCommand> commands;
    for (const std::uint64_t id : ids) {
        const auto it = std::find_if(state.alerts.begin(), state.alerts.end(),
                                     [&](const Alert& alert) { return alert.id == id; });
        if (it == state.alerts.end()) continue;
        AlertWindowResult shown;
        switch (alert_body(*it)) {
        case AlertBody::MessageAlert: shown = windows.show_message_alert(*it); break;
        case AlertBody::PopupWindow: shown = show_popup_alert(state, *it, windows); break;
        case AlertBody::CartoonOverlay: shown = show_cartoon_alert(state, *it, windows); break;
        }
        // A closed window counts as Close only when the body chose nothing, so a Snooze reported
        // in the same frame is kept.
        if (shown.dismissed && shown.slot.action == AlertAction::None) shown.slot.action = AlertAction::Close;
        if (shown.slot.action != AlertAction::None) commands.push_back({id, shown.slot.action, shown.slot.minutes});
    }
    apply_alert_commands(state, commands);
}

} // namespace pingwick
