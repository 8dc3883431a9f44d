/*
 * Builds the window descriptions for the dialogs and closes the editor's group of dialogs. Most
 * sizes are given in dialog units and converted by `unit_window`; the message boxes and help state
 * theirs directly in points. Titles and sizes that depend on state are computed on each call, so a
 * change shows the next time the window is described.
 */
#include "app/dialogs/dialog_manager.h"

#include <algorithm>

#include "base/utf8.h"
#include "dialogs/reminder_list.h"
#include "ui/dialog_units.h"

namespace pingwick {

namespace {

DialogWindow unit_window(const char* id, std::string title, float width_units, float height_units) {
    const InnerSize size = dialog_window_size(width_units, height_units);
    return {id, std::move(title), size.width, size.height, false};
}

} // namespace

DialogWindow list_window(const AppState& state) {
    // Showing the details only makes the list taller, 200 units instead of 144; the width stays.
    return unit_window(LIST_WINDOW_ID, reminder_list_title(state.settings.reminder_file), 303,
                       state.dialogs.list_details ? 200 : 144);
}

DialogWindow editor_window(const EditorState& editor) {
    // An index means an existing reminder is being edited. Its name passes through `printable`
    // before it goes into the title.
    std::string title = editor.reminder_index ? "Edit Reminder - \"" + utf8::printable(editor.reminder.name) + "\""
                                              : "Edit New Reminder";
    return unit_window(EDITOR_WINDOW_ID, std::move(title), 280, 260);
}

DialogWindow validation_window(const EditorMessage& message) {
    return {VALIDATION_WINDOW_ID, message.first, 380, 100, true};
}

DialogWindow fit_message_box(DialogWindow window, float text_width, float screen_width) {
    // The frame's margins (2 points a side) and room to spare, so the text
    // never meets the wrapping width exactly.
    constexpr float TEXT_ROOM = 12;
    // The screen limits the widening but never shrinks the box below its given width. For a box of
    // 380 on a screen of 1920, a text of 200 leaves 380, one of 500 gives 512, and one of 2000
    // stops at 1920.
    window.width = std::min(std::max(window.width, text_width + TEXT_ROOM), std::max(window.width, screen_width));
    return window;
}

DialogWindow help_window() { return {HELP_WINDOW_ID, HELP_TITLE, 460, 380, false}; }

DialogWindow save_error_window() { return {SAVE_ERROR_WINDOW_ID, SAVE_ERROR_TITLE, 380, 110, true}; }

DialogWindow actions_window() { return unit_window(ACTIONS_WINDOW_ID, "Action Chooser", 268, 168); }
DialogWindow sound_window() { return unit_window(SOUND_WINDOW_ID, "Sound", 196, 56); }
DialogWindow prefs_window() { return unit_window(PREFS_WINDOW_ID, "Edit Preferences", 283, 158); }
DialogWindow browser_window() { return unit_window(BROWSER_WINDOW_ID, "Animation Browser", 260, 155); }

// The chooser's Ok writes into the open editor, so the chooser must not outlive it. Closing an
// editor that is not open is harmless, as resetting an empty optional does nothing.
void close_editor(AppState& state) {
    state.dialogs.editor.reset();
    state.dialogs.actions_dialog.reset();
    state.dialogs.sound_dialog.reset();
}

} // namespace pingwick
