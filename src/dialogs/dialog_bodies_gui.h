// The window bodies of the Action Chooser, the Sound dialog, Edit Preferences
// and the Animation Browser. Each draws at fixed rectangles in dialog units
// inside the current dialog frame, from its arguments only, changes the
// state it is given and returns the button pressed this frame (None when
// none). The native file dialogs come in as functions, so a body never
// knows the system.
//
// [SECTION] File pickers
// [SECTION] Action Chooser
// [SECTION] Sound dialog
// [SECTION] Edit Preferences
// [SECTION] Animation Browser
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "dialogs/action_chooser.h"
#include "dialogs/animation_browser.h"
#include "dialogs/preferences.h"
#include "dialogs/sound_dialog.h"

namespace pingwick {

// [SECTION] File pickers

// A native file or folder dialog; none when the user cancels.
using PathPicker = std::function<std::optional<std::filesystem::path>()>;

// [SECTION] Action Chooser

struct ActionChooserLists {
    std::vector<std::string> stored_messages;             // newest first
    std::vector<std::string> library_names;               // in library order
    std::vector<std::vector<std::string>> animation_lists; // each library's entry descriptions
};

// `browse_files` is the open-file dialog of "Browse Files...".
ActionsButton actions_dialog_ui(ActionsState& state, const ActionChooserLists& lists, const PathPicker& browse_files);

// The message field (368 points) and its stored-message drop-down at `r`.
void message_text_box(const Rect& r, std::string& message, const std::vector<std::string>& stored_messages);

// [SECTION] Sound dialog

SoundButton sound_dialog_ui(std::string& name);

// [SECTION] Edit Preferences

struct PrefsPickers {
    PathPicker reminder_file; // save-file dialog, "Event Files (*.EVT)"
    PathPicker log_file;      // save-file dialog, "Text Files"
    PathPicker sound_dir;     // folder dialog
};

PrefsButton preferences_ui(PrefsState& prefs, const PrefsPickers& pickers);

// [SECTION] Animation Browser

BrowserButton animation_browser_ui(BrowserState& state, const std::vector<std::string>& library_names,
                                   const std::vector<std::vector<std::string>>& descriptions,
                                   const std::string& library_status);

} // namespace pingwick
