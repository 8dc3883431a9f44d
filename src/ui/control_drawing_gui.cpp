#include "ui/control_drawing.h"

#include <cmath>
#include <string>

#include "ui/fonts.h"
#include "ui/text_limits.h"
#include "ui/theme.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

const ImGuiID kMouseFocusKey = ImHashStr("##mouse-focus");

} // namespace

ImU32 colour(Rgba c) {
    c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * ImGui::GetStyle().Alpha + 0.5f);
    return packed(c);
}

ImVec2 control_origin() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    return window->ContentRegionRect.Min;
}

ImRect screen_rect(const Rect& r) {
    const ImVec2 origin = control_origin();
    return {ImVec2(origin.x + r.x0, origin.y + r.y0), ImVec2(origin.x + r.x1, origin.y + r.y1)};
}

bool keyboard_activated(ImGuiID id) {
    ImGuiContext& g = *GImGui;
    if (g.CurrentItemFlags & ImGuiItemFlags_Disabled) return false;
    if (g.NavId != id || g.NavWindow != ImGui::GetCurrentWindow() || g.ActiveId != 0) return false;
    // ImGui also puts its (invisible) navigation focus on a new window's
    // first item; only focus the user gave, by keyboard or by a click, counts.
    const bool by_click = static_cast<ImGuiID>(ImGui::GetStateStorage()->GetInt(kMouseFocusKey, 0)) == id;
    if (g.NavDisableHighlight && !by_click) return false;
    const WindowInput& input = current_window_input();
    return was_pressed(input, PressKey::Enter) || was_pressed(input, PressKey::Space);
}

void note_mouse_focus(ImGuiID id) {
    ImGuiContext& g = *GImGui;
    if (g.ActiveId == id && g.ActiveIdSource == ImGuiInputSource_Mouse) {
        ImGui::GetStateStorage()->SetInt(kMouseFocusKey, static_cast<int>(id));
    }
}

Press press_behavior(const ImRect& bb, ImGuiID id) {
    Press press;
    press.pressed = ImGui::ButtonBehavior(bb, id, &press.hovered, &press.held);
    note_mouse_focus(id);
    press.pressed = keyboard_activated(id) || press.pressed;
    return press;
}

void paint_widget_box(ImDrawList& painter, const ImRect& bb, WidgetState state, bool button) {
    const WidgetLook& look = widget_look(state);
    const ImRect shape(ImVec2(bb.Min.x - look.expansion, bb.Min.y - look.expansion),
                       ImVec2(bb.Max.x + look.expansion, bb.Max.y + look.expansion));
    painter.AddRectFilled(shape.Min, shape.Max, colour(button ? look.button_fill : look.fill), look.corner_radius);
    painter.AddRect(shape.Min, shape.Max, colour(look.border.colour), look.corner_radius, 0, look.border.width);
}

void paint_shadow(ImDrawList& painter, const ImRect& bb, const Shadow& shadow, float rounding) {
    constexpr int kLayers = 4;
    const ImVec2 min(bb.Min.x + shadow.offset.x - shadow.spread, bb.Min.y + shadow.offset.y - shadow.spread);
    const ImVec2 max(bb.Max.x + shadow.offset.x + shadow.spread, bb.Max.y + shadow.offset.y + shadow.spread);
    Rgba layer = shadow.colour;
    layer.a = static_cast<std::uint8_t>(shadow.colour.a / kLayers);
    painter.PushClipRectFullScreen();
    for (int i = kLayers; i >= 1; --i) {
        const float grow = shadow.blur / 2 * static_cast<float>(i) / kLayers;
        painter.AddRectFilled(ImVec2(min.x - grow, min.y - grow), ImVec2(max.x + grow, max.y + grow), colour(layer),
                              rounding + grow);
    }
    painter.PopClipRect();
}

void draw_label(ImDrawList& painter, ImVec2 pos, std::string_view text, Rgba text_colour, float size,
                float wrap_width) {
    if (text.empty()) return; // ImGui would measure a null end as a C string
    ImFont* font = font_for(FontFamily::Proportional, size);
    painter.AddText(font, size, pos, colour(text_colour), text.data(), text.data() + text.size(), wrap_width);
}

bool button_in(const ImRect& bb, ImGuiID id, std::string_view label, float label_size) {
    // The layout takes the button where it stands, not from wherever the
    // cursor was: a scroll area holding fixed buttons gains no extra height.
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::ItemSize(bb);
    if (!ImGui::ItemAdd(bb, id)) return false;
    const auto [pressed, hovered, held] = press_behavior(bb, id);
    const WidgetState state = widget_state(hovered, held);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    paint_widget_box(painter, bb, state, true);
    const std::string text = strip_access_marks(label);
    const ImVec2 size = text_size(FontFamily::Proportional, label_size, text);
    const ImVec2 pos(std::floor(bb.Min.x + (bb.GetWidth() - size.x) / 2),
                     std::floor(bb.Min.y + (bb.GetHeight() - size.y) / 2));
    draw_label(painter, pos, text, widget_look(state).foreground.colour, label_size);
    ImGui::RenderNavHighlight(bb, id);
    return pressed;
}

} // namespace pingwick
