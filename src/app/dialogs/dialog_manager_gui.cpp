#include "app/dialogs/dialog_manager.h"

#include <SDL.h>
#include <imgui.h>

#include "app/dialogs/dialog_blocks.h"
#include "app/dialogs/file_dialogs.h"
#include "app/dialogs/reminder_edit_storing.h"
#include "app/dialogs/reminder_list_acting.h"
#include "dialogs/help_texts.h"
#include "dialogs/help_window.h"
#include "dialogs/reminder_editor.h"
#include "dialogs/reminder_list.h"
#include "platform/native_window.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/theme.h"
#include "ui/window_host.h"

namespace pingwick {

namespace {

// A dialog's own message box (the validation box, the save error box), as
// wide as its text on one line; true when OK was clicked or the box dismissed.
bool show_message_box_window(WindowHost& host, const DialogWindow& window, const std::string& text,
                             float screen_width) {
    const float text_width = text_size(FontFamily::Proportional, theme::BODY_TEXT_SIZE, text).x;
    bool ok = false;
    const ShownDialog shown = show_dialog_window(host, fit_message_box(window, text_width, screen_width),
                                                 [&] { ok = message_box_contents(text, 0); });
    return ok || shown.dismissed;
}

// [1] List of Reminders
void list_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.list_open) return;
    std::optional<std::size_t> selection = state.dialogs.list_selection;
    ListButton code = ListButton::None;
    const ReminderListView view{state.reminders, state.dialogs.list_details, state.settings.color_highlights,
                                state.today};
    const ShownDialog shown = show_dialog_window(host, list_window(state),
                                                 [&] { code = reminder_list_ui(view, selection); });
    act_on_list(state, code, shown.dismissed, selection, shown.owner);
}

// [2] editor and [3] its validation box
void editor_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.editor) return;
    EditorState editor = std::move(*state.dialogs.editor);
    state.dialogs.editor.reset();
    EditorButton code = EditorButton::None;
    const ShownDialog shown = show_dialog_window(host, editor_window(editor), [&] {
        code = reminder_editor_ui(editor.reminder, editor.text, editor.enabled, editor.one_day, state.today);
    });
    if (code == EditorButton::None && shown.help_key) code = EditorButton::Help;
    if (editor.pending_message) {
        // The editor stays usable while the box is up.
        if (show_message_box_window(host, validation_window(*editor.pending_message), editor.pending_message->second,
                                    state.monitor_size.width)) {
            editor.pending_message.reset();
        }
    }
    const bool closed = act_on_editor(state, editor, code) || shown.dismissed;
    // An editor opened meanwhile (an alert's Edit) replaces this one.
    if (closed) {
        close_editor(state);
    } else if (!state.dialogs.editor) {
        state.dialogs.editor = std::move(editor);
    }
}

// [4] Action Chooser, [5] Sound, [6] Edit Preferences and [7] Animation
// Browser are in dialog_blocks_gui.cpp.

// [8] help
void help_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.help_text) return;
    const std::string_view text = help_text_of(*state.dialogs.help_text);
    const ShownDialog shown = show_dialog_window(host, help_window(), [&] { help_window_ui(text); });
    if (shown.dismissed) state.dialogs.help_text.reset();
}

// [9] file save error box
void save_error_block(AppState& state, WindowHost& host) {
    if (!state.save_error) return;
    if (show_message_box_window(host, save_error_window(), *state.save_error, state.monitor_size.width)) {
        state.save_error.reset();
    }
}

} // namespace

ShownDialog show_dialog_window(WindowHost& host, const DialogWindow& window, const std::function<void()>& body) {
    ShownDialog shown;
    if (embed_dialogs()) {
        // Drawn in the main window's frame: nothing there can dismiss it.
        const WindowInput none;
        (void)dialog_frame(none, [&] {
            body();
            return 0;
        });
        return shown;
    }
    WindowOptions options = dialog_window_options(window.title, window.width, window.height);
    options.dialog = true; // a dialog of the main window: no minimise box, kept above its owner
    if (window.on_top) options.level = WindowLevel::AlwaysOnTop;
    host.window(window.id, options, [&](WindowFrame& frame) {
        const auto result = dialog_frame(frame.input, [&] {
            body();
            return 0;
        });
        shown.dismissed = result.dismissed;
        shown.help_key = frame.input.has_focus && was_pressed(frame.input, PressKey::F1);
    });
    shown.owner = platform::native_window_handle(SDL_GetWindowFromID(host.system_window_id(window.id)));
    return shown;
}

void show_dialogs(AppState& state, WindowHost& host) {
    // Every frame, open or not: a selection reset meanwhile drops its anchor.
    resolve_list_selection(state);
    poll_file_dialog(state);
    list_block(state, host);
    editor_block(state, host);
    actions_block(state, host);
    sound_block(state, host);
    prefs_block(state, host);
    browser_block(state, host);
    help_block(state, host);
    save_error_block(state, host);
}

} // namespace pingwick
