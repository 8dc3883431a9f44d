/*
 * Paints the main window's content anew on each call and turns presses into state changes.
 * draw_main_window_content takes one origin, one layout and one time reading, hands them to the
 * two paint helpers, then runs the buttons and the F1 key. Layout coordinates are relative, so the
 * helpers add the origin before they draw. Everything lies between begin_frame_area and
 * end_frame_area, and the panel's clip rectangle has to be popped before the version line is
 * painted.
 */
#include "app/main_window.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "app/app_state.h"
#include "platform/clock.h"
#include "ui/controls.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/window_host.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

constexpr Rgba PANEL_FILL{255, 255, 160, 255};
constexpr Rgba PANEL_OUTLINE{128, 128, 128, 255};
constexpr Rgba FACE_FILL{255, 255, 255, 255};
constexpr Rgba RIM{0, 128, 64, 255};
constexpr Rgba TICKS{200, 0, 160, 255};
constexpr Rgba HANDS{0, 0, 0, 255};
constexpr Rgba SECOND_HAND{200, 0, 0, 255};
constexpr Rgba DATE_TEXT{70, 70, 70, 255};

// One fixed count puts the dial's fill and its rim on the same polygon, so no gap shows between
// them.
constexpr int CIRCLE_SEGMENTS = 64;

ImVec2 at(ImVec2 origin, Point p) { return {origin.x + p.x, origin.y + p.y}; }

// Whole pixels keep the baked glyphs crisp.
float snapped(float v) { return std::floor(v + 0.5f); }

ImVec2 snapped(ImVec2 p) { return {snapped(p.x), snapped(p.y)}; }

// One line with its left edge at x, centred vertically on y.
void text_left_centred(ImDrawList& painter, float size, ImVec2 anchor, Rgba colour, std::string_view text) {
    // The same family and size must go to font_for and text_size, or the measured height would not
    // match the drawn line.
    ImFont* font = font_for(FontFamily::Proportional, size);
    const ImVec2 extent = text_size(FontFamily::Proportional, size, text);
    const ImVec2 pos(snapped(anchor.x), snapped(anchor.y - extent.y / 2));
    // The end pointer is passed because a string_view need not end in a zero byte.
    painter.AddText(font, size, pos, packed(colour), text.data(), text.data() + text.size());
}

void paint_clock_panel(ImDrawList& painter, ImVec2 origin, const MainWindowLayout& layout, const LocalDateTime& now) {
    const Rect& p = layout.panel;
    // The outline on whole pixels stays one sharp line instead of two faint ones.
    const ImVec2 min = snapped(at(origin, {p.x0, p.y0}));
    const ImVec2 max = snapped(at(origin, {p.x1, p.y1}));
    // Text too wide for the panel is cut at its edge instead of running under the buttons.
    painter.PushClipRect(min, max, true);
    painter.AddRectFilled(min, max, packed(PANEL_FILL));
    painter.AddRect(min, max, packed(PANEL_OUTLINE), 0.0f, 0, 1.0f);

    const ImVec2 c = at(origin, layout.clock_centre);
    const float r = layout.clock_radius;
    painter.AddCircleFilled(c, r, packed(FACE_FILL), CIRCLE_SEGMENTS);
    painter.AddCircle(c, r, packed(RIM), CIRCLE_SEGMENTS, 3.0f);

    // Twelve marks 30 degrees apart, each from 0.8 to 0.92 of the radius; i = 3 gives 90 degrees,
    // three o'clock.
    for (int i = 0; i < 12; ++i) {
        const float degrees = static_cast<float>(i) * 30.0f;
        painter.AddLine(at(origin, dial_point(layout.clock_centre, r, 0.8f, degrees)),
                        at(origin, dial_point(layout.clock_centre, r, 0.92f, degrees)), packed(TICKS), 2.0f);
    }

    const ClockHands hands = clock_hands(now);
    auto hand = [&](float degrees, float length, Rgba colour, float width) {
        painter.AddLine(c, at(origin, dial_point(layout.clock_centre, r, length, degrees)), packed(colour), width);
    };
    // Drawn from hour to second so the thin red hand lies on top; the hub comes last and hides
    // where the three meet.
    hand(hands.hour, 0.5f, HANDS, 3.0f);
    hand(hands.minute, 0.75f, HANDS, 2.0f);
    hand(hands.second, 0.82f, SECOND_HAND, 1.0f);
    painter.AddCircleFilled(c, 2.5f, packed(HANDS), 16);

    const float h = p.height();
    // c already contains the origin, so positions built from right_of_dial must not go through
    // at() again.
    const float right_of_dial = c.x + r;
    text_left_centred(painter, 21.0f, {right_of_dial + 10, min.y + 0.3f * h}, RIM, LOGO_NAME);
    text_left_centred(painter, 30.0f, {right_of_dial + 12, min.y + 0.62f * h}, TICKS, LOGO_NUMERAL);
    text_left_centred(painter, 10.0f, {right_of_dial + 12, max.y - 9}, DATE_TEXT, main_window_date_line(now));
    painter.PopClipRect();
}

void paint_version_line(ImDrawList& painter, ImVec2 origin, const Rect& r) {
    constexpr float VERSION_FONT_SIZE = 11.0f;
    ImFont* font = font_for(FontFamily::Proportional, VERSION_FONT_SIZE);
    const ImVec2 extent = text_size(FontFamily::Proportional, VERSION_FONT_SIZE, VERSION_LINE);
    // Half the leftover space goes on each side: a text 100 points wide in a width of 160 starts
    // 30 points in.
    const ImVec2 pos(snapped(origin.x + r.x0 + (r.width() - extent.x) / 2),
                     snapped(origin.y + r.y0 + (r.height() - extent.y) / 2));
    painter.AddText(font, VERSION_FONT_SIZE, pos, packed(Rgba{0, 0, 0, 255}), VERSION_LINE.data(),
                    VERSION_LINE.data() + VERSION_LINE.size());
}

} // namespace

void draw_main_window_content(AppState& state, WindowFrame& frame) {
    begin_frame_area();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const MainWindowLayout layout = main_window_layout();
    // Read once, so the hands and the date line show the same moment.
    const LocalDateTime now = platform::local_now();

    paint_clock_panel(painter, origin, layout, now);
    paint_version_line(painter, origin, layout.version_line);

    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        // A press does not end the loop: the call also draws the button, so the remaining ones
        // must still get theirs.
        if (!push_button_at(layout.buttons[i], MAIN_BUTTON_LABELS[i])) continue;
        // The cast relies on the rectangles, the labels and MainButton sharing one order: i = 4 is
        // Done.
        const auto button = static_cast<MainButton>(i);
        if (button == MainButton::Done) frame.minimise = true;
        else apply_main_button(state, button);
    }
    // Only the main window's own F1 opens the help; a dialog's F1 stays there.
    if (frame.input.has_focus && was_pressed(frame.input, PressKey::F1)) apply_main_button(state, MainButton::Help);
    end_frame_area();
}

} // namespace pingwick
