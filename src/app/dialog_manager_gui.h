// `show_dialogs`: the dialog manager's frame over the window host. Each
// dialog has its block, run in the fixed order of dialog_manager.h; a block
// shows its window with `show_dialog_window` and then acts on the code.
#pragma once

#include <cstdint>
#include <functional>

#include "app/app_state.h"
#include "app/dialog_manager.h"

namespace pingwick {

class WindowHost;

struct ShownDialog {
    bool dismissed = false;  // close box or Escape (never while embedded)
    bool help_key = false;   // F1 pressed while the window had the keyboard
    std::uintptr_t owner = 0; // the window's native handle, for file dialogs
};

// Runs `body` inside the dialog frame of the window described, or inside the
// main window while `embed_dialogs` is set (screenshot pages).
ShownDialog show_dialog_window(WindowHost& host, const DialogWindow& window, const std::function<void()>& body);

void show_dialogs(AppState& state, WindowHost& host);

} // namespace pingwick
