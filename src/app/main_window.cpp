/*
 * Computes the main window's geometry, clock angles and date text and applies its buttons, without
 * drawing anything. The painter asks for the layout and the hands and turns the hands into end
 * points with dial_point. Button actions change nothing but AppState::dialogs, so a press only
 * requests a dialog.
 */
#include "app/main_window.h"

#include <cmath>
#include <numbers>

#include "ui/dialog_units.h"

namespace pingwick {

MainWindowLayout main_window_layout() {
    MainWindowLayout layout;
    layout.panel = unit_rect(2, 2, 156, 78);
    layout.version_line = unit_rect(0, 82, 160, 10);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        // Tops step by 18 units at a height of 16, so 2 units stay free between buttons: 4, 22,
        // 40, 58, 76.
        layout.buttons[i] = unit_rect(161, 4 + 18 * static_cast<float>(i), 70, 16);
    }
    const float h = layout.panel.height();
    layout.clock_radius = 0.38f * h;
    // Adding the radius to the 8 keeps the dial's left edge 8 points inside the panel whatever its
    // size.
    layout.clock_centre = {layout.panel.x0 + 8 + layout.clock_radius, (layout.panel.y0 + layout.panel.y1) / 2};
    return layout;
}

ClockHands clock_hands(const LocalDateTime& time) {
    const int s = time.hour * 3600 + time.minute * 60 + time.second;
    const int seconds = s % 60;
    const int minutes = (s / 60) % 60;
    const int hours = (s / 3600) % 12;
    const float sec = static_cast<float>(seconds);
    const float min = static_cast<float>(minutes);
    ClockHands hands;
    // At 15:30:00 hours is 3 and min is 30, so this is 3.5 / 12 * 360 = 105 degrees: the hand
    // creeps between the hour marks instead of jumping.
    hands.hour = ((static_cast<float>(hours) + (min + sec / 60.0f) / 60.0f) / 12.0f) * 360.0f;
    hands.minute = ((min + sec / 60.0f) / 60.0f) * 360.0f;
    hands.second = (sec / 60.0f) * 360.0f;
    return hands;
}

Point dial_point(Point centre, float radius, float fraction, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // y grows downwards, so twelve o'clock is (0, -1).
    return {centre.x + fraction * radius * std::sin(radians), centre.y - fraction * radius * std::cos(radians)};
}

std::string main_window_date_line(const LocalDateTime& time) { return format_local_time("%a %b %d  %I:%M %p", time); }

void apply_main_button(AppState& state, MainButton button) {
    switch (button) {
    case MainButton::SetupReminders: state.dialogs.list_open = true; return;
    // A fresh state replaces whatever an open browser held.
    case MainButton::BrowseAnimation: state.dialogs.browser = BrowserState{}; return;
    case MainButton::Preferences: state.dialogs.prefs_dialog = prefs_dialog_from_settings(state.settings); return;
    case MainButton::Help: state.dialogs.help_text = HelpTopic::General; return;
    case MainButton::Done: return;
    }
}

} // namespace pingwick
