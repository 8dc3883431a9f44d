/*
 * Paints the message alert's body and the text of the pop-up balloons. Each frame message_alert_ui
 * draws the clock, then the scrolling text, then the buttons, and reads the Enter key last;
 * whatever the user did ends up in the caller's slot. The balloon functions are separate:
 * popup_message_layout finds the centred place and popup_message_label sets the text there.
 */
#include "alerts/message_alert.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "alerts/snooze_menu.h"
#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

constexpr Rgba CLOCK_FACE{255, 255, 255, 255};
constexpr Rgba CLOCK_RING{0, 128, 64, 255};
constexpr Rgba CLOCK_HANDS{0, 0, 0, 255};
constexpr Rgba BALLOON_TEXT{0, 0, 0, 255};
constexpr int CLOCK_SEGMENTS = 48;
constexpr float POPUP_TEXT_SIZE = 13;

// The face goes first, so that the ring and the hands lie on top of it.
void paint_clock(ImDrawList& painter, ImVec2 origin, const ClockIcon& clock) {
    const ImVec2 c(origin.x + clock.centre.x, origin.y + clock.centre.y);
    painter.AddCircleFilled(c, clock.radius, packed(CLOCK_FACE), CLOCK_SEGMENTS);
    painter.AddCircle(c, clock.radius, packed(CLOCK_RING), CLOCK_SEGMENTS, clock.ring_width);
    // Screen y grows downwards, so subtracting makes the hand point up.
    painter.AddLine(c, ImVec2(c.x, c.y - clock.hour_hand), packed(CLOCK_HANDS), clock.hand_width);
    painter.AddLine(c, ImVec2(c.x + clock.minute_hand, c.y), packed(CLOCK_HANDS), clock.hand_width);
}

} // namespace

void message_scroll_area(std::string_view text) {
    // Zero on an axis lets ImGui measure the content itself, so the scroll range follows the text.
    ImGui::SetNextWindowContentSize(ImVec2(0, 0));
    ImGui::SetNextWindowSizeConstraints(ImVec2(64, 64), ImVec2(FLT_MAX, FLT_MAX));
    if (ImGui::BeginChild("##message-scroll", ImVec2(0, 0), false, ImGuiWindowFlags_NoSavedSettings)) {
        large_text_contents(text);
    }
    // ImGui needs EndChild even when BeginChild returned false, hence its place outside the test.
    ImGui::EndChild();
}

void popup_message_layout(std::string_view text) {
    // Centred both ways: measure the wrapped text first, then place it.
    const ImVec2 area = ImGui::GetContentRegionAvail();
    const ImVec2 size = text_size(FontFamily::Proportional, POPUP_TEXT_SIZE, text, std::max(1.0f, area.x));
    const ImVec2 start = ImGui::GetCursorPos();
    // A text of 100 x 20 in an area of 192 x 82 starts 46 points in and 31 down. Text larger than
    // the area gets no negative shift and starts at the top-left.
    ImGui::SetCursorPos(
        ImVec2(start.x + std::max(0.0f, (area.x - size.x) / 2), start.y + std::max(0.0f, (area.y - size.y) / 2)));
    popup_message_label(text);
}

void popup_message_label(std::string_view text) {
    ImGui::PushFont(font_for(FontFamily::Proportional, POPUP_TEXT_SIZE));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(BALLOON_TEXT.r / 255.0f, BALLOON_TEXT.g / 255.0f,
                                                BALLOON_TEXT.b / 255.0f, BALLOON_TEXT.a / 255.0f));
    // The cursor has moved right by half the spare width, so the rest is narrower than the area
    // measured but still holds the text: 146 points for the 100 above. The minimum of 1 keeps the
    // wrap width positive.
    const float wrap = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    wrapped_label(text, wrap);
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void message_alert_ui(float unit_x, float unit_y, std::string_view text, AlertActionSlot& slot, bool has_reminder) {
    const ImVec2 origin = control_origin();
    paint_clock(*ImGui::GetWindowDrawList(), origin, message_alert_clock(unit_x, unit_y));

    // The text scrolls in its own area; the window never grows.
    const Rect area = message_text_rect(unit_x, unit_y);
    // The cursor and the draw list work in screen coordinates, so the origin is added here and for
    // the clock; the buttons below take their rectangles without it.
    ImGui::SetCursorScreenPos(ImVec2(origin.x + area.x0, origin.y + area.y0));
    if (ImGui::BeginChild("##message", ImVec2(area.width(), area.height()), false,
                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground)) {
        message_scroll_area(text);
    }
    ImGui::EndChild();

    for (const AlertControl control : message_alert_controls(has_reminder)) {
        const Rect r = message_alert_rect(control, unit_x, unit_y);
        switch (control) {
        // The menu writes its choice into the slot itself, as only it knows the minutes.
        case AlertControl::Snooze: snooze_menu_at(r, slot); break;
        case AlertControl::Ok:
            if (push_button_at(r, message_alert_label(control))) slot = {message_alert_action(control), 0};
            break;
        default:
            if (push_button_at(r, message_alert_label(control), ALERT_SMALL_LABEL_SIZE)) {
                slot = {message_alert_action(control), 0};
            }
            break;
        }
    }

    // Has to stay after the loop, since the last write to the slot wins.
    if (was_pressed(current_window_input(), PressKey::Enter)) slot = {AlertAction::Close, 0};
}

} // namespace pingwick
