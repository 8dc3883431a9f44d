#include "platform/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#if defined(PINGWICK_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// Both conditions count: the X11 headers must be there for the calls below, and SDL must have its
// X11 driver, since SDL_SysWMinfo has an x11 member only then.
#define PINGWICK_USE_X11 1
#ifdef PINGWICK_HAVE_XSHAPE
#include <X11/extensions/shape.h>
#endif
#endif

namespace pingwick::platform {

#ifdef PINGWICK_USE_X11
namespace {

// A null display means that there is no X11 window; callers test it before any Xlib call. The
// display is SDL's own connection and is not closed here.
struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window x11_of(SDL_Window* window) {
    // SDL compares the version in the struct with its own and refuses the query if it is not
    // filled in first.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

// Sent to the root window for a mapped window; a property for an unmapped one.
void set_net_wm_state(const X11Window& x, Atom state_atom, bool on) {
    const Atom net_wm_state = XInternAtom(x.display, "_NET_WM_STATE", False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(x.display, x.window, &attributes);
    if (attributes.map_state == IsUnmapped) {
        if (on) {
            // Appending keeps states already in the property, which a replacing write would drop.
            // With format 32 Xlib reads an array of long, which an Atom fits even where long has
            // 64 bits.
            XChangeProperty(x.display, x.window, net_wm_state, XA_ATOM, 32, PropModeAppend,
                            reinterpret_cast<const unsigned char*>(&state_atom), 1);
        }
    } else {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = x.window;
        event.xclient.message_type = net_wm_state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = on ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        event.xclient.data.l[1] = static_cast<long>(state_atom);
        event.xclient.data.l[3] = 1; // source: a normal application
        // The window manager listens on the root window under these two masks; sent to the window
        // itself, the message would not reach it.
        XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }
    XFlush(x.display);
}

} // namespace
#endif

void set_title_buttons([[maybe_unused]] SDL_Window* window, [[maybe_unused]] bool minimise,
                       [[maybe_unused]] bool maximise) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return;
    // Motif hints are what window managers read for the buttons a window offers.
    constexpr unsigned long FUNCTIONS = 1, DECORATIONS = 2;
    constexpr unsigned long FUNC_MOVE = 4, FUNC_MINIMISE = 8, FUNC_MAXIMISE = 16, FUNC_CLOSE = 32;
    constexpr unsigned long DECOR_BORDER = 2, DECOR_TITLE = 8, DECOR_MENU = 16, DECOR_MINIMISE = 32,
                            DECOR_MAXIMISE = 64;
    // Flags, functions, decorations, input mode and status, in that order. The last two stay 0,
    // and the flags mark just the functions and decorations as given.
    std::array<unsigned long, 5> hints{};
    hints[0] = FUNCTIONS | DECORATIONS;
    // With minimise but not maximise the functions are 4 + 32 + 8 = 44 and the decorations below 2
    // + 8 + 16 + 32 = 58.
    hints[1] = FUNC_MOVE | FUNC_CLOSE | (minimise ? FUNC_MINIMISE : 0) | (maximise ? FUNC_MAXIMISE : 0);
    hints[2] = DECOR_BORDER | DECOR_TITLE | DECOR_MENU | (minimise ? DECOR_MINIMISE : 0) |
               (maximise ? DECOR_MAXIMISE : 0);
    // The decorations flag stays set, so 0 asks for no frame at all; otherwise these hints would
    // give a borderless window a title bar.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) hints[2] = 0;
    const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), static_cast<int>(hints.size()));
    XFlush(x.display);
#endif
}

void set_window_level(SDL_Window* window, NativeLevel level) {
    if (window == nullptr) return;
    // SDL handles the topmost state and the call below the bottom one, so a change from one level
    // to the other clears the first and then sets the second.
    SDL_SetWindowAlwaysOnTop(window, level == NativeLevel::AlwaysOnTop ? SDL_TRUE : SDL_FALSE);
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return;
    set_net_wm_state(x, XInternAtom(x.display, "_NET_WM_STATE_BELOW", False), level == NativeLevel::AlwaysAtBottom);
#endif
}

void prepare_show_without_activation([[maybe_unused]] SDL_Window* window) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return;
    // A user time of 0 asks the window manager not to focus the window when mapped.
    const long zero = 0;
    // The value must be a long, not a 32-bit integer, because Xlib reads format 32 data in units
    // of long.
    XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&zero), 1);
    XFlush(x.display);
#endif
}

void mark_as_dialog([[maybe_unused]] SDL_Window* window, [[maybe_unused]] SDL_Window* owner) {
#ifdef PINGWICK_USE_X11
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return;
    const Atom type = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const X11Window parent = x11_of(owner);
    // Without an owner x11_of returns a null display, which cannot equal x.display here, so the
    // dialog gets its type but no parent.
    if (parent.display == x.display && parent.window != 0) XSetTransientForHint(x.display, x.window, parent.window);
    XFlush(x.display);
#endif
}

void set_magenta_colour_key(SDL_Window*) {
    // X11 has no colour key: the window's shape follows its drawing instead
    // (shape_to_drawing), where the server has the shape extension.
}

bool colour_key_by_shape([[maybe_unused]] SDL_Window* window) {
#if defined(PINGWICK_USE_X11) && defined(PINGWICK_HAVE_XSHAPE)
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return false;
    // The query demands places for both numbers, though nothing here uses them; what counts is
    // whether the server has the extension.
    int event_base = 0;
    int error_base = 0;
    return XShapeQueryExtension(x.display, &event_base, &error_base) == True;
#else
    return false;
#endif
}

bool shape_to_drawing([[maybe_unused]] SDL_Window* window, [[maybe_unused]] std::span<const std::uint8_t> rgba,
                      [[maybe_unused]] int width, [[maybe_unused]] int height, [[maybe_unused]] WindowShape& shape) {
#if defined(PINGWICK_USE_X11) && defined(PINGWICK_HAVE_XSHAPE)
    const X11Window x = x11_of(window);
    if (x.display == nullptr) return false;
    std::vector<ShapeRect> rects = non_magenta_rectangles(rgba, width, height, true);
    if (shape.set && rects == shape.rects) return true;
    std::vector<XRectangle> xrects;
    xrects.reserve(rects.size());
    for (const ShapeRect& r : rects) {
        // X rectangles are 16-bit; no window is that large.
        xrects.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                          static_cast<unsigned short>(r.height)});
    }
    // What is not drawn is neither seen nor clicked: clicks there reach the windows below.
    for (int kind : {ShapeBounding, ShapeInput}) {
        XShapeCombineRectangles(x.display, x.window, kind, 0, 0, xrects.data(), static_cast<int>(xrects.size()),
                                ShapeSet, Unsorted);
    }
    // Not flushed: the frame's swap that follows sends the shape and the
    // pixels in one write, so no one sees the screen between the two.
    shape.rects = std::move(rects);
    shape.set = true;
    return true;
#else
    return false;
#endif
}

std::string unopened_display_text() {
    // A DISPLAY that is set but empty is treated like one that is not set.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return "no display to show the window on (DISPLAY is not set)";
    return std::string("cannot open the display \"") + display + "\"";
}

void prepare_video() {
    // Mesa's software rasteriser (no GPU, or Xvfb) starts a thread per core
    // for every frame; for our few small windows one thread draws as fast and
    // the idle program costs a third less CPU.
    ::setenv("LP_NUM_THREADS", "1", 0);
}

FontFiles system_font_files() {
    // Tries the candidates in order and returns an empty string when none is a regular file. The
    // error argument keeps an unreadable path from throwing; it simply counts as missing.
    auto first_existing = [](std::initializer_list<const char*> candidates) {
        for (const char* path : candidates) {
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) return std::string(path);
        }
        return std::string();
    };
    return {first_existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"}),
            first_existing(
                {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/share/fonts/TTF/DejaVuSansMono.ttf"})};
}

// Does not use x11_of, which exists only when the program is built with the X11 headers; SDL's own
// X11 support is enough to read the id.
std::uintptr_t native_window_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<std::uintptr_t>(info.info.x11.window);
#endif
    return 0;
}

} // namespace pingwick::platform
