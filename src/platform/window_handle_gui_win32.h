// The Win32 window behind an SDL window, for the platform's *_gui_win32.cpp
// files.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace pingwick::platform {

// Null when there is no window or it has no Win32 window.
inline HWND hwnd_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

} // namespace pingwick::platform
