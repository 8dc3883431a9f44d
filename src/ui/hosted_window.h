// One native window of the window host and what its frames keep between
// them, shared by window_host_gui.cpp and the event routing of
// window_events_gui.cpp (SDL types; only _gui files include this).
#pragma once

#include <SDL.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/native_window.h"
#include "platform/unmanaged_window.h"
#include "ui/window_host.h"
#include "ui/window_input.h"

struct ImGuiContext;

namespace pingwick {

// The window's framebuffer in pixels (points times the display's scale).
struct DrawableSize {
    int width = 0;
    int height = 0;
};

struct HostedWindow {
    std::string id;
    SDL_Window* sdl = nullptr;
    Uint32 sdl_id = 0;
    ImGuiContext* imgui = nullptr;
    WindowOptions applied;
    WindowInput input;

    float mouse_x = -FLT_MAX;
    float mouse_y = -FLT_MAX;
    bool mouse_inside = false;
    std::array<bool, 3> button_down{};
    std::array<bool, 3> pressed_this_frame{};
    std::vector<SDL_Event> imgui_events;   // this frame's events for the ImGui backend
    std::vector<SDL_Event> deferred;       // events held back to the next frame
    std::vector<SDL_Keycode> pressed_keys; // keys that went down in this frame's batch
    bool mouse_button_seen = false;        // a button went down or up in this frame's batch

    bool used_this_frame = false;
    bool drawn = false;
    bool created_this_frame = true;

    // What was last put on the screen; a frame that would draw exactly the
    // same is not rendered again (alerts repaint every 30 ms, most of them
    // unchanged, and a software renderer pays for every pixel).
    std::optional<std::uint64_t> shown_signature;
    bool needs_render = true; // the system asked for the pixels again (exposed, resized, shown)

    // A colour-keyed window shaped to its drawing where the system has no key.
    platform::WindowShape shape;
    std::vector<std::uint8_t> key_pixels;
    platform::KeyboardFocus focus_before; // a pop-up's, given back when it closes
    bool unmanaged = false;               // no window manager gives it the focus on a click
    bool colour_key_shaped = false;
    std::uint64_t frames_shown = 0; // went to the screen: rendered, or unchanged and left as they were
    // A colour-keyed window has a context of its own, sharing the host's
    // objects: Mesa frees a window's buffers whenever the shared context
    // leaves it, and allocating and faulting them in again every frame cost
    // a moving pop-up a third of its time.
    SDL_GLContext gl = nullptr;
};

} // namespace pingwick
