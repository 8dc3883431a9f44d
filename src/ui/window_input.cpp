#include "ui/window_input.h"

#include <algorithm>

namespace pingwick {

bool was_pressed(const WindowInput& input, PressKey key) {
    return std::find(input.key_presses.begin(), input.key_presses.end(), key) != input.key_presses.end();
}

bool dismissed_by(const WindowInput& input) {
    return input.close_requested || was_pressed(input, PressKey::Escape);
}

bool has_double_click(const WindowInput& input) {
    return std::any_of(input.clicks.begin(), input.clicks.end(), [](const Click& click) {
        return click.button == MouseButton::Primary && click.count >= 2;
    });
}

} // namespace pingwick
