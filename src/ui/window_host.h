// The window toolkit: native windows over SDL2, each with its own Dear ImGui
// context, all drawn through ONE OpenGL context with ONE shared font atlas.
//
// How the shell uses it:
//
//     WindowHost host;
//     if (auto started = host.start(); !started) { /* print error, exit 1 */ }
//     while (running) {
//         host.begin_frame();                  // sleeps until an event or the repaint time
//         host.window("main", main_options, [&](WindowFrame& frame) {
//             ...draw the main window with ImGui, read frame.input...
//         });
//         host.window("dialog:list", list_options, [&](WindowFrame& frame) { ... });
//         host.end_frame(1000);                // repaint after 1 s unless an event comes first
//     }
//
// A window is created the first frame `window` is called with its id and
// destroyed at the `end_frame` of the first frame nobody asked for it.
// `window` calls may nest (a dialog asked for while drawing the main window);
// the draw callback runs at once and the window is rendered and swapped when
// it returns. Everything runs on the thread that called `start`.
//
// [SECTION] Window options
// [SECTION] Per-frame window handle
// [SECTION] Host
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/rgba_image.h"
#include "ui/window_input.h"

struct ImFont;

namespace pingwick {

class WindowHost;

// [SECTION] Window options

enum class WindowLevel : std::uint8_t { Normal = 0, AlwaysOnTop = 1, AlwaysAtBottom = 2 };

struct WindowOptions {
    std::string title;
    float width = 0; // inner size in points
    float height = 0;
    bool resizable = false;
    bool minimise_button = true;
    bool maximise_button = false;
    WindowLevel level = WindowLevel::Normal;
    bool activate = true; // take the focus when created
    // false: no title bar or border (pop-ups over the desktop). Undecorated
    // and always on top, no window manager handles the window: it stands,
    // is shaped and drawn exactly as the program asks, and takes the keyboard
    // itself (when created with `activate`, and on a click), giving it back
    // where it was when it closes.
    bool decorated = true;
    bool colour_key = false; // magenta pixels see-through (Windows: layered key; X11: window shape)
    std::optional<float> x;  // screen position in points at creation; placed by the system otherwise
    std::optional<float> y;
    std::optional<RgbaImage> icon;
    // A dialog of the host's main window (`set_main_window`) when that is not
    // minimised at creation: the system keeps it with that window (and hides
    // it while that window is minimised) and offers no minimise or maximise.
    // Never for alerts, which must show while the main window is minimised.
    bool dialog = false;
};

// A dialog or message box: fixed size, no minimise or maximise button. Set
// `dialog` for the windows that belong to the main window.
WindowOptions dialog_window_options(std::string title, float width, float height);

// [SECTION] Per-frame window handle

// What the draw callback gets: this frame's input of the window and the
// commands a window accepts. The window's ImGui context is current.
struct WindowFrame {
    std::string id;
    const WindowInput& input;
    float width = 0; // inner size in points
    float height = 0;
    float pixels_per_point = 1;
    float monitor_width = 0; // the window's monitor, in points
    float monitor_height = 0;
    float screen_x = 0; // the inner top-left on the screen, in points
    float screen_y = 0;
    bool created_this_frame = false;
    // Opens windows from inside this one's drawing (a menu of its own).
    WindowHost* host = nullptr;

    // Applied after the callback returns.
    bool minimise = false;
    bool restore_and_focus = false;
    bool capture = false; // read the rendered pixels back into `WindowHost::take_capture`
};

// The frame of the window being drawn (null outside a draw callback). Per thread.
WindowFrame* current_window_frame();

// [SECTION] Host

class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens SDL's video, the shared OpenGL context and the font atlas.
    // Fails (with SDL's error) when no window or context can be made.
    Status start();

    // Waits for the next event or the repaint time given by the last
    // `end_frame`, then routes every pending event to its window.
    void begin_frame();

    // Draws one window this frame; creates it on first use. The options
    // may change between frames (title, size and level follow them).
    void window(const std::string& id, const WindowOptions& options, const std::function<void(WindowFrame&)>& draw);

    // Destroys the windows not asked for this frame. `repaint_after_ms`:
    // the longest wait before the next frame (0: at once).
    void end_frame(int repaint_after_ms);

    // True once the system asked the whole program to quit (SDL_QUIT).
    bool quit_requested() const;

    // Pixels read back from a window whose frame set `capture`; alpha as
    // rendered. Taken once.
    std::optional<RgbaImage> take_capture();

    // The window whose dialogs the windows with `dialog` set are.
    void set_main_window(const std::string& id);

    // Whether the window exists (it was drawn this frame or the last).
    bool has_window(const std::string& id) const;

    // The system's id of the window (SDL's window id), 0 when it does not exist.
    std::uint32_t system_window_id(const std::string& id) const;

    // Whether a window with `colour_key` has been cut to its drawing (where
    // the system has no colour key of its own: X11 with its shape extension).
    bool colour_key_shaped(const std::string& id) const;

    // How many frames of the window went to the screen (rendered, or left as
    // they were when unchanged): none while it is minimised, though its draw
    // callback runs on every frame.
    std::uint64_t frames_shown(const std::string& id) const;

    // Whether every window has put a frame on the screen (or is minimised).
    bool every_window_shown() const;

    // SDL's video driver ("x11", "windows", "offscreen", "dummy"...); empty before `start`.
    std::string video_driver() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// True while the shared OpenGL context exists (textures may be freed).
bool gl_context_alive();

// The clear colour every window starts from; the shell sets it once.
void set_background_colour(float red, float green, float blue, float alpha);
std::array<float, 4> window_background_colour();

} // namespace pingwick
