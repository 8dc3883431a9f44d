// The dialog manager: every open dialog once per frame, in a fixed order,
// each in a native window of its own, and what the user did in it applied.
// The windows' descriptions are here; `show_dialogs` (dialog_manager_gui.cpp)
// draws them and calls the acting of each dialog.
//
// Order: 1 List of Reminders, 2 editor, 3 its validation box, 4 Action
// Chooser, 5 Sound, 6 Edit Preferences, 7 Animation Browser, 8 help,
// 9 file save error box. Whatever a block changes is seen by the blocks
// after it in the same frame.
#pragma once

#include <string>

#include "app/app_state.h"

namespace pingwick {

struct DialogWindow {
    const char* id = "";   // fixed per dialog: the shell keeps one native window for it
    std::string title;
    float width = 0;       // inner size in points
    float height = 0;
    bool on_top = false;   // the two message boxes
};

inline constexpr const char* kListWindowId = "dialog:list";
inline constexpr const char* kEditorWindowId = "dialog:editor";
inline constexpr const char* kValidationWindowId = "dialog:validation";
inline constexpr const char* kActionsWindowId = "dialog:actions";
inline constexpr const char* kSoundWindowId = "dialog:sound";
inline constexpr const char* kPrefsWindowId = "dialog:prefs";
inline constexpr const char* kBrowserWindowId = "dialog:browser";
inline constexpr const char* kHelpWindowId = "dialog:help";
inline constexpr const char* kSaveErrorWindowId = "dialog:save-error";

inline constexpr const char* kSaveErrorTitle = "Pingwick File Save Error";
inline constexpr const char* kHelpTitle = "Pingwick Help";

DialogWindow list_window(const AppState& state);
DialogWindow editor_window(const EditorState& editor);
DialogWindow validation_window(const EditorMessage& message);
DialogWindow help_window();
DialogWindow save_error_window();
DialogWindow actions_window();
DialogWindow sound_window();
DialogWindow prefs_window();
DialogWindow browser_window();

// The editor closes: its validation box, Action Chooser and Sound dialog go with it.
void close_editor(AppState& state);

} // namespace pingwick
