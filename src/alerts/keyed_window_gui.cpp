/*
 * Opens and closes the magenta panel and turns picture shapes into ImGui draw calls.
 * begin_keyed_panel and end_keyed_panel are a pair around a frame's painting: the first pushes
 * styles and begins a window, the second ends it and pops the same styles. paint_picture needs a
 * draw list from the caller and keeps nothing between calls. The key check writes to the alert's
 * action slot and has to run after the frame's buttons.
 */
#include "alerts/keyed_window.h"

#include <imgui.h>

#include <array>
#include <vector>

#include "base/geometry.h"
#include "ui/controls.h"
#include "ui/window_host.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

ImVec2 vec(Point p) { return {p.x, p.y}; }

} // namespace

void begin_keyed_panel(const char* id) {
    ImGuiStyle& style = ImGui::GetStyle();
    // These three are set in the context's style directly, not pushed, so end_keyed_panel does not
    // restore them.
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    style.AntiAliasedFill = false;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // One value serves both as the panel's fill and as the test below for whether a fill is
    // needed.
    const std::array<float, 4> key = unit_floats(KEY_COLOUR);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(key[0], key[1], key[2], key[3]));
    // The software renderer spends a fifth of a moving pop-up's frame filling
    // this panel; where the window is cleared to magenta already it is skipped.
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                             ImGuiWindowFlags_NoScrollWithMouse;
    // The comparison is exact on all four floats; a single differing component keeps the panel's
    // own fill.
    if (window_background_colour() == key) flags |= ImGuiWindowFlags_NoBackground;
    ImGui::Begin(id, nullptr, flags);
}

void end_keyed_panel() {
    ImGui::End();
    ImGui::PopStyleColor();
    // The count has to match the PushStyleVar calls in begin_keyed_panel, or the style stack is
    // left unbalanced.
    ImGui::PopStyleVar(3);
}

void paint_picture(ImDrawList& painter, std::span<const PictureShape> shapes) {
    using namespace picture;
    // The buffer is reused from shape to shape. ImGui turns the points into vertices during the
    // call, so clearing it afterwards is harmless.
    std::vector<ImVec2> points;
    auto to_points = [&](const std::vector<Point>& in) {
        points.clear();
        for (Point p : in) points.push_back(vec(p));
    };
    // Shapes are painted in span order, so a later one covers an earlier one.
    for (const PictureShape& shape : shapes) {
        if (const auto* s = std::get_if<Disc>(&shape)) {
            painter.AddCircleFilled(vec(s->centre), s->radius, packed(s->colour));
        } else if (const auto* s = std::get_if<Ring>(&shape)) {
            // Zero segments lets ImGui choose the count from the radius.
            painter.AddCircle(vec(s->centre), s->radius, packed(s->colour), 0, s->width);
        } else if (const auto* s = std::get_if<Segment>(&shape)) {
            painter.AddLine(vec(s->from), vec(s->to), packed(s->colour), s->width);
        } else if (const auto* s = std::get_if<ConvexFill>(&shape)) {
            to_points(s->points);
            painter.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), packed(s->colour));
        } else if (const auto* s = std::get_if<Polyline>(&shape)) {
            to_points(s->points);
            painter.AddPolyline(points.data(), static_cast<int>(points.size()), packed(s->colour),
                                s->closed ? ImDrawFlags_Closed : ImDrawFlags_None, s->width);
        } else if (const auto* s = std::get_if<RoundedRect>(&shape)) {
            const ImVec2 a(s->rect.x0, s->rect.y0), b(s->rect.x1, s->rect.y1);
            if (s->filled) painter.AddRectFilled(a, b, packed(s->colour), s->radius);
            else painter.AddRect(a, b, packed(s->colour), s->radius, 0, s->width);
        }
    }
}

void close_on_escape_or_enter(AlertActionSlot& action) {
    const WindowInput& input = current_window_input();
    // An Escape that closed the open Snooze menu leaves the alert open.
    if ((was_pressed(input, PressKey::Escape) && !menu_window_took_escape()) || was_pressed(input, PressKey::Enter)) {
        // The whole slot is replaced, so a snooze chosen in this frame loses its minutes too.
        action = {AlertAction::Close, 0};
    }
}

} // namespace pingwick
