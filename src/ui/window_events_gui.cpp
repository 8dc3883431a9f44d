#include "ui/window_events.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace pingwick {

namespace {

std::optional<int> mouse_index(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

std::optional<PressKey> press_key(const SDL_Keysym& keysym) {
    switch (keysym.sym) {
    case SDLK_TAB: return (keysym.mod & KMOD_SHIFT) != 0 ? PressKey::BackTab : PressKey::Tab;
    case SDLK_UP: return PressKey::Up;
    case SDLK_DOWN: return PressKey::Down;
    case SDLK_ESCAPE: return PressKey::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return PressKey::Enter;
    case SDLK_SPACE: return PressKey::Space;
    case SDLK_F1: return PressKey::F1;
    default: return std::nullopt;
    }
}

// ImGui sees one mouse position and button state per frame: after a button
// event the rest of the batch waits, so a click counts where it happened and
// its press and release are seen in separate frames.
bool waits_for_next_frame(const HostedWindow& window, const SDL_Event& event) {
    const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                       event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    return mouse && window.mouse_button_seen;
}

void route_window_event(HostedWindow& window, const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: window.input.close_requested = true; return;
    case SDL_WINDOWEVENT_ENTER: window.mouse_inside = true; return;
    case SDL_WINDOWEVENT_LEAVE:
        window.mouse_inside = false;
        window.mouse_x = window.mouse_y = -FLT_MAX;
        return;
    default: break;
    }
    // Exposed, shown, resized, restored, focus...: draw it anew.
    window.needs_render = true;
    window.imgui_events.push_back(event);
}

void route_key_down(HostedWindow& window, const SDL_Event& event) {
    if (auto key = press_key(event.key.keysym)) window.input.key_presses.push_back(*key);
    window.pressed_keys.push_back(event.key.keysym.sym);
    window.imgui_events.push_back(event);
}

// ImGui only sees key states: a release in the batch of its press would
// cancel it unseen, so it waits for the next frame.
void route_key_up(HostedWindow& window, const SDL_Event& event) {
    if (std::find(window.pressed_keys.begin(), window.pressed_keys.end(), event.key.keysym.sym) !=
        window.pressed_keys.end()) {
        window.deferred.push_back(event);
    } else {
        window.imgui_events.push_back(event);
    }
}

void track_mouse(HostedWindow& window, Sint32 x, Sint32 y) {
    window.mouse_inside = true;
    window.mouse_x = static_cast<float>(x);
    window.mouse_y = static_cast<float>(y);
}

void route_mouse_down(HostedWindow& window, const SDL_MouseButtonEvent& button) {
    track_mouse(window, button.x, button.y);
    window.mouse_button_seen = true;
    if (window.unmanaged && SDL_GetKeyboardFocus() != window.sdl) platform::take_keyboard_focus(window.sdl);
    if (auto index = mouse_index(button.button)) {
        window.button_down[static_cast<std::size_t>(*index)] = true;
        window.pressed_this_frame[static_cast<std::size_t>(*index)] = true;
        window.input.clicks.push_back(
            {static_cast<MouseButton>(*index), button.clicks, window.mouse_x, window.mouse_y});
    }
}

void route_mouse_up(HostedWindow& window, const SDL_MouseButtonEvent& button) {
    window.mouse_button_seen = true;
    if (auto index = mouse_index(button.button)) window.button_down[static_cast<std::size_t>(*index)] = false;
}

} // namespace

Uint32 event_window_id(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
    }
}

bool is_own_exposure(const HostedWindow& window, const SDL_Event& event) {
    return window.applied.colour_key && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
}

void reset_frame_input(HostedWindow& window) {
    window.input = WindowInput{};
    window.pressed_this_frame = {};
    window.imgui_events.clear();
    window.pressed_keys.clear();
    window.mouse_button_seen = false;
}

void route_to_window(HostedWindow& window, const SDL_Event& event) {
    // Once one event waits, the rest of the batch waits behind it: a key
    // released and the text typed after it reach the window in that order.
    if (!window.deferred.empty() || waits_for_next_frame(window, event)) {
        window.deferred.push_back(event);
        return;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT: route_window_event(window, event); return;
    case SDL_KEYDOWN: route_key_down(window, event); return;
    case SDL_KEYUP: route_key_up(window, event); return;
    case SDL_MOUSEMOTION: track_mouse(window, event.motion.x, event.motion.y); return;
    case SDL_MOUSEBUTTONDOWN: route_mouse_down(window, event.button); return;
    case SDL_MOUSEBUTTONUP: route_mouse_up(window, event.button); return;
    default: window.imgui_events.push_back(event); return;
    }
}

} // namespace pingwick
