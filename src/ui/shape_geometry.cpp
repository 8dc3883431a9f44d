/*
 * Turns a control's rectangle into the places of its painted parts, with y growing downwards. No
 * function keeps state or calls another here; for a caption, text is wrapped at
 * `caption_wrap_width` first, and its widest line then goes to `caption_block_pos`.
 */
#include "ui/shape_geometry.h"

#include <algorithm>
#include <cmath>

#include "ui/theme.h"

namespace pingwick {

// For a rectangle from (0, 0) to (200, 100) with the tail left, the box ends at y 74 and the tail
// runs (28, 72), (12, 98), (52, 72).
SpeechBubbleGeometry speech_bubble_geometry(const Rect& r, bool tail_left) {
    const float yb = r.y1 - BUBBLE_TAIL_HEIGHT;
    const float xc = tail_left ? r.x0 + 40 : r.x1 - 40;
    const float xt = tail_left ? r.x0 + 12 : r.x1 - 12;
    SpeechBubbleGeometry g;
    g.shadow = {r.x0 + 4, r.y0 + 4, r.x1 + 4, yb + 4};
    g.box = {r.x0, r.y0, r.x1, yb};
    // The base sits 2 points above the box's bottom so the white tail covers
    // the outline there and opens into the box.
    g.tail = {Point{xc - 12, yb - 2}, Point{xt, r.y1 - 2}, Point{xc + 12, yb - 2}};
    return g;
}

// The white outline is the grey one moved 1 right and down, which gives the etched look; the band
// leaves 2 points on either side of the caption.
GroupBoxGeometry group_box_geometry(const Rect& r, float caption_w, float caption_h) {
    GroupBoxGeometry g;
    g.white_outline = {r.x0 + 2, r.y0 + 7, r.x1, r.y1 + 1};
    g.grey_outline = {r.x0 + 1, r.y0 + 6, r.x1 - 1, r.y1};
    g.caption_band = {r.x0 + 7, r.y0 - 1, r.x0 + 11 + caption_w, r.y0 - 1 + caption_h};
    g.caption_pos = {r.x0 + 9, r.y0 - 1};
    return g;
}

Rect caption_clip(const Rect& r, const std::optional<Rect>& extra_clip, const Rect& painter_clip) {
    Rect clip = grown(r, 2);
    if (extra_clip) clip = intersection(clip, *extra_clip);
    return intersection(clip, painter_clip);
}

float caption_wrap_width(const Rect& r) { return std::max(r.width(), 10.0f); }

Point caption_block_pos(const Rect& r, float block_w) { return {(r.x0 + r.x1) / 2 - block_w / 2, r.y0 + 2}; }

float row_text_bottom(float row_height, float line_height) {
    // Without a line height there is nothing to divide by, so the whole row shows.
    if (line_height <= 0) return row_height;
    // A row of 40 with lines of 15 fits floor(39 / 15) = 2, so text shows down to 31.
    const float lines = std::max(1.0f, std::floor((row_height - LIST_ROW_TEXT_OFFSET.y) / line_height));
    return std::min(row_height, LIST_ROW_TEXT_OFFSET.y + lines * line_height);
}

Rect check_box_square(const Rect& r) {
    const float side = theme::CHECK_BOX_WIDTH;
    const float top = (r.y0 + r.y1) / 2 - side / 2;
    return {r.x0, top, r.x0 + side, top + side};
}

Point check_box_label_pos(const Rect& r, float label_h) {
    return {r.x0 + theme::CHECK_BOX_WIDTH + theme::CHECK_BOX_GAP, (r.y0 + r.y1) / 2 - label_h / 2};
}

} // namespace pingwick
