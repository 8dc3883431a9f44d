// Xlib's default error handler ends the program. Requests that may fail in
// normal use (a window destroyed meanwhile, a refused read of the screen)
// are made through this instead, so that a failure is only answered.
// Only the platform's *_posix.cpp files that talk to X11 include it.
#pragma once

#include <X11/Xlib.h>

namespace pingwick::platform {

namespace x11_detail {
inline bool g_error_seen = false;
inline int note_error(Display*, XErrorEvent*) {
    g_error_seen = true;
    return 0;
}
} // namespace x11_detail

// Makes the requests of `requests()` on `display` and waits for the server's
// answer; false when any of them failed. Errors of earlier requests are
// answered first, so they are not counted as this one's.
template <typename Requests>
bool succeeds_without_x_error(Display* display, Requests&& requests) {
    XSync(display, False);
    x11_detail::g_error_seen = false;
    const XErrorHandler previous = XSetErrorHandler(x11_detail::note_error);
    requests();
    XSync(display, False);
    XSetErrorHandler(previous);
    return !x11_detail::g_error_seen;
}

} // namespace pingwick::platform
