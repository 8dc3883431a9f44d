// Pop-ups over the desktop that the window manager leaves alone, and the
// keyboard focus they take when they appear and give back when they close.
//
// A window manager that frames a shaped window copies the window's shape to
// its frame some time after the window drew the frame that needs it; for
// 20-60 ms the screen then shows one picture through the other's shape. A
// window the manager never frames is shaped, moved and drawn in the order
// the program asked for. Such a window gets no focus from the manager.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace pingwick::platform {

// Before the window is first shown: no window manager frames, moves or
// stacks it (X11: override-redirect). Harmless where windows have no manager
// of their own (Windows).
void keep_from_window_manager(SDL_Window* window);

// Where the keyboard focus is, by the system's handle of the window (0 and
// 1 on X11: no window and the pointer's window); `known` false: not asked.
struct KeyboardFocus {
    std::uintptr_t window = 0;
    bool known = false;
};

// Asked before `window` is shown (the system may focus it when it maps it);
// `window` names the display.
KeyboardFocus keyboard_focus(SDL_Window* window);

// Gives the shown window the keyboard focus, as far as the system lets a
// program take it. True when it has it.
bool take_keyboard_focus(SDL_Window* window);

// Before `leaving` is destroyed: the focus goes back to where it was, when
// `leaving` still has it and that window still exists.
void return_keyboard_focus(SDL_Window* leaving, const KeyboardFocus& previous);

} // namespace pingwick::platform
