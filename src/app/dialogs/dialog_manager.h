// The dialog manager: every open dialog once per frame, in a fixed order,
// each in a native window of its own, and what the user did in it applied.
// The windows' descriptions are here; `show_dialogs` (dialog_manager_gui.cpp)
// draws them and calls the acting of each dialog: each dialog has its block,
// run in the fixed order below; a block shows its window with
// `show_dialog_window` and then acts on the code.
//
// Order: 1 List of Reminders, 2 editor, 3 its validation box, 4 Action
// Chooser, 5 Sound, 6 Edit Preferences, 7 Animation Browser, 8 help,
// 9 file save error box. Whatever a block changes is seen by the blocks
// after it in the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/app_state.h"

namespace pingwick {

class WindowHost;

struct DialogWindow {
    const char* id = ""; // fixed per dialog: the shell keeps one native window for it
    std::string title;
    float width = 0; // inner size in points
    float height = 0;
    bool on_top = false; // the two message boxes
};

inline constexpr const char* LIST_WINDOW_ID = "dialog:list";
inline constexpr const char* EDITOR_WINDOW_ID = "dialog:editor";
inline constexpr const char* VALIDATION_WINDOW_ID = "dialog:validation";
inline constexpr const char* ACTIONS_WINDOW_ID = "dialog:actions";
inline constexpr const char* SOUND_WINDOW_ID = "dialog:sound";
inline constexpr const char* PREFS_WINDOW_ID = "dialog:prefs";
inline constexpr const char* BROWSER_WINDOW_ID = "dialog:browser";
inline constexpr const char* HELP_WINDOW_ID = "dialog:help";
inline constexpr const char* SAVE_ERROR_WINDOW_ID = "dialog:save-error";

inline constexpr const char* SAVE_ERROR_TITLE = "Pingwick File Save Error";
inline constexpr const char* HELP_TITLE = "Pingwick Help";

DialogWindow list_window(const AppState& state);
DialogWindow editor_window(const EditorState& editor);
DialogWindow validation_window(const EditorMessage& message);
// A dialog's message box widened to show `text_width` points of text on one
// line, but never wider than the screen.
DialogWindow fit_message_box(DialogWindow window, float text_width, float screen_width);
DialogWindow help_window();
DialogWindow save_error_window();
DialogWindow actions_window();
DialogWindow sound_window();
DialogWindow prefs_window();
DialogWindow browser_window();

// The editor closes: its validation box, Action Chooser and Sound dialog go with it.
void close_editor(AppState& state);

struct ShownDialog {
    bool dismissed = false;   // close box or Escape (never while embedded)
    bool help_key = false;    // F1 pressed while the window had the keyboard
    std::uintptr_t owner = 0; // the window's native handle, for file dialogs
};

// Runs `body` inside the dialog frame of the window described, or inside the
// main window while `embed_dialogs` is set (screenshot pages).
ShownDialog show_dialog_window(WindowHost& host, const DialogWindow& window, const std::function<void()>& body);

void show_dialogs(AppState& state, WindowHost& host);

} // namespace pingwick
