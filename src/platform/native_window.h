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

// Where the system has no colour key but can shape windows (X11 with its
// shape extension), a colour-keyed window's shape follows its drawing: the
// toolkit hands every rendered frame to `shape_to_drawing`.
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

// Settings of the system's graphics stack that must be in place before video
// starts. Leaves alone whatever the user has set.
void prepare_video();

} // namespace pingwick::platform
