// The program's one native file dialog at a time: started by a dialog's
// button, polled by the dialog manager every frame, its choice handed on.
#pragma once

#include "app/app_state.h"

namespace pingwick {

// Shows the dialog unless one is open already (a click queued while it was
// open must not open a second one): then false and nothing happens.
bool start_file_dialog(AppState& state, const platform::FileDialogRequest& request, FileChosen on_chosen);

// Once the dialog has closed: calls `on_chosen` with the path chosen, or
// queues a notice when no dialog could be shown. Nothing on a cancel.
void poll_file_dialog(AppState& state);

inline constexpr const char* FILE_DIALOG_FAILED_TITLE = "Pingwick File Dialog";

} // namespace pingwick
