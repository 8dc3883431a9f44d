#include "platform/unmanaged_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace pingwick::platform {

namespace {

HWND hwnd_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

} // namespace

// Windows has no window manager apart from the system itself.
void keep_from_window_manager(SDL_Window*) {}

KeyboardFocus keyboard_focus(SDL_Window*) { return {reinterpret_cast<std::uintptr_t>(GetForegroundWindow()), true}; }

bool take_keyboard_focus(SDL_Window* window) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return false;
    // The system lets a program take the foreground only while it has it or
    // was just started; otherwise the taskbar button flashes instead.
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    return GetForegroundWindow() == hwnd;
}

void return_keyboard_focus(SDL_Window* leaving, const KeyboardFocus& previous) {
    HWND hwnd = hwnd_of(leaving);
    HWND back = reinterpret_cast<HWND>(previous.window);
    if (hwnd == nullptr || !previous.known || back == hwnd || back == nullptr || GetForegroundWindow() != hwnd) return;
    if (IsWindow(back) && IsWindowVisible(back)) SetForegroundWindow(back);
}

} // namespace pingwick::platform
