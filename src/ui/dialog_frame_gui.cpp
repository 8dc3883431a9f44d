#include "ui/dialog_frame.h"

#include <imgui.h>

#include <algorithm>

#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"
#include "ui/theme_style.h"
#include "ui/shape_geometry.h"

namespace pingwick {

namespace {

thread_local bool g_embed_dialogs = false;

// An OK alone holds the focus from the start, as in a Windows message box:
// Enter and Space press it.
bool lone_ok_keyed() {
    const WindowInput& input = current_window_input();
    return was_pressed(input, PressKey::Enter) || was_pressed(input, PressKey::Space);
}

} // namespace

bool embed_dialogs() { return g_embed_dialogs; }
void set_embed_dialogs(bool embed) { g_embed_dialogs = embed; }

void begin_frame_area() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    // The three style variables, the colour and the font pushed here stay in force for the content
    // and must match the pops in `end_frame_area`.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(DIALOG_FRAME_MARGIN, DIALOG_FRAME_MARGIN));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec4(theme::SILVER));
    ImGui::Begin("##frame", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PushFont(font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE));
    begin_focus_ring();
}

// Undoes `begin_frame_area` in reverse: the font was pushed inside the window, so it goes before
// `End`; the colour and style variables were pushed before `Begin`, so they go after it.
void end_frame_area() {
    end_focus_ring();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
}

namespace {

const ImGuiID CONTROL_ESCAPE_KEY = ImHashStr("##control-held-escape");

} // namespace

// Returns last frame's flag whether or not Escape was pressed; a window's first frame reads false.
bool control_takes_escape(const WindowInput& input) {
    const bool held = ImGui::GetStateStorage()->GetBool(CONTROL_ESCAPE_KEY, false);
    if (held && was_pressed(input, PressKey::Escape)) {
        ImGuiContext& g = *GImGui;
        // Level 0 closes the whole popup stack, and `true` gives the focus back to the window
        // beneath.
        if (g.OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, true);
        // The field keeps what was typed; it only gives up the keyboard.
        if (g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID) ImGui::ClearActiveID();
    }
    return held;
}

void note_control_escape() {
    const ImGuiContext& g = *GImGui;
    // ImGui closes an open list on Escape before the content runs, and a text
    // field gives up the keyboard while it is drawn: both took the key.
    const bool list_open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    // The text state keeps its ID after editing ends, so it counts only while it is also the
    // active ID.
    const bool text_active = g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
    ImGui::GetStateStorage()->SetBool(CONTROL_ESCAPE_KEY, list_open || text_active);
}

bool dismissed_in_frame(const WindowInput& input, bool control_held) {
    if (input.close_requested) return true;
    const auto escapes = std::count(input.key_presses.begin(), input.key_presses.end(), PressKey::Escape);
    // With a control holding the key, one Escape gives 1 > 1, no dismissal; two in the same frame
    // give 2 > 1 and dismiss.
    return escapes > (control_held ? 1 : 0);
}

void confirm_buttons(bool ok_only, ConfirmAnswer& answer) {
    auto button = [](std::string_view label, char kind) {
        const ImVec2 pos = ImGui::GetCursorScreenPos();
        const ImRect bb(pos, ImVec2(pos.x + CONFIRM_BUTTON_WIDTH, pos.y + CONFIRM_BUTTON_HEIGHT));
        const ImGuiID id = ImGui::GetID(&kind, &kind + 1);
        return button_in(bb, id, label);
    };
    if (ok_only) {
        if (button("OK", 'o') || lone_ok_keyed()) answer = ConfirmAnswer::No;
        return;
    }
    if (button("Yes", 'y')) answer = ConfirmAnswer::Yes;
    ImGui::SameLine();
    if (button("No", 'n')) answer = ConfirmAnswer::No;
}

ConfirmAnswer confirm_box_contents(std::string_view text, bool ok_only, float area_width) {
    // A width of zero or less means the space left in the window.
    const float width = area_width > 0 ? area_width : ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(0, 6));
    wrapped_label(text, std::max(1.0f, width));
    ImGui::Dummy(ImVec2(0, 10));
    ConfirmAnswer answer = ConfirmAnswer::None;
    confirm_buttons(ok_only, answer);
    return answer;
}

bool message_box_contents(std::string_view text, float area_width) {
    const float width = area_width > 0 ? area_width : ImGui::GetContentRegionAvail().x;
    // The box is sized to hold the text on one line; a text wider than the
    // screen wraps rather than runs out of the box.
    wrapped_label(text, std::max(1.0f, width));
    ImGui::Dummy(ImVec2(0, 8));
    return push_button("OK") || lone_ok_keyed();
}

} // namespace pingwick
