// The window bodies of the Action Chooser, the Sound dialog, Edit Preferences
// and the Animation Browser. Each draws at fixed rectangles in dialog units
// inside the current dialog frame, from its arguments only, changes the
// state it is given and returns the button pressed this frame (None when
// none). A Browse button only reports itself: the dialog manager starts the
// native file dialog, which runs beside the frame loop.
//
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

// [SECTION] Action Chooser

struct ActionChooserLists {
    std::vector<std::string> stored_messages;              // newest first
    std::vector<std::string> library_names;                // in library order
    std::vector<std::vector<std::string>> animation_lists; // each library's entry descriptions
};

// What the user did this frame beside the buttons. A tab or a group chosen
// is already in the state; the app fills the lists that follow from it.
struct ActionsReport {
    bool browse_files = false; // "Browse Files..." clicked
    bool tab_chosen = false;   // a tab button clicked
    bool group_chosen = false; // a Start-menu group clicked
};

ActionsButton actions_dialog_ui(ActionsState& state, const ActionChooserLists& lists, ActionsReport& report);

// The message field (368 points) and its stored-message drop-down at `r`.
void message_text_box(const Rect& r, std::string& message, const std::vector<std::string>& stored_messages);

// [SECTION] Sound dialog

SoundButton sound_dialog_ui(std::string& name);

// [SECTION] Edit Preferences

// `browse` is set to the row whose Browse button was clicked.
PrefsButton preferences_ui(PrefsState& prefs, std::optional<PrefsBrowse>& browse);

// [SECTION] Animation Browser

BrowserButton animation_browser_ui(BrowserState& state, const std::vector<std::string>& library_names,
                                   const std::vector<std::vector<std::string>>& descriptions,
                                   const std::string& library_status);

} // namespace pingwick
