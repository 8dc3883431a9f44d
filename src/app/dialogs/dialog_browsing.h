// The Browse buttons of the Action Chooser, the Sound dialog and Edit
// Preferences: the native dialog each asks for, and where its choice goes.
// The dialog runs beside the frame loop; its choice lands in the dialog's
// state when that dialog is still open, else it is dropped.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/app_state.h"
#include "platform/file_dialog.h"

namespace pingwick {

platform::FileDialogRequest browse_files_request(std::uintptr_t owner);
platform::FileDialogRequest sound_file_request(std::string_view sound_dir, std::uintptr_t owner);
platform::FileDialogRequest preference_path_request(PrefsBrowse row, std::uintptr_t owner);

// Each starts its dialog (unless one is open already).
void browse_action_file(AppState& state, std::uintptr_t owner);
void browse_sound_file(AppState& state, std::uintptr_t owner);
void browse_preference_path(AppState& state, PrefsBrowse row, std::uintptr_t owner);

} // namespace pingwick
