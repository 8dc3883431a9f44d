// The state of the open reminder editor and the one rule every opener of the
// editor builds it by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/reminder.h"

namespace pingwick {

// What the editor's validation box shows: title, text.
using EditorMessage = std::pair<std::string, std::string>;

struct EditorState {
    // Where the edited reminder stood when the editor opened; none for a new
    // reminder or a copy. A hint only: the list may have changed since.
    std::optional<std::size_t> reminder_index;
    // The run-time id of the stored reminder being edited; none for a new
    // reminder or a copy. OK stores into the reminder with this id, or
    // appends when it has gone.
    std::optional<std::uint64_t> reminder_id;
    Reminder reminder;                            // the working copy; nothing is stored before OK
    std::string text;                             // the action without its tag, or the whole command line
    std::optional<EditorMessage> pending_message; // a failed OK's validation box
    bool enabled = true;                          // the stored reminder's `disabled` is its negation
    bool one_day = false;                         // stored with end_date equal to start_date
};

// Clears what a running reminder accumulates (snooze countdown, pending,
// Pre-Minder and window state) and gives it a fresh id: a reminder about to
// join the list as a new one shares nothing with the one it came from.
void make_fresh_reminder(Reminder& reminder);

// The editor for `reminder` (a copy) at `index`. With no index the reminder
// is new: it gets a fresh id and a cleared run-time state.
EditorState editor_state_for(std::optional<std::size_t> index, Reminder reminder);

} // namespace pingwick
