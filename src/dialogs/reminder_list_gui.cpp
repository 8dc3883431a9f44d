/*
 * Draws the body of the reminder list anew each frame: two captions, a bordered scrolling box of
 * rows and a column of buttons. reminder_list_ui passes one button code by reference through
 * reminder_list_scroll to reminder_rows_ui, so a double click on a row and a press of a button end
 * in the same return value. The selection is the caller's optional index and is changed in place.
 * What must last between frames, the scroll position and the mode last drawn, stays in the scroll
 * child's ImGui state.
 */
#include "dialogs/reminder_list.h"

#include <imgui.h>

#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/shape_geometry.h"
#include "ui/theme.h"

namespace pingwick {

namespace {

// The Dummy advances the layout by the separator's height, so the position is read before it and
// the line lands in the middle of the space it took.
void details_separator() {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(width, DETAILS_SEPARATOR_HEIGHT));
    paint_horizontal_line(*ImGui::GetWindowDrawList(), pos.x, pos.x + width, pos.y + DETAILS_SEPARATOR_HEIGHT / 2,
                          widget_look(WidgetState::NonInteractive).border.colour);
}

} // namespace

void reminder_rows_ui(const ReminderListView& view, std::optional<std::size_t>& selection, ListButton& code) {
    const float row_height = view.details ? DETAILS_ROW_HEIGHT : ROW_HEIGHT;
    const float step = reminder_row_step(view.details);
    const bool mark = list_focus_shown(ImGui::GetCurrentWindow()->ChildId);
    ImGuiListClipper clipper;
    // The clipper finds rows by multiplication, so each row, with its separator in details mode,
    // has to advance the cursor by exactly one step.
    clipper.Begin(static_cast<int>(view.reminders.size()), step);
    while (clipper.Step()) {
        for (int n = clipper.DisplayStart; n < clipper.DisplayEnd; ++n) {
            const auto i = static_cast<std::size_t>(n);
            const Reminder& r = view.reminders[i];
            const std::string row = reminder_row_text(r);
            const std::string text = view.details ? reminder_details_text(r, row, view.today) : row;
            const RowResponse response = list_row(text, reminder_row_colour(r, view.color_highlights), selection == i,
                                                  row_height);
            // With no selection the mark falls on row 0. The item rectangle is that of the last
            // item submitted, so this has to come before the separator.
            if (mark && i == selection.value_or(0)) {
                paint_focus_mark(*ImGui::GetWindowDrawList(), ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
            }
            if (response.clicked) selection = i;
            if (response.double_clicked) {
                selection = i;
                code = ListButton::Edit;
            }
            if (view.details) details_separator();
        }
    }
    clipper.End();
}

void reminder_list_scroll(const Rect& box, const ReminderListView& view, std::optional<std::size_t>& selection,
                          ListButton& code) {
    const ImRect bb = screen_rect(box);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(bb.Min, bb.Max, packed(theme::WHITE));
    painter.AddRect(bb.Min, bb.Max, packed(theme::LIST_BORDER), 0, 0, 1);
    ImGui::SetCursorScreenPos(ImVec2(bb.Min.x + LIST_BOX_INSET, bb.Min.y + LIST_BOX_INSET));
    // Item spacing would add to the row step and put the clipper out. Window padding is read by
    // BeginChild, so both are pushed before it.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // ImGui takes a child size of zero or less as a request to fill the remaining space, hence the
    // floor of 1.
    const ImVec2 size(std::max(1.0f, bb.GetWidth() - 2 * LIST_BOX_INSET),
                      std::max(1.0f, bb.GetHeight() - 2 * LIST_BOX_INSET));
    // One identity whatever the mode, so the place in the list outlives a
    // switch: the row at the top stays there, whatever the rows' heights.
    if (ImGui::BeginChild("##reminder-rows", size, false, ImGuiWindowFlags_NoSavedSettings)) {
        ImGuiStorage& storage = *ImGui::GetStateStorage();
        const ImGuiID mode_key = ImGui::GetID("##details-mode");
        const int mode = view.details ? 2 : 1;
        // A stored 0 means no mode was seen yet, which is why the modes count from 1; the first
        // frame leaves the scroll alone. Going from summary to details, seen is 1, so the old step
        // is the summary one.
        if (const int seen = storage.GetInt(mode_key, 0); seen != 0 && seen != mode) {
            ImGui::SetScrollY(scroll_keeping_top_row(ImGui::GetScrollY(), reminder_row_step(seen == 2),
                                                     reminder_row_step(view.details)));
        }
        storage.SetInt(mode_key, mode);
        // The keys come before the rows, so a selection they change is drawn in this same frame.
        list_keys(selection, view.reminders.size(), reminder_row_step(view.details), size.y);
        reminder_rows_ui(view, selection, code);
    }
    // ImGui wants EndChild called whatever BeginChild returned.
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
}

ListButton reminder_list_ui(const ReminderListView& view, std::optional<std::size_t>& selection) {
    ListButton code = ListButton::None;
    static_text_at(unit_rect(9, 0, 58, 8), "Reminder Name");
    static_text_at(unit_rect(100, 0, 40, 8), "Action");
    // The box ends at unit 198 in details mode and at 139 otherwise; the buttons keep their
    // places.
    reminder_list_scroll(unit_rect(2, 10, 251, view.details ? 188 : 129), view, selection, code);

    // An unpressed button leaves the code alone, so the Edit of a double click survives the calls
    // below.
    auto button = [&](float y, std::string_view label, ListButton pressed) {
        if (push_button_at(unit_rect(257, y, 42, 14), label)) code = pressed;
    };
    button(4, "&Close", ListButton::Close);
    button(35, "&Edit...", ListButton::Edit);
    button(53, "&Delete...", ListButton::Delete);
    button(71, "&New...", ListButton::New);
    button(89, "C&opy...", ListButton::Copy);
    button(107, "&Help...", ListButton::Help);
    button(127, view.details ? "&Summary" : "Detail&s>>", ListButton::ToggleDetails);
    button(147, "E&xport...", ListButton::Export);
    return code;
}

} // namespace pingwick
