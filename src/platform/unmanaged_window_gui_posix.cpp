#include "platform/unmanaged_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(PINGWICK_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define PINGWICK_USE_X11 1
#endif

namespace pingwick::platform {

#ifdef PINGWICK_USE_X11
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window x11_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

bool g_x_error = false;
int note_x_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

// Focus requests race with windows being destroyed (the one the focus goes
// back to may be gone): a failed request is answered, not fatal.
bool set_focus_quietly(Display* display, Window window, int revert_to) {
    XSync(display, False);
    g_x_error = false;
    XErrorHandler previous = XSetErrorHandler(note_x_error);
    XSetInputFocus(display, window, revert_to, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !g_x_error;
}

} // namespace
#endif

void keep_from_window_manager([[maybe_unused]] SDL_Window* window) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(x.display, x.window, CWOverrideRedirect, &attributes);
    XFlush(x.display);
#endif
}

KeyboardFocus keyboard_focus([[maybe_unused]] SDL_Window* window) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return {};
    Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(x.display, &focused, &revert_to);
    return {static_cast<std::uintptr_t>(focused), true};
#else
    return {};
#endif
}

bool take_keyboard_focus([[maybe_unused]] SDL_Window* window) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    return x.display != nullptr && set_focus_quietly(x.display, x.window, RevertToPointerRoot);
#else
    return false;
#endif
}

void return_keyboard_focus([[maybe_unused]] SDL_Window* leaving, [[maybe_unused]] const KeyboardFocus& previous) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(leaving);
    if (x.display == nullptr || !previous.known) return;
    Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(x.display, &focused, &revert_to);
    if (focused != x.window) return; // the user or the window manager moved it on meanwhile
    // None and PointerRoot are focus states of their own, not windows.
    const auto back = static_cast<Window>(previous.window);
    if (!set_focus_quietly(x.display, back == None ? PointerRoot : back, RevertToPointerRoot)) {
        set_focus_quietly(x.display, PointerRoot, RevertToPointerRoot);
    }
#endif
}

} // namespace pingwick::platform
