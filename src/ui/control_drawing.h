// Drawing pieces shared by the controls and the dialog frame (ImGui types;
// only _gui files include this).
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

#include "base/geometry.h"
#include "ui/theme.h"

namespace pingwick {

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

// A widget's background and border in `state`, grown by the state's expansion.
void paint_widget_box(ImDrawList& painter, const ImRect& bb, WidgetState state, bool button);

// A soft shadow under `bb` (a pop-up or menu): layered rectangles stand in
// for the blur, which ImGui does not draw.
void paint_shadow(ImDrawList& painter, const ImRect& bb, const Shadow& shadow, float rounding);

// A push button filling `bb`, its label (access marks removed) centred.
bool button_in(const ImRect& bb, ImGuiID id, std::string_view label, float label_size = theme::kBodyTextSize);

} // namespace pingwick
