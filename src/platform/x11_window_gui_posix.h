// The X11 window behind an SDL window, for the platform's *_gui_posix.cpp
// files. PINGWICK_USE_X11 is defined where both the build and SDL have X11;
// elsewhere those files fall back to what SDL offers alone.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(PINGWICK_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define PINGWICK_USE_X11 1

namespace pingwick::platform {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

// A null display when there is no window or SDL drives another system.
inline X11Window x11_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

} // namespace pingwick::platform
#endif
