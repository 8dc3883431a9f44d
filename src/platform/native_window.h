// Window calls SDL lacks: which title-bar buttons a window has, its level
// (always on top, always at the bottom), showing without activation, the
// colour key of pop-ups over the desktop, and the system's font files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/colour_key_shape.h"

struct SDL_Window;

namespace pingwick::platform {

enum class NativeLevel : std::uint8_t { Normal = 0, AlwaysOnTop = 1, AlwaysAtBottom = 2 };

// Call before the window is first shown; harmless on systems without the notion.
void set_title_buttons(SDL_Window* window, bool minimise, bool maximise);
void set_window_level(SDL_Window* window, NativeLevel level);
void prepare_show_without_activation(SDL_Window* window);
void set_magenta_colour_key(SDL_Window* window);
// Before the window is first shown: a dialog that belongs to `owner` (none:
// to no window), which the system neither minimises nor maximises on its
// own: on X11 the dialog window type and WM_TRANSIENT_FOR, on Windows the
// owner window.
void mark_as_dialog(SDL_Window* window, SDL_Window* owner);

// The system's handle of the window for owning a file dialog: the HWND on
// Windows, the X11 window id on Linux; 0 when there is none.
std::uintptr_t native_window_handle(SDL_Window* window);

// Where the system can shape windows (X11 with its shape extension, which has
// no colour key; Windows, whose colour key an OpenGL window may not get), a
// colour-keyed window's shape follows its drawing: the toolkit hands every
// rendered frame to `shape_to_drawing`.
bool colour_key_by_shape(SDL_Window* window);

// The last shape set, so that an unchanged drawing costs no request.
struct WindowShape {
    std::vector<ShapeRect> rects;
    bool set = false;
};

// Cuts the window's visible and input shape to its pixels that are not
// magenta (`rgba` as OpenGL reads it, rows from the bottom). True once set.
bool shape_to_drawing(SDL_Window* window, std::span<const std::uint8_t> rgba, int width, int height,
                      WindowShape& shape);

struct FontFiles {
    std::string proportional; // first existing candidate, empty when none
    std::string monospace;
};

FontFiles system_font_files();

// Why no window could be shown when video started only on an invisible
// driver that nobody asked for: the display that did not open, by name.
std::string unopened_display_text();

// Settings of the system's graphics stack that must be in place before video
// starts. Leaves alone whatever the user has set.
void prepare_video();

} // namespace pingwick::platform
