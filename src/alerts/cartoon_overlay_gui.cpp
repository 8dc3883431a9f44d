/*
 * Paints a CartoonOverlay with ImGui and writes the user's choice back into its action.
 * cartoon_overlay_frame opens the panel, and paint_cartoon_items adds the items, the balloon and
 * the buttons to that window's draw list, so what comes later covers what came before. Buttons are
 * placed and asked for clicks in the same pass, which means the action is complete only after
 * painting. Item rectangles go to the painter unshifted, as screen coordinates.
 */
#include <imgui.h>

#include <cmath>

#include "alerts/cartoon_overlay.h"
#include "alerts/keyed_window.h"
#include "alerts/snooze_menu.h"
#include "ui/controls.h"
#include "ui/gl_texture.h"
#include "ui/painting.h"
#include "ui/window_input.h"

namespace pingwick {

namespace {

constexpr ImU32 BLACK = IM_COL32(0, 0, 0, 255);
constexpr ImU32 SILVER = IM_COL32(192, 192, 192, 255);
constexpr ImU32 WHITE = IM_COL32_WHITE;
constexpr ImU32 CLOCK_RING = IM_COL32(0, 128, 64, 255);
constexpr float OK_WIDTH = 52;
constexpr float BUTTON_HEIGHT = 18;
constexpr Point SNOOZE_FROM_OK{62, 0};
constexpr float SNOOZE_WIDTH = 56;

// Floors instead of truncating, so -0.5 becomes -1 and a picture moving across zero keeps even
// steps. Each corner is floored by itself, so a drawn width can differ by one point from the exact
// one.
ImVec2 whole(float x, float y) { return {std::floor(x), std::floor(y)}; }

// The painter's clip cut to `clip`; nothing is drawn when they miss.
bool push_clip(ImDrawList& painter, const Rect& clip) {
    const ImVec2 own_min = painter.GetClipRectMin();
    const ImVec2 own_max = painter.GetClipRectMax();
    const Rect cut = intersection(clip, {own_min.x, own_min.y, own_max.x, own_max.y});
    // Nothing has been pushed when this gives false, so the caller must return without popping.
    if (cut.x1 <= cut.x0 || cut.y1 <= cut.y0) return false;
    // The last argument turns off ImGui's own intersection with the current clip; `cut` already
    // lies inside it.
    painter.PushClipRect(ImVec2(cut.x0, cut.y0), ImVec2(cut.x1, cut.y1), false);
    return true;
}

void paint_classic_box(ImDrawList& painter, CartoonOverlay& overlay, const cartoon::ClassicBox& box) {
    const Rect& r = box.rect;
    painter.AddRectFilled(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), SILVER);
    painter.AddRect(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), BLACK, 0, 0, 2);
    const ClassicBoxLayout layout = classic_box_layout(r);
    const ImVec2 c(layout.clock_centre.x, layout.clock_centre.y);
    painter.AddCircleFilled(c, 12, WHITE);
    // Zero segments lets ImGui choose the number from the radius.
    painter.AddCircle(c, 12, CLOCK_RING, 0, 2);
    // y grows downwards, so the long hand points up and the short one right: three o'clock.
    painter.AddLine(c, ImVec2(c.x, c.y - 8.4f), BLACK, 2);
    painter.AddLine(c, ImVec2(c.x + 6, c.y), BLACK, 2);
    paint_caption(painter, overlay.text, layout.text, std::nullopt);
    // Leaving here also skips Snooze, even when the alert has a reminder.
    if (!box.with_ok) return;
    if (push_button_at(layout.ok, "OK")) overlay.action = {AlertAction::Close, 0};
    if (overlay.has_reminder) snooze_menu_at(layout.snooze, overlay.action);
}

// Each branch that pushes a clip pops it before leaving. A clip left on the stack would cut every
// item painted afterwards.
void paint_item(ImDrawList& painter, CartoonOverlay& overlay, const CartoonItem& item) {
    if (const auto* image = std::get_if<cartoon::Image>(&item)) {
        if (!image->texture) return;
        painter.AddImage(imgui_texture_id(*image->texture), whole(image->rect.x0, image->rect.y0),
                         whole(image->rect.x1, image->rect.y1), ImVec2(image->uv.x0, image->uv.y0),
                         ImVec2(image->uv.x1, image->uv.y1), WHITE);
    } else if (const auto* fill = std::get_if<cartoon::FilledRect>(&item)) {
        // Without a clip of its own the fill is clipped to its own rectangle, which changes
        // nothing visible but skips fills outside the window.
        if (!push_clip(painter, fill->clip.value_or(fill->rect))) return;
        painter.AddRectFilled(ImVec2(fill->rect.x0, fill->rect.y0), ImVec2(fill->rect.x1, fill->rect.y1),
                              packed(fill->colour));
        painter.PopClipRect();
    } else if (const auto* stroke = std::get_if<cartoon::StrokedRect>(&item)) {
        if (!push_clip(painter, stroked_rect_clip(*stroke))) return;
        const Rect path = stroked_rect_path(*stroke);
        painter.AddRect(ImVec2(path.x0, path.y0), ImVec2(path.x1, path.y1), BLACK, 0, 0, stroke->width);
        painter.PopClipRect();
    } else if (const auto* caption = std::get_if<cartoon::Caption>(&item)) {
        paint_caption(painter, overlay.text, caption->rect, caption->fill, caption->clip);
    } else if (const auto* line = std::get_if<cartoon::Line>(&item)) {
        painter.AddLine(ImVec2(line->from.x, line->from.y), ImVec2(line->to.x, line->to.y), BLACK, line->width);
    } else if (const auto* box = std::get_if<cartoon::ClassicBox>(&item)) {
        paint_classic_box(painter, overlay, *box);
    }
}

} // namespace

// Must run between the panel's begin and end, since it paints into the current window's draw list.
void paint_cartoon_items(CartoonOverlay& overlay) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    for (const CartoonItem& item : overlay.items) paint_item(painter, overlay, item);

    if (overlay.balloon) {
        const Rect& b = overlay.balloon->rect;
        if (overlay.balloon->texture && *overlay.balloon->texture) {
            painter.AddImage(imgui_texture_id(**overlay.balloon->texture), whole(b.x0, b.y0), whole(b.x1, b.y1),
                             ImVec2(0, 0), ImVec2(1, 1), WHITE);
        } else {
            // A balloon right of its figure points its tail left, towards it.
            paint_speech_bubble(painter, b, overlay.balloon->right_of_figure);
        }
        // The text area is 178 x 62 points, inset from the balloon's edges and ending above the
        // button row.
        paint_caption(painter, overlay.text, {b.x0 + 24, b.y0 + 12, b.x0 + 202, b.y0 + 74}, std::nullopt);
    }
    if (const std::optional<Point> anchor = cartoon_button_anchor(overlay)) {
        const Point a = *anchor;
        // With a balloon at (100, 50) the anchor is (155, 128): OK covers x 155 to 207 and Snooze
        // 217 to 273, both from y 128 to 146.
        if (push_button_at({a.x, a.y, a.x + OK_WIDTH, a.y + BUTTON_HEIGHT}, "OK")) {
            overlay.action = {AlertAction::Close, 0};
        }
        if (overlay.has_reminder) {
            const Point s{a.x + SNOOZE_FROM_OK.x, a.y + SNOOZE_FROM_OK.y};
            snooze_menu_at({s.x, s.y, s.x + SNOOZE_WIDTH, s.y + BUTTON_HEIGHT}, overlay.action);
        }
    }

    // Has to come after the buttons and the menu, because a key pressed in the same frame replaces
    // what they wrote.
    close_on_escape_or_enter(overlay.action);
}

bool cartoon_overlay_frame(CartoonOverlay& overlay) {
    begin_keyed_panel("##overlay");
    paint_cartoon_items(overlay);
    end_keyed_panel();
    // The system's close request reaches the caller through this result alone; it is not written
    // into the action.
    return current_window_input().close_requested;
}

} // namespace pingwick
