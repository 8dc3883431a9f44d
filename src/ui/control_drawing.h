// Drawing pieces shared by the controls and the dialog frame (ImGui types;
// only _gui files include this).
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

#include "base/geometry.h"
#include "ui/theme.h"

namespace pingwick {

// A theme colour as ImGui's packed colour. Controls inside
// ImGui::BeginDisabled fade with the style's alpha, as ImGui's own widgets
// do: a disabled control looks greyed, not only inert.
ImU32 colour(Rgba c);

// The top-left of the current window's content area: where control
// rectangles are measured from.
ImVec2 control_origin();

// A control rectangle in the current window's screen coordinates.
ImRect screen_rect(const Rect& r);

// Enter or Space pressed this frame while the item `id` has the keyboard
// focus: reached by keyboard navigation or by a click on it.
bool keyboard_activated(ImGuiID id);

// Call after the item's ButtonBehavior: remembers a click's focus.
void note_mouse_focus(ImGuiID id);

// A control's press: a click (ImGui's button behaviour) or keyboard
// activation of the focus the user gave it.
struct Press {
    bool pressed = false;
    bool hovered = false;
    bool held = false;
};
Press press_behavior(const ImRect& bb, ImGuiID id);

// A widget's background and border in `state`, grown by the state's expansion.
void paint_widget_box(ImDrawList& painter, const ImRect& bb, WidgetState state, bool button);

// A soft shadow under `bb` (a pop-up or menu): layered rectangles stand in
// for the blur, which ImGui does not draw.
void paint_shadow(ImDrawList& painter, const ImRect& bb, const Shadow& shadow, float rounding);

// A text in the proportional font at `size` points; wrapped at `wrap_width`
// when it is above 0.
void draw_label(ImDrawList& painter, ImVec2 pos, std::string_view text, Rgba text_colour, float size,
                float wrap_width = 0);

// A push button filling `bb`, its label (access marks removed) centred.
bool button_in(const ImRect& bb, ImGuiID id, std::string_view label, float label_size = theme::kBodyTextSize);

} // namespace pingwick
