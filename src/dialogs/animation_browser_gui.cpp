/*
 * Draws the Animation Browser for one frame from lists the caller has prepared, and returns the
 * button pressed. The two list boxes write their indices into BrowserState, and the library index
 * decides which descriptions the second list shows. A button is returned whether or not an
 * animation is selected, so the caller resolves the selection with browser_chosen_entry, which
 * gives none for a missing one.
 */
#include "dialogs/animation_browser.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"

namespace pingwick {

namespace {

constexpr Rgba STATUS_TEXT{60, 60, 60, 255};
constexpr float STATUS_TEXT_SIZE = 10.5f;

Rect u(float x, float y, float w, float h) { return unit_rect(x, y, w, h); }

// The status line: one line, clipped to its rectangle.
void status_line(const Rect& r, const std::string& text) {
    const ImRect bb = screen_rect(r);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    ImFont* font = font_for(FontFamily::Proportional, STATUS_TEXT_SIZE);
    const ImVec2 size = text_size(FontFamily::Proportional, STATUS_TEXT_SIZE, text);
    // Intersected with the window's own clip rectangle; a long text is cut at the right edge
    // instead of wrapping.
    painter.PushClipRect(bb.Min, bb.Max, true);
    painter.AddText(font, STATUS_TEXT_SIZE, ImVec2(bb.Min.x, std::floor(bb.Min.y + (bb.GetHeight() - size.y) / 2)),
                    packed(STATUS_TEXT), text.data(), text.data() + text.size());
    // The draw list is shared by the whole window, so a clip left in place would cut whatever is
    // drawn next.
    painter.PopClipRect();
}

} // namespace

BrowserButton animation_browser_ui(BrowserState& state, const std::vector<std::string>& library_names,
                                   const std::vector<std::vector<std::string>>& descriptions,
                                   const std::string& library_status) {
    BrowserButton button = BrowserButton::None;
    static_text_at(u(4, 4, 182, 8), "Choose from the installed animated reminders:");
    // Reset before the second list is drawn, so an index from the former library does not select a
    // row in the new one.
    if (list_box_at(u(4, 20, 58, 92), "blibs", library_names, state.library).clicked) state.animation.reset();
    static const std::vector<std::string> NO_ROWS;
    // No library, or an index past the descriptions, shows an empty list.
    const std::vector<std::string>& rows = state.library && *state.library < descriptions.size()
                                               ? descriptions[*state.library]
                                               : NO_ROWS;
    // Activating a row has already put its index in the state, so Test Now acts on that row. The
    // buttons below are tested later and would replace this result.
    if (list_box_at(u(65, 20, 190, 92), "banims", rows, state.animation).activated) button = BrowserButton::TestNow;
    static_text_at(u(5, 115, 50, 8), "Message Text:");
    text_edit_at(u(56, 113, 200, 12), state.text, BROWSER_TEXT_MAX_CHARS);
    if (push_button_at(u(4, 128, 58, 14), "&Close")) button = BrowserButton::Close;
    if (push_button_at(u(80, 128, 58, 14), "&New Reminder...")) button = BrowserButton::NewReminder;
    if (push_button_at(u(140, 128, 58, 14), "&Test Now...")) button = BrowserButton::TestNow;
    if (push_button_at(u(200, 128, 58, 14), "&Help...")) button = BrowserButton::Help;
    status_line(u(4, 144, 254, 9), library_status);
    return button;
}

} // namespace pingwick
