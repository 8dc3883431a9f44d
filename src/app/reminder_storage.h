// The reminder list of the application state and the reminder file.
#pragma once

namespace pingwick {

struct AppState;

// Fills state.reminders from the reminder file named by the settings, else
// the legacy import or the samples (which are then saved); in screenshot mode
// the enabled samples, without file access.
void load_reminders(AppState& state);

// Writes state.reminders to the reminder file; a failure sets state.save_error.
void save_reminders(AppState& state);

} // namespace pingwick
