// The message alert: a small clock, the message in a scrolling area, "OK",
// and for a stored reminder the Snooze menu and the buttons that delete or
// edit it; "Play Again" repeats the sound. The body draws inside the
// message-alert window's silver frame and writes what the user did into the
// alert's action slot. Also the message pieces the pop-up balloons use.
//
// [SECTION] Layout
// [SECTION] Drawing
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "alerts/alert.h"
#include "base/geometry.h"

namespace pingwick {

// [SECTION] Layout

// The message alert's dialog units, in points.
inline constexpr float ALERT_UNIT_X = 1.75f;
inline constexpr float ALERT_UNIT_Y = 2.0f;

// The message-alert window's inner size in points.
inline constexpr float MESSAGE_ALERT_WIDTH = 300.25f;
inline constexpr float MESSAGE_ALERT_HEIGHT = 162.0f;

// The reminder buttons' labels are set smaller than the theme's.
inline constexpr float ALERT_SMALL_LABEL_SIZE = 11.0f;

enum class AlertControl : std::uint8_t { Ok = 0, Snooze = 1, Delete = 2, Edit = 3, PlayAgain = 4 };

// The controls in drawing order: "OK", then for a stored reminder the Snooze
// menu, "Delete Reminder" and "Edit Reminder", then "Play Again".
std::vector<AlertControl> message_alert_controls(bool has_reminder);

// A rectangle in alert dialog units, in points from the content's top-left.
Rect alert_units_rect(float x, float y, float w, float h, float unit_x = ALERT_UNIT_X, float unit_y = ALERT_UNIT_Y);

// Where a control stands, in points from the content's top-left.
Rect message_alert_rect(AlertControl control, float unit_x = ALERT_UNIT_X, float unit_y = ALERT_UNIT_Y);

// "OK", "Snooze", "Delete Reminder", "Edit Reminder", "Play Again".
std::string_view message_alert_label(AlertControl control);

// The action a click on the control writes; Snooze's comes from its menu.
AlertAction message_alert_action(AlertControl control);

// The message text area and the clock icon.
Rect message_text_rect(float unit_x = ALERT_UNIT_X, float unit_y = ALERT_UNIT_Y);
struct ClockIcon {
    Point centre;
    float radius = 13;
    float ring_width = 2;
    float hand_width = 2;
    float hour_hand = 0.7f * 13;   // straight up
    float minute_hand = 0.5f * 13; // to the right: three o'clock
};
ClockIcon message_alert_clock(float unit_x = ALERT_UNIT_X, float unit_y = ALERT_UNIT_Y);

// [SECTION] Drawing

// The body, each frame, in the current window's content area. Enter pressed
// in this window writes Close, over any click of the same frame; Escape does
// nothing here.
void message_alert_ui(float unit_x, float unit_y, std::string_view text, AlertActionSlot& slot, bool has_reminder);

// The message in a vertical scroll area filling the current child area, at 15 points.
void message_scroll_area(std::string_view text);

// The pop-up balloons' text: a centred top-down layout holding the label.
void popup_message_layout(std::string_view text);
// The text at 13 points in black, wrapping as the layout allows.
void popup_message_label(std::string_view text);

} // namespace pingwick
