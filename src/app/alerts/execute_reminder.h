// What happens when a reminder fires, is tested or is asked for by
// `--test-pop`: its command starts, or its alert joins the open alerts.
#pragma once

#include <cstddef>
#include <optional>

#include "alerts/execution.h"
#include "app/app_state.h"
#include "model/reminder.h"

namespace pingwick {

// The state's audio output, sound folders and sound cache as the alert rules
// play through them.
SoundSink app_sounds(AppState& state);

// Runs the reminder (a copy is kept by its alert). `index`: where it stands in
// the list, none for test runs. A command starts (a failure queues the
// "Pingwick--Reminder Execution Problem" notice); anything else appends an
// Alert with the next alert id. Sounds play only when sound is on.
void execute_reminder(AppState& state, const Reminder& reminder, std::optional<std::size_t> index, FireKind kind);

// Photographs the desktop's snapshot_area for the sawing animation and hands
// it to the alert; a refused or impossible read leaves it without one.
void take_desktop_snapshot(Alert& alert, float monitor_width, float monitor_height, float scale);

// The state's executor when one is installed (tests), else execute_reminder.
void run_executor(AppState& state, const Reminder& reminder, std::optional<std::size_t> index, FireKind kind);

} // namespace pingwick
