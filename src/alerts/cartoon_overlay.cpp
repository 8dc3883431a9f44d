/*
 * Turns an animation frame's draw commands into painter items and holds the layout, sound and
 * closing rules around them, without painting anything itself. cartoon_items visits each command
 * with ItemOf, and paint_cartoon_items later walks the resulting list in order. The closing rules
 * share one optional ending: overlay_command fills it when the user answers, and finished_command
 * reads it to give the real command. play_due_cues keeps its progress in the caller's marks, so
 * the same vector must be passed on every frame.
 */
#include "alerts/cartoon_overlay.h"

#include <algorithm>

namespace pingwick {

namespace {

struct ItemOf {
    const CartoonTextureLookup& textures;
    const std::optional<TextureHandle>& snapshot;

    std::optional<CartoonItem> operator()(const draw::Sprite& c) const {
        // A sprite that names no mask takes the one 100 above its bitmap: bitmap 12 goes with mask
        // 112.
        const std::uint16_t mask = c.mask.value_or(static_cast<std::uint16_t>(c.bitmap_id + 100));
        std::optional<TextureHandle> texture = textures ? textures(c.bitmap_id, mask) : std::nullopt;
        if (!texture || !*texture) return std::nullopt;
        const auto tw = static_cast<float>((*texture)->width);
        const auto th = static_cast<float>((*texture)->height);
        // The sizes are divisors for the uv corners below, so an empty texture has to be dropped
        // first.
        if (tw <= 0 || th <= 0) return std::nullopt;
        const Rect source = c.source.value_or(Rect{0, 0, tw, th});
        // The sprite keeps its source size, one point per texel. A source of (10, 0) - (30, 20) in
        // a 40 x 40 texture, placed at (5, 7), fills (5, 7) - (25, 27) with uv (0.25, 0) - (0.75,
        // 0.5).
        return cartoon::Image{{c.x, c.y, c.x + source.x1 - source.x0, c.y + source.y1 - source.y0},
                              {source.x0 / tw, source.y0 / th, source.x1 / tw, source.y1 / th},
                              std::move(*texture)};
    }
    std::optional<CartoonItem> operator()(const draw::FillRect& c) const {
        return cartoon::FilledRect{c.rect, c.colour, c.clip};
    }
    std::optional<CartoonItem> operator()(const draw::StrokeRect& c) const {
        return cartoon::StrokedRect{c.rect, c.width, c.clip};
    }
    std::optional<CartoonItem> operator()(const draw::Text& c) const {
        return cartoon::Caption{c.rect, c.fill, c.clip};
    }
    std::optional<CartoonItem> operator()(const draw::Line& c) const { return cartoon::Line{c.from, c.to, c.width}; }
    std::optional<CartoonItem> operator()(const draw::Snapshot& c) const {
        if (!snapshot || !*snapshot) return std::nullopt;
        return cartoon::Image{c.rect, {0, 0, 1, 1}, *snapshot};
    }
    std::optional<CartoonItem> operator()(const draw::ClassicBox& c) const {
        return cartoon::ClassicBox{c.rect, c.with_ok};
    }
};

} // namespace

std::vector<CartoonItem> cartoon_items(std::span<const DrawCommand> draws, const CartoonTextureLookup& textures,
                                       const std::optional<TextureHandle>& snapshot) {
    std::vector<CartoonItem> items;
    items.reserve(draws.size());
    const ItemOf item_of{textures, snapshot};
    for (const DrawCommand& command : draws) {
        if (auto item = std::visit(item_of, command)) items.push_back(std::move(*item));
    }
    return items;
}

Rect stroked_rect_clip(const cartoon::StrokedRect& item) { return item.clip.value_or(grown(item.rect, item.width)); }

// A stroke spreads to both sides of its path, so the path moves in by half: at width 4 it runs 2
// inside each edge and the ink ends on the rectangle.
Rect stroked_rect_path(const cartoon::StrokedRect& item) { return grown(item.rect, -item.width / 2); }

std::optional<Point> cartoon_button_anchor(const CartoonOverlay& overlay) {
    if (!overlay.controls_shown) return std::nullopt;
    // The balloon's caption ends 74 points below its top, so the buttons start 4 points under the
    // text.
    if (overlay.balloon) return Point{overlay.balloon->rect.x0 + 55, overlay.balloon->rect.y0 + 78};
    return overlay.message_pos;
}

// Buttons hang from the left and bottom edges at fixed offsets, and the text ends 4 points above
// them. Snooze reaches 254 points from the left whatever the box's width, so a box must be wider
// than that to contain it.
ClassicBoxLayout classic_box_layout(const Rect& box) {
    ClassicBoxLayout layout;
    layout.clock_centre = {box.x0 + 18, box.y0 + 24};
    layout.text = {box.x0 + 38, box.y0 + 8, box.x1 - 8, box.y1 - 32};
    layout.ok = {box.x0 + 110, box.y1 - 28, box.x0 + 176, box.y1 - 6};
    layout.snooze = {box.x0 + 184, box.y1 - 28, box.x0 + 254, box.y1 - 6};
    return layout;
}

std::optional<CartoonBalloon> cartoon_balloon(const AnimationFrame& frame, const CartoonTextureLookup& textures) {
    if (!frame.balloon) return std::nullopt;
    CartoonBalloon balloon;
    const Point p = frame.balloon->top_left;
    balloon.rect = {p.x, p.y, p.x + BALLOON_WIDTH, p.y + BALLOON_HEIGHT};
    balloon.right_of_figure = frame.balloon->right_of_figure;
    if (textures) balloon.texture = textures(balloon_bitmap(*frame.balloon), balloon_mask(*frame.balloon));
    // An empty handle becomes no texture, which makes the painter draw a speech bubble instead.
    if (balloon.texture && !*balloon.texture) balloon.texture.reset();
    return balloon;
}

void play_due_cues(std::vector<std::uint8_t>& played, std::span<const SoundCue> cues, float elapsed_ms,
                   bool sound_enabled, const std::function<void(const SoundCue&)>& play) {
    if (played.size() < cues.size()) played.resize(cues.size(), 0);
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // The comparison is negated so that a NaN time also skips the cue and leaves it unmarked.
        if (played[i] != 0 || !(cues[i].start_ms <= elapsed_ms)) continue;
        // Marked even while sound is off; otherwise turning sound on later would release all the
        // past cues at once.
        played[i] = 1;
        if (sound_enabled && play) play(cues[i]);
    }
}

std::optional<Bytes> cue_resource_bytes(std::span<const CartoonLibrary> libraries, std::size_t library_index,
                                        std::string_view name) {
    if (library_index >= libraries.size() || !libraries[library_index].module) return std::nullopt;
    // named_resource_bytes upper-cases the key and cuts the span at the end of the file.
    return named_resource_bytes(*libraries[library_index].module, "DATA", name);
}

AlertActionSlot finished_command(const std::optional<AlertEnding>& ending) {
    // Zero minutes stand for an ending begun by Close, so just 1 or more gives a Snooze.
    if (ending && ending->deferred_snooze_minutes >= 1) return {AlertAction::Snooze, ending->deferred_snooze_minutes};
    return {AlertAction::Close, 0};
}

AlertActionSlot overlay_command(std::uint64_t animation, std::optional<AlertEnding>& ending, AlertActionSlot action,
                                float elapsed_ms) {
    if (animation != ANIMATION_WITH_ENDING) return action;
    if (ending) return {};
    if (action.action == AlertAction::Snooze) {
        // The minutes wait here until the sequence is over: Snooze 10 chosen at 4000 ms stores
        // {4000, 10}, and finished_command later gives Snooze with 10.
        ending = AlertEnding{elapsed_ms, action.minutes};
        return {};
    }
    if (action.action == AlertAction::Close) {
        ending = AlertEnding{elapsed_ms, 0};
        return {};
    }
    return action;
}

} // namespace pingwick
