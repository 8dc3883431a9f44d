/*
 * Keeps a per-thread pointer to the input of the window being drawn, set and put back by scope
 * objects, and answers key and dismissal questions by searching one frame's list of presses.
 */
#include "ui/window_input.h"

#include <algorithm>

namespace pingwick {

namespace {

thread_local const WindowInput* g_current = nullptr;

} // namespace

const WindowInput& current_window_input() {
    static const WindowInput NO_INPUT;
    return g_current != nullptr ? *g_current : NO_INPUT;
}

// Remembers the pointer it replaces, so nested scopes unwind to the outer input. `input` is held
// by address and must outlive the scope.
CurrentWindowInput::CurrentWindowInput(const WindowInput& input) : previous_(g_current) { g_current = &input; }

CurrentWindowInput::~CurrentWindowInput() { g_current = previous_; }

bool was_pressed(const WindowInput& input, PressKey key) {
    return std::find(input.key_presses.begin(), input.key_presses.end(), key) != input.key_presses.end();
}

bool dismissed_by(const WindowInput& input) { return input.close_requested || was_pressed(input, PressKey::Escape); }

} // namespace pingwick
