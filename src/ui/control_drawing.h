// Drawing pieces shared by the controls and the dialog frame (ImGui types;
// only _gui files include this).
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <optional>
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

// The keyboard focus of the window's controls (see focus_ring.h): the
// dialog frame opens a ring around its content, and each control that can
// take the focus joins it. Tab and Shift+Tab at the ring's start move
// ImGui's navigation focus, so a click and a Tab give the same focus.
void begin_focus_ring();
void end_focus_ring();

// A control joins the open ring (outside one it only asks): whether it has
// the keyboard focus with the focus shown, as its focus mark should.
bool focus_stop(ImGuiID id);

// A field that edits while it has the focus (text, number): call before the
// item; a Tab that reaches it starts editing, as a click does.
void input_focus_stop(ImGuiID id);

// The classic focus mark: a dotted rectangle along the edge of `bb`.
void paint_focus_mark(ImDrawList& painter, const ImRect& bb);
// Where a button's mark goes: a few points inside its edge.
ImRect focus_mark_inside(const ImRect& bb);

// Called inside a list's child window, whose id in its parent is `list_id`:
// whether the list has the keyboard focus (given by a Tab or a click on a row).
bool focused_list(ImGuiID list_id);
// Whether the list's focus mark shows.
bool list_focus_shown(ImGuiID list_id);

// The keys of a list in its own child window, called inside it before its
// rows: the list joins the ring (by its id in the parent, the child's
// ChildId), and while it has the focus the arrows move `selection` over
// `rows` rows `row_step` points apart, scrolled into view. True when the
// selection moved.
bool list_keys(std::optional<std::size_t>& selection, std::size_t rows, float row_step, float visible_height);

// A control's press: a click (ImGui's button behaviour) or keyboard
// activation of the focus the user gave it.
struct Press {
    bool pressed = false;
    bool hovered = false;
    bool held = false;
};
Press press_behavior(const ImRect& bb, ImGuiID id);

// `bb` moved to whole pixels. ImGui draws a 1-point outline half a point
// inside its rectangle: only whole coordinates give one crisp row of pixels
// rather than two at half strength.
ImRect on_pixel_grid(const ImRect& bb);

// A 1-point horizontal line from x0 to x1 filling the row of pixels that
// holds y.
void paint_horizontal_line(ImDrawList& painter, float x0, float x1, float y, Rgba line_colour);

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
bool button_in(const ImRect& bb, ImGuiID id, std::string_view label, float label_size = theme::BODY_TEXT_SIZE);

} // namespace pingwick
