// The alert windows of every frame: each open alert shown in its own window
// by its body, what the user did collected as commands during the pass and
// applied after it, so no alert goes while the list is walked. The windows
// come through the seam in alert_window_seam.h.
//
// [SECTION] Commands
// [SECTION] Pass
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "alerts/alert.h"
#include "app/alerts/alert_window_seam.h"
#include "app/app_state.h"

namespace pingwick {

// [SECTION] Commands

struct AlertCommand {
    std::uint64_t id = 0; // the alert's
    AlertAction action = AlertAction::None;
    std::uint32_t minutes = 0; // Snooze only
};

inline constexpr const char* CONFIRM_DELETE_TITLE = "Confirm Event Deletion";

// "Are you sure you wish to delete the current event "{name}"?"
std::string confirm_delete_text(std::string_view name);

// Where the alert's reminder stands now: its position at firing when the
// reminder there is still the same one, else wherever its id has gone. None
// for a test alert or a reminder that is gone.
std::optional<std::size_t> alert_reminder_position(const Alert& alert, const std::vector<Reminder>& reminders);

// Applies the commands in order. One whose alert has gone does nothing.
// Snooze, Edit and Delete act on the alert's own reminder, found by its id,
// and only close the alert when that reminder is gone. Play Again keeps the
// alert; every other command removes it. The last alert's removal stops the
// sound.
void apply_alert_commands(AppState& state, std::span<const AlertCommand> commands);

// [SECTION] Pass

// Shows every open alert and applies what the user did.
void show_alerts(AppState& state, AlertWindows& windows);

} // namespace pingwick
