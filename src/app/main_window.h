// The main window's content: a light-yellow clock panel with an analog
// clock, the logo and the date; the version line; a column of five buttons.
// The layout, the hands and the button actions are plain functions here;
// main_window_gui.cpp only paints them.
//
// [SECTION] Layout
// [SECTION] Clock
// [SECTION] Buttons
// [SECTION] Drawing
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "base/local_time.h"
#include "base/geometry.h"

namespace pingwick {

struct WindowFrame;

//-----------------------------------------------------------------------------
// [SECTION] Layout
//-----------------------------------------------------------------------------

enum class MainButton : std::uint8_t { SetupReminders = 0, BrowseAnimation = 1, Preferences = 2, Help = 3, Done = 4 };

inline constexpr std::array<std::string_view, 5> MAIN_BUTTON_LABELS{"Setup Reminders...", "Browse Animation...",
                                                                    "Preferences...", "Help (F1)...", "Done"};

// Rectangles in points from the top-left of the area inside the 2-point margin.
struct MainWindowLayout {
    Rect panel;
    Rect version_line;
    std::array<Rect, 5> buttons; // in MainButton order
    Point clock_centre;
    float clock_radius = 0;
};

MainWindowLayout main_window_layout();

//-----------------------------------------------------------------------------
// [SECTION] Clock
//-----------------------------------------------------------------------------

// Angles in degrees, clockwise from twelve o'clock.
struct ClockHands {
    float hour = 0;
    float minute = 0;
    float second = 0; // whole seconds only
};

ClockHands clock_hands(const LocalDateTime& time);

// The point at `fraction` of the radius in the direction `degrees`.
Point dial_point(Point centre, float radius, float fraction, float degrees);

// "Mon Jan 05  09:07 PM"
std::string main_window_date_line(const LocalDateTime& time);

inline constexpr std::string_view VERSION_LINE = "Pingwick v1.01 \u2022 for Windows 10 and 11";
inline constexpr std::string_view LOGO_NAME = "Pingwick";
inline constexpr std::string_view LOGO_NUMERAL = "1";

//-----------------------------------------------------------------------------
// [SECTION] Buttons
//-----------------------------------------------------------------------------

// What a button (or F1 in the main window) does to the state. Done only
// minimises the window, which the caller does.
void apply_main_button(AppState& state, MainButton button);

//-----------------------------------------------------------------------------
// [SECTION] Drawing
//-----------------------------------------------------------------------------

// Inside the main window's callback: the silver frame with the clock panel,
// the version line and the five buttons, painted with ImGui; applies the
// buttons. F1 in this window opens the help.
void draw_main_window_content(AppState& state, WindowFrame& frame);

} // namespace pingwick
