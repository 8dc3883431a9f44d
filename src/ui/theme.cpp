/*
 * Reduces a control's interaction flags to one state, whose row in a constant table gives its
 * look. The cursor's blink follows from the elapsed time alone, so no timer is kept.
 */
#include "ui/theme.h"

#include <array>
#include <cmath>

namespace pingwick {

namespace {

constexpr Rgba grey(std::uint8_t v) { return {v, v, v, 255}; }

// The rows stand in the order of `WidgetState`'s values, which index them.
const std::array<WidgetLook, 5> LOOKS = {{
    // fill, button fill, border, foreground, corner radius, expansion
    {grey(248), grey(248), {1, grey(128)}, {1, theme::BLACK}, 2, 0},    // non-interactive
    {theme::WHITE, grey(212), {1, grey(64)}, {1, theme::BLACK}, 1, 0},  // at rest
    {grey(220), grey(224), {1, theme::BLACK}, {1, theme::BLACK}, 1, 1}, // hovered
    {grey(165), grey(160), {1, theme::BLACK}, {1, theme::BLACK}, 1, 1}, // pressed
    {grey(220), grey(220), {1, grey(160)}, {1, theme::BLACK}, 1, 0},    // open
}};

} // namespace

const WidgetLook& widget_look(WidgetState state) {
    const auto index = static_cast<std::size_t>(state);
    // A value outside the table gets the at-rest row.
    return LOOKS[index < LOOKS.size() ? index : 1];
}

// Never gives `NonInteractive`; callers name that state themselves.
WidgetState widget_state(bool hovered, bool held, bool open) {
    if (held) return WidgetState::Pressed;
    if (open) return WidgetState::Open;
    if (hovered) return WidgetState::Hovered;
    return WidgetState::AtRest;
}

bool text_cursor_visible(float seconds) {
    if (!(seconds > 0)) return true; // also NaN: show rather than hide
    const float period = theme::CURSOR_BLINK_ON + theme::CURSOR_BLINK_OFF;
    // At 1.2 s the remainder is 0.2, so it shows; at 0.7 s it is hidden.
    return std::fmod(seconds, period) < theme::CURSOR_BLINK_ON;
}

} // namespace pingwick
