/*
 * Works out where a pop-up's picture and balloon stand at a given age, without drawing.
 * popup_window_layout branches on the kind: a character is revealed across its width, while the
 * other kinds use a built-in drawing, which slides up only for BuiltIn. Both branches fill the
 * same layout, and the window's bounds are taken from it at the end. The balloon's inner
 * rectangles come from separate functions that share one text height.
 */
#include "alerts/popup_layout.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"

namespace pingwick {

float alert_age_seconds(std::chrono::steady_clock::time_point created, std::chrono::steady_clock::time_point now) {
    if (now <= created) return 0;
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - created).count();
    // Whole seconds and the rest apart, so that a long-open alert keeps its sub-second precision.
    return static_cast<float>(elapsed / 1'000'000'000) + static_cast<float>(elapsed % 1'000'000'000) / 1e9f;
}

// At speed 1 the drawing is 170 points low at age 0, 85 at 0.25 s and in place from 0.5 s.
float builtin_slide(float t, float speed) { return (1.0f - std::min(2.0f * speed * t, 1.0f)) * BUILTIN_SLIDE_DISTANCE; }

// Strictly greater, so the balloon comes only once builtin_slide has reached 0.
bool builtin_appeared(float t, float speed) { return speed * t > 0.5f; }

std::uint32_t character_reveal_frames(float speed) {
    // Speed 1 gives 20 frames and speed 2 gives 10; speed 10 would give 2 and is raised to 4.
    return std::clamp(round_saturate<std::uint32_t>(20.0f / speed), 4u, 40u);
}

float character_progress(float t, float speed) {
    // At speed 1 the reveal takes 20 x 0.035 = 0.7 s, so an age of 0.35 s shows half the figure.
    return std::min(t / (static_cast<float>(character_reveal_frames(speed)) * 0.035f), 1.0f);
}

namespace {

Rect item_rect(const PopupItem& item) {
    // Any type added to PopupItem needs a `rect` member for this to compile.
    return std::visit([](const auto& i) { return i.rect; }, item);
}

} // namespace

Rect popup_bounds(const Rect& balloon, const std::vector<PopupItem>& items, float screen_width, float base) {
    Rect u = grown(balloon, BOUNDS_MARGIN);
    for (const PopupItem& item : items) {
        const Rect r = item_rect(item);
        u = {std::min(u.x0, r.x0), std::min(u.y0, r.y0), std::max(u.x1, r.x1), std::max(u.y1, r.y1)};
    }
    // The cut at `base` keeps the window out of the taskbar band.
    return {std::max(u.x0, 0.0f), std::max(u.y0, 0.0f), std::min(u.x1, screen_width), std::min(u.y1, base)};
}

float popup_text_height(const Rect& balloon, bool library_balloon) {
    return library_balloon ? LIBRARY_BALLOON_TEXT_HEIGHT : balloon.height() - 26;
}

Rect popup_text_rect(const Rect& balloon, float text_height) {
    // The text ends 4 points above the buttons, whose top is at text_height - 26. A painted
    // balloon of 240 x 150 has height 124, so its text spans 24..216 by 12..94.
    return {balloon.x0 + 24, balloon.y0 + 12, balloon.x1 - 24, balloon.y0 + text_height - 30};
}

Rect popup_ok_rect(const Rect& balloon, float text_height) {
    const float m = (balloon.x0 + balloon.x1) / 2;
    const float top = balloon.y0 + text_height - 26;
    // In a balloon 240 wide, m is 120: OK spans 62..114 and Snooze 124..180.
    return {m - 58, top, m - 6, top + 18};
}

Rect popup_snooze_rect(const Rect& balloon, float text_height) {
    const float m = (balloon.x0 + balloon.x1) / 2;
    const float top = balloon.y0 + text_height - 26;
    return {m + 4, top, m + 60, top + 18};
}

PopupWindowLayout popup_window_layout(const PopupEntry& popup, float t, float speed, float screen_width,
                                      float screen_height, const PopupTextureLookup& textures) {
    const float base = screen_height - TASKBAR_BAND;
    PopupWindowLayout layout;
    if (popup.kind == PopupKind::Character) {
        std::optional<TextureHandle> figure =
            textures ? textures(popup.bitmap_id, static_cast<std::uint16_t>(popup.bitmap_id + 100)) : std::nullopt;
        if (figure && !*figure) figure.reset();
        const float w = figure ? static_cast<float>((*figure)->width) : MISSING_CHARACTER_WIDTH;
        const float h = figure ? static_cast<float>((*figure)->height) : MISSING_CHARACTER_HEIGHT;
        const float cx = std::max((screen_width - w) * 0.5f, 0.0f);
        const float cy = std::max(base - h, 0.0f);
        const float progress = character_progress(t, speed);
        if (figure) layout.items.push_back(PopupImage{*figure, {cx, cy, cx + w, cy + h}, progress});
        // The catalogue keeps these as wider fields; the balloon reads them as signed 32-bit.
        const auto x_offset = static_cast<float>(static_cast<std::int32_t>(popup.x_offset));
        // For a character `index` is the balloon's height above the figure's top; for a built-in
        // drawing it is the drawing's number.
        const auto lift = static_cast<float>(static_cast<std::int32_t>(popup.index));
        const float bx = x_offset + cx;
        const float by = std::max(cy - lift, 0.0f);
        layout.balloon_rect = {bx, by, bx + CHARACTER_BALLOON_WIDTH, by + CHARACTER_BALLOON_HEIGHT};
        layout.tail_left = popup.x_offset >= 0;
        const std::uint16_t balloon_id = layout.tail_left ? 301 : 303;
        // A balloon's mask id is one above its bitmap's, unlike the figure's, which is 100 above.
        if (textures) layout.balloon_texture = textures(balloon_id, static_cast<std::uint16_t>(balloon_id + 1));
        if (layout.balloon_texture && !*layout.balloon_texture) layout.balloon_texture.reset();
        layout.appeared = progress >= 1.0f;
    } else {
        const bool builtin = popup.kind == PopupKind::BuiltIn;
        const float x = screen_width * 0.5f - 190.0f;
        const float y = base - 170.0f;
        // A negative index becomes 0 before the cast, which would otherwise wrap it to a huge
        // number.
        const std::size_t number = builtin ? static_cast<std::size_t>(std::max<std::int64_t>(popup.index, 0)) : 0;
        layout.items.push_back(PopupProcedural{{x, y, x + BUILTIN_SIZE, y + BUILTIN_SIZE}, number});
        const float bx = x + BUILTIN_BALLOON_OFFSET.x;
        const float by = y + BUILTIN_BALLOON_OFFSET.y;
        layout.balloon_rect = {bx, by, bx + BUILTIN_BALLOON_WIDTH, by + BUILTIN_BALLOON_HEIGHT};
        layout.tail_left = true;
        layout.slide = builtin ? builtin_slide(t, speed) : 0.0f;
        layout.appeared = builtin ? builtin_appeared(t, speed) : true;
    }
    // Has to come last, as it reads the finished balloon and items. On 1920 x 1080 a built-in
    // pop-up gets (770, 736) to (1166, 1022). The slide is not counted: at 170 the drawing starts
    // at y 1032, below the window, and rises into view.
    layout.bounds = popup_bounds(layout.balloon_rect, layout.items, screen_width, base);
    return layout;
}

} // namespace pingwick
