/*
 * Draws the Action Chooser for one frame and writes what the user does straight into ActionsState.
 * actions_dialog_ui draws the tab row first, then the page of the tab that is current after any
 * click, then the buttons, whose result it returns. Work that needs the application, such as
 * filling the Start-menu lists or browsing for a file, is only flagged in ActionsReport. Those
 * flags are set here but not cleared, so the caller has to pass a fresh report each frame.
 */
#include "dialogs/action_chooser.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"

namespace pingwick {

namespace {

constexpr Rgba SWATCH_OUTLINE{60, 60, 60, 255};
constexpr Rgba LINE_GREY{128, 128, 128, 255};
// Indexed by the ActionTab value, so the order must follow the enum. tab_button also uses each
// element's address as that tab's ImGui id.
constexpr Rgba SWATCH_COLOURS[ACTION_TAB_COUNT] = {
    {255, 255, 160, 255}, {255, 255, 255, 255}, {160, 200, 255, 255}, {255, 170, 220, 255}};
constexpr float TAB_TEXT_SIZE = 11.0f;
constexpr float SWATCH_WIDTH = 16;
constexpr float SWATCH_HEIGHT = 12;
constexpr float SWATCH_TOP = 4; // points below the button's top
constexpr float MESSAGE_FIELD_WIDTH = 368;
constexpr float DROP_BUTTON_WIDTH = 14;

Rect u(float x, float y, float w, float h) { return unit_rect(x, y, w, h); }

// One tab: a button shown pressed while current, its swatch and its name.
bool tab_button(const Rect& r, ActionTab tab, bool current) {
    const ImRect bb = screen_rect(r);
    const int tab_number = static_cast<int>(tab);
    // The swatch's address differs for each tab and stays the same from frame to frame, as an
    // ImGui id must.
    const ImGuiID id = ImGui::GetCurrentWindow()->GetID(static_cast<const void*>(&SWATCH_COLOURS[tab_number]));
    ImGui::SetCursorScreenPos(bb.Min);
    ImGui::ItemSize(bb);
    // ImGui refuses an item that is clipped away; the tab then neither draws nor takes input this
    // frame.
    if (!ImGui::ItemAdd(bb, id)) return false;
    bool hovered = false;
    bool held = false;
    bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
    note_mouse_focus(id);
    // The keyboard test stands first because || would skip the call whenever the mouse had already
    // pressed the tab.
    pressed = keyboard_activated(id) || pressed;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const WidgetState state = widget_state(hovered, held, current);
    paint_widget_box(painter, bb, state, true);

    // Centred and rounded down to a whole pixel: a button from 10 that is 100 wide puts the 16
    // wide swatch at 52.
    const float sx = std::floor(bb.Min.x + (bb.GetWidth() - SWATCH_WIDTH) / 2);
    const ImVec2 s0(sx, bb.Min.y + SWATCH_TOP);
    const ImVec2 s1(sx + SWATCH_WIDTH, s0.y + SWATCH_HEIGHT);
    painter.AddRectFilled(s0, s1, packed(SWATCH_COLOURS[static_cast<std::size_t>(tab)]), 2.0f);
    painter.AddRect(s0, s1, packed(SWATCH_OUTLINE), 2.0f, 0, 1.0f);

    const std::string_view name = action_tab_name(tab);
    const float wrap = bb.GetWidth() - 4;
    ImFont* font = font_for(FontFamily::Proportional, TAB_TEXT_SIZE);
    // Centre each wrapped line on its own.
    float y = s1.y + 3;
    const char* text = name.data();
    const char* end = name.data() + name.size();
    while (text < end) {
        // The wrap function takes a scale, not a size, hence the division by the font's own size.
        const char* line_end = font->CalcWordWrapPositionA(TAB_TEXT_SIZE / font->FontSize, text, end, wrap);
        // Forces progress by one byte when not even one character fits; otherwise the loop would
        // not end.
        if (line_end == text) ++line_end;
        const ImVec2 size = font->CalcTextSizeA(TAB_TEXT_SIZE, FLT_MAX, 0, text, line_end);
        const ImVec2 pos(std::floor(bb.Min.x + (bb.GetWidth() - size.x) / 2), std::floor(y));
        painter.AddText(font, TAB_TEXT_SIZE, pos, packed(widget_look(state).foreground.colour), text, line_end);
        y += size.y;
        // The spaces at the break are dropped, since they would count in the next line's width and
        // push it off centre.
        text = line_end;
        while (text < end && *text == ' ') ++text;
    }
    // Painted last, so that the mark lies over the box, swatch and name.
    if (focus_stop(id)) paint_focus_mark(painter, focus_mark_inside(bb));
    return pressed;
}

// Takes dialog units and scales them to screen points from the dialog's origin; it only paints and
// leaves ImGui's layout cursor alone.
void separator_line(float x0, float x1, float y) {
    const ImVec2 o = control_origin();
    paint_horizontal_line(*ImGui::GetWindowDrawList(), o.x + x0 * DIALOG_SCALE.x, o.x + x1 * DIALOG_SCALE.x,
                          o.y + y * DIALOG_SCALE.y, LINE_GREY);
}

void message_box_page(ActionsState& s, const ActionChooserLists& lists) {
    static_text_at(u(4, 58, 210, 17),
                   "Enter the text of your reminder message here, or choose from the list of stored messages:");
    message_text_box(u(5, 79, 260, 12), s.message, lists.stored_messages);
}

void files_page(ActionsState& s, ActionsReport& report) {
    static_text_at(u(4, 62, 92, 18), "Use this button to locate a particular file to open:");
    if (push_button_at(u(103, 62, 66, 16), "Browse Files...")) report.browse_files = true;
    static_text_at(u(4, 84, 30, 9), "Open:");
    text_edit_at(u(30, 82, 234, 12), s.path, 127);
    check_box_at(u(205, 138, 61, 13), s.start_minimized, "Start Minimized");
}

// Keeps the order of the entries, so a row index in the list box is also the index into `entries`.
std::vector<std::string> names_of(const std::vector<StartMenuEntry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const StartMenuEntry& e : entries) out.push_back(e.name);
    return out;
}

void start_menu_page(ActionsState& s, ActionsReport& report) {
    static_text_at(u(4, 59, 132, 17), "Click here to choose an action from your Start menu:");
    if (list_box_at(u(4, 80, 94, 72), "groups", names_of(s.groups), s.group_selection).clicked) {
        report.group_chosen = true;
    }
    const ListBoxResponse item = list_box_at(u(103, 80, 100, 72), "items", names_of(s.items), s.item_selection);
    if (item.clicked || item.activated) choose_item(s);
    check_box_at(u(205, 138, 61, 13), s.start_minimized, "Start Minimized");
    // Drawn after the lists, so a command taken by choose_item above shows in the same frame.
    static_text_at(u(3, 153, 262, 9), s.path);
}

void animated_page(ActionsState& s, const ActionChooserLists& lists) {
    static_text_at(u(4, 58, 205, 8), "Choose from the animated reminders:");
    if (list_box_at(u(4, 69, 58, 80), "libs", lists.library_names, s.library_selection).clicked) {
        // The old index would name an unrelated entry in the newly clicked library.
        s.animation_selection.reset();
    }
    // A named empty list lets `rows` bind by reference in both cases; a temporary here would make
    // the conditional copy the chosen list every frame.
    static const std::vector<std::string> NO_ROWS;
    const std::vector<std::string>& rows = s.library_selection && *s.library_selection < lists.animation_lists.size()
                                               ? lists.animation_lists[*s.library_selection]
                                               : NO_ROWS;
    // The row index goes into the state as it is, and build_action uses it on the library's
    // entries, so both lists must run in the same order.
    list_box_at(u(66, 69, 196, 80), "anims", rows, s.animation_selection);
    static_text_at(u(3, 155, 49, 9), "Message Text:");
    text_edit_at(u(53, 153, 210, 12), s.animation_text, 112);
}

} // namespace

void message_text_box(const Rect& r, std::string& message, const std::vector<std::string>& stored_messages) {
    // Only the left, top and bottom of `r` are used. With x0 at 10 the field runs from 10 to 378
    // and the drop button from 378 to 392, whatever r.x1 says.
    const Rect field{r.x0, r.y0, r.x0 + MESSAGE_FIELD_WIDTH, r.y1};
    text_edit_at(field, message, 116);
    const Rect drop{field.x1, r.y0, field.x1 + DROP_BUTTON_WIDTH, r.y1};
    const ImRect bb = screen_rect(drop);
    // OpenPopup and BeginPopup must run under the same id stack, or "list" would name two
    // different popups.
    ImGui::PushID("stored-messages");
    if (push_button_at(drop, "")) ImGui::OpenPopup("list");
    // The drop-down's arrow, drawn over the empty button.
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 c((bb.Min.x + bb.Max.x) / 2, (bb.Min.y + bb.Max.y) / 2);
    painter.AddTriangleFilled(ImVec2(c.x - 3.5f, c.y - 1.5f), ImVec2(c.x + 3.5f, c.y - 1.5f), ImVec2(c.x, c.y + 2.5f),
                              packed(Rgba{0, 0, 0, 255}));
    const ImRect field_bb = screen_rect(field);
    ImGui::SetNextWindowPos(ImVec2(field_bb.Min.x, field_bb.Max.y));
    // Equal minimum and maximum widths pin the list to the field plus its button; the height
    // follows the rows up to 200, after which the list scrolls.
    ImGui::SetNextWindowSizeConstraints(ImVec2(field_bb.GetWidth() + DROP_BUTTON_WIDTH, 0),
                                        ImVec2(field_bb.GetWidth() + DROP_BUTTON_WIDTH, 200));
    // A drop-down list's look: white, with a dark frame.
    ImGui::PushStyleColor(ImGuiCol_PopupBg, IM_COL32_WHITE);
    ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(1, 1));
    const bool open = ImGui::BeginPopup("list");
    // BeginPopup has already used these styles for the popup window. They are popped whether it
    // opened or not, to keep the stacks balanced and the rows in the usual style.
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(2);
    if (open) {
        for (std::size_t i = 0; i < stored_messages.size(); ++i) {
            // The row number keeps two stored messages with the same text from sharing an id.
            ImGui::PushID(static_cast<int>(i));
            if (list_row(stored_messages[i], Rgba{0, 0, 0, 255}, stored_messages[i] == message).clicked) {
                message = stored_messages[i];
                ImGui::CloseCurrentPopup();
            }
            ImGui::PopID();
        }
        if (stored_messages.empty()) ImGui::TextDisabled("(no stored messages)");
        // ImGui allows EndPopup only after a BeginPopup that returned true.
        ImGui::EndPopup();
    }
    ImGui::PopID();
}

ActionsButton actions_dialog_ui(ActionsState& state, const ActionChooserLists& lists, ActionsReport& report) {
    for (std::size_t i = 0; i < ACTION_TAB_COUNT; ++i) {
        const auto tab = static_cast<ActionTab>(i);
        // Tabs are 50 units wide and touch: they start at 4, 54, 104 and 154.
        if (tab_button(u(4 + 50 * static_cast<float>(i), 5, 50, 40), tab, state.tab == tab)) {
            // Set before the switch below, so the new page appears in the frame of the click.
            // Start Menu Items may draw empty lists once, as the app fills them only after seeing
            // the report.
            state.tab = tab;
            report.tab_chosen = true;
        }
    }
    separator_line(4, 210, 53);
    switch (state.tab) {
    case ActionTab::MessageBox: message_box_page(state, lists); break;
    case ActionTab::FilesAndDocuments: files_page(state, report); break;
    case ActionTab::StartMenuItems: start_menu_page(state, report); break;
    case ActionTab::AnimatedReminders: animated_page(state, lists); break;
    }
    // Should several buttons report in one frame, the last one tested wins.
    ActionsButton button = ActionsButton::None;
    if (push_button_at(u(220, 2, 44, 14), "OK")) button = ActionsButton::Ok;
    if (push_button_at(u(220, 18, 44, 14), "Cancel")) button = ActionsButton::Cancel;
    if (push_button_at(u(220, 34, 44, 14), "&Test Now...")) button = ActionsButton::TestNow;
    if (push_button_at(u(220, 50, 44, 14), "&Help...")) button = ActionsButton::Help;
    return button;
}

} // namespace pingwick
