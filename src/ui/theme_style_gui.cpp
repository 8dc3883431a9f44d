/*
 * Translates the theme into the sizes and colour table of an ImGui style. It begins with ImGui's
 * light style and then overwrites entries from the widget looks and the theme constants, so
 * colours not named here keep their light values.
 */
#include "ui/theme_style.h"

#include <imgui.h>

#include "ui/theme.h"

namespace pingwick {

// Dividing by a float avoids integer division, which would turn every value below 255 into 0;
// silver's 192 becomes about 0.753.
ImVec4 to_vec4(const Rgba& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

void install_theme(ImGuiStyle& style) {
    // Discards whatever the style held, so repeated calls give the same result.
    style = ImGuiStyle();
    // Has to run before the assignments below, because it rewrites the colour table.
    ImGui::StyleColorsLight(&style);

    const WidgetLook& rest = widget_look(WidgetState::AtRest);
    const WidgetLook& hovered = widget_look(WidgetState::Hovered);
    const WidgetLook& pressed = widget_look(WidgetState::Pressed);
    const WidgetLook& fixed = widget_look(WidgetState::NonInteractive);

    style.WindowRounding = theme::WINDOW_RADIUS;
    style.PopupRounding = theme::WINDOW_RADIUS;
    style.ChildRounding = 0;
    // ImGui keeps one rounding and one border width for all states, so the look at rest supplies
    // them.
    style.FrameRounding = rest.corner_radius;
    style.GrabRounding = rest.corner_radius;
    style.ScrollbarRounding = rest.corner_radius;
    style.WindowBorderSize = theme::WINDOW_BORDER.width;
    style.PopupBorderSize = theme::WINDOW_BORDER.width;
    style.FrameBorderSize = rest.border.width;
    style.FramePadding = {theme::BUTTON_PADDING.x, theme::BUTTON_PADDING.y};
    // ImGui's default minimum of 32 x 32 would enlarge smaller windows.
    style.WindowMinSize = {1, 1};

    ImVec4* colours = style.Colors;
    colours[ImGuiCol_Text] = to_vec4(rest.foreground.colour);
    colours[ImGuiCol_TextDisabled] = to_vec4(theme::ETCH_GREY);
    colours[ImGuiCol_WindowBg] = to_vec4(theme::SILVER);
    // Zero alpha lets the window's silver show through child areas.
    colours[ImGuiCol_ChildBg] = {0, 0, 0, 0};
    colours[ImGuiCol_PopupBg] = to_vec4(theme::SILVER);
    colours[ImGuiCol_Border] = to_vec4(theme::WINDOW_BORDER.colour);
    colours[ImGuiCol_BorderShadow] = {0, 0, 0, 0};
    // The three states share one fill, so a field does not change colour when hovered or held.
    colours[ImGuiCol_FrameBg] = to_vec4(theme::TEXT_FIELD_FILL);
    colours[ImGuiCol_FrameBgHovered] = to_vec4(theme::TEXT_FIELD_FILL);
    colours[ImGuiCol_FrameBgActive] = to_vec4(theme::TEXT_FIELD_FILL);
    colours[ImGuiCol_Button] = to_vec4(rest.button_fill);
    colours[ImGuiCol_ButtonHovered] = to_vec4(hovered.button_fill);
    colours[ImGuiCol_ButtonActive] = to_vec4(pressed.button_fill);
    colours[ImGuiCol_CheckMark] = to_vec4(rest.foreground.colour);
    colours[ImGuiCol_Header] = to_vec4(theme::NAVY);
    // A selected row under the mouse takes this light grey in place of navy.
    colours[ImGuiCol_HeaderHovered] = to_vec4(hovered.fill);
    colours[ImGuiCol_HeaderActive] = to_vec4(pressed.fill);
    colours[ImGuiCol_Separator] = to_vec4(fixed.border.colour);
    // ImGui draws selected text in the text colour, so a solid navy would
    // hide it: the selection is navy at partial alpha.
    colours[ImGuiCol_TextSelectedBg] = {0, 0, 0.5f, 0.35f};
    colours[ImGuiCol_ScrollbarBg] = to_vec4(theme::FAINT_FILL);
    colours[ImGuiCol_ScrollbarGrab] = to_vec4(rest.button_fill);
    colours[ImGuiCol_ScrollbarGrabHovered] = to_vec4(hovered.button_fill);
    colours[ImGuiCol_ScrollbarGrabActive] = to_vec4(pressed.button_fill);
    // Hides the grip only at rest; its hovered and active colours stay those of the light style.
    colours[ImGuiCol_ResizeGrip] = {0, 0, 0, 0};
    colours[ImGuiCol_NavHighlight] = to_vec4(theme::BLACK);
    colours[ImGuiCol_MenuBarBg] = to_vec4(theme::SILVER);
    // Title bars look the same with and without focus.
    colours[ImGuiCol_TitleBg] = to_vec4(theme::SILVER);
    colours[ImGuiCol_TitleBgActive] = to_vec4(theme::SILVER);
    // Zero alpha leaves the windows behind a modal one undimmed.
    colours[ImGuiCol_ModalWindowDimBg] = {0, 0, 0, 0};
}

} // namespace pingwick
