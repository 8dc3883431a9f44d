// One native window's input of one frame, collected from the system's events
// between two frames. ImGui 1.86 keeps only the current key state, so a press
// and release between two frames would be lost; these lists keep every press.
#pragma once

#include <cstdint>
#include <vector>

namespace pingwick {

// BackTab: Tab with Shift held.
enum class PressKey : std::uint8_t { Escape = 0, Enter = 1, Space = 2, F1 = 3, Tab = 4, BackTab = 5, Up = 6, Down = 7 };

enum class MouseButton : std::uint8_t { Primary = 0, Secondary = 1, Middle = 2 };

struct Click {
    MouseButton button = MouseButton::Primary;
    int count = 1; // 2 for a double click, as the system counts it
    float x = 0;   // in points from the window's inner top-left
    float y = 0;
};

struct WindowInput {
    std::vector<PressKey> key_presses; // presses and auto-repeats, never releases
    std::vector<Click> clicks;
    bool close_requested = false;
    bool has_focus = false; // the window has the keyboard input
};

// Whether `key` was pressed at least once this frame.
bool was_pressed(const WindowInput& input, PressKey key);

// A close request, or at least one Escape press, this frame.
bool dismissed_by(const WindowInput& input);

// The input of the window being drawn (empty outside a window), for the
// controls' keyboard activation and double clicks. Per thread.
const WindowInput& current_window_input();

// Makes `input` the current window's input for the scope.
class CurrentWindowInput {
public:
    explicit CurrentWindowInput(const WindowInput& input);
    ~CurrentWindowInput();
    CurrentWindowInput(const CurrentWindowInput&) = delete;
    CurrentWindowInput& operator=(const CurrentWindowInput&) = delete;

private:
    const WindowInput* previous_;
};

} // namespace pingwick
