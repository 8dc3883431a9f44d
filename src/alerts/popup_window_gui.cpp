/*
 * Paints one frame of a pop-up and records the user's choice in the scene's action slot.
 * popup_window_frame wraps paint_popup_items in the keyed panel; the items go down first, and the
 * balloon with its text and controls goes on top once the scene says it has appeared. Layout
 * rectangles arrive in screen points and are shifted to the window's origin before painting.
 */
#include "alerts/popup_window.h"

#include <imgui.h>

#include <cmath>
#include <vector>

#include "alerts/message_alert.h"
#include "alerts/keyed_window.h"
#include "alerts/snooze_menu.h"
#include "ui/controls.h"
#include "ui/gl_texture.h"
#include "ui/painting.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

constexpr ImU32 WHITE_TINT = IM_COL32_WHITE;
// Textures land on whole pixels, so nearest sampling copies them exactly.
ImVec2 whole(float x, float y) { return {std::floor(x), std::floor(y)}; }

// With the window's origin at x 100, a screen x of 130 becomes 30.
Rect local(const Rect& r, Point origin) { return {r.x0 - origin.x, r.y0 - origin.y, r.x1 - origin.x, r.y1 - origin.y}; }

void paint_item(ImDrawList& painter, const PopupScene& scene, const PopupItem& item) {
    if (const auto* image = std::get_if<PopupImage>(&item)) {
        if (!image->texture || image->progress <= 0) return;
        const Rect r = local(image->rect, scene.origin);
        // The same fraction cuts the drawn width and the texture's u range, so the picture is
        // uncovered, not squeezed: 200 points at progress 0.25 show the left 50.
        const float shown = r.width() * std::min(image->progress, 1.0f);
        painter.AddImage(imgui_texture_id(*image->texture), whole(r.x0, r.y0), whole(r.x0 + shown, r.y1), ImVec2(0, 0),
                         ImVec2(std::min(image->progress, 1.0f), 1), WHITE_TINT);
        return;
    }
    const auto& drawing = std::get<PopupProcedural>(item);
    Rect r = local(drawing.rect, scene.origin);
    // Both edges move together, so the size, and with it the radius, stays the same during the
    // slide.
    r.y0 += scene.slide;
    r.y1 += scene.slide;
    const Point centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    const float radius = std::min(r.width(), r.height()) / 2;
    const std::vector<PictureShape> shapes = builtin_picture(drawing.number, centre, radius, scene.t);
    paint_picture(painter, shapes);
}

} // namespace

void paint_popup_items(PopupScene& scene) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    for (const PopupItem& item : scene.items) paint_item(painter, scene, item);

    if (scene.appeared) {
        const Rect b = local(scene.balloon_rect, scene.origin);
        // An optional that holds an empty handle also counts as no texture and gets the painted
        // bubble.
        const bool library_balloon = scene.balloon_texture && *scene.balloon_texture;
        if (library_balloon) {
            painter.AddImage(imgui_texture_id(**scene.balloon_texture), whole(b.x0, b.y0), whole(b.x1, b.y1),
                             ImVec2(0, 0), ImVec2(1, 1), WHITE_TINT);
        } else {
            paint_speech_bubble(painter, b, scene.tail_left);
        }
        const float h = popup_text_height(b, library_balloon);
        const Rect text = popup_text_rect(b, h);
        // ImGui reads a zero or negative child size as the space remaining, so a collapsed text
        // area must be skipped.
        if (text.width() > 0 && text.height() > 0) {
            ImGui::SetCursorScreenPos(ImVec2(text.x0, text.y0));
            if (ImGui::BeginChild("##balloon-text", ImVec2(text.width(), text.height()), false,
                                  ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs)) {
                popup_message_layout(scene.text);
            }
            // ImGui requires EndChild whatever BeginChild returned.
            ImGui::EndChild();
        }
        if (push_button_at(popup_ok_rect(b, h), "OK")) scene.action = {AlertAction::Close, 0};
        if (scene.has_reminder) snooze_menu_at(popup_snooze_rect(b, h), scene.action);
    }

    // Outside the appeared test, so the keys work while the drawing is still sliding in, and last,
    // so they override a click.
    close_on_escape_or_enter(scene.action);
}

bool popup_window_frame(PopupScene& scene) {
    begin_keyed_panel("##popup");
    paint_popup_items(scene);
    end_keyed_panel();
    return current_window_input().close_requested;
}

} // namespace pingwick
