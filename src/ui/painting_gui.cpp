/*
 * Draws captions and speech bubbles by handing ready-made coordinates to an ImGui draw list. The
 * positions come from the shape geometry functions, the colours from the theme and the fonts from
 * the shared atlas. What is decided here is the order of the draw calls: later shapes cover
 * earlier ones, so fills come before the outlines and text that lie on them.
 */
#include "ui/painting.h"

#include <imgui.h>

#include <utility>

#include "ui/fonts.h"
#include "ui/shape_geometry.h"
#include "ui/theme.h"

namespace pingwick {

namespace {

ImVec2 vec(Point p) { return {p.x, p.y}; }

} // namespace

void paint_caption(ImDrawList& painter, std::string_view text, const Rect& r, std::optional<Rgba> fill,
                   std::optional<Rect> extra_clip) {
    const ImVec2 own_min = painter.GetClipRectMin();
    const ImVec2 own_max = painter.GetClipRectMax();
    const Rect clip = caption_clip(r, extra_clip, {own_min.x, own_min.y, own_max.x, own_max.y});
    // Returning before the push keeps PushClipRect and PopClipRect paired.
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
    // With false the new clip replaces the current one instead of being cut to it, which is why
    // caption_clip has already taken in the painter's own clip.
    painter.PushClipRect(ImVec2(clip.x0, clip.y0), ImVec2(clip.x1, clip.y1), false);
    if (fill) painter.AddRectFilled(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), packed(*fill));
    if (!text.empty()) {
        const float wrap = caption_wrap_width(r);
        // Measured with the same font, size and wrap width as the AddText below; if they differed,
        // the block would be off centre.
        const ImVec2 block = text_size(FontFamily::Proportional, CAPTION_TEXT_SIZE, text, wrap);
        const Point pos = caption_block_pos(r, block.x);
        painter.AddText(font_for(FontFamily::Proportional, CAPTION_TEXT_SIZE), CAPTION_TEXT_SIZE, vec(pos),
                        packed(theme::BLACK), text.data(), text.data() + text.size(), wrap);
    }
    painter.PopClipRect();
}

void paint_speech_bubble(ImDrawList& painter, const Rect& r, bool tail_left) {
    const SpeechBubbleGeometry g = speech_bubble_geometry(r, tail_left);
    const ImU32 black = packed(theme::BLACK);
    const ImU32 white = packed(theme::WHITE);
    painter.AddRectFilled(ImVec2(g.shadow.x0, g.shadow.y0), ImVec2(g.shadow.x1, g.shadow.y1), packed(BUBBLE_SHADOW),
                          g.corner_radius);
    // Covers the shadow except for the strip that sticks out 4 points to the right and below.
    painter.AddRectFilled(ImVec2(g.box.x0, g.box.y0), ImVec2(g.box.x1, g.box.y1), white, g.corner_radius);
    painter.AddRect(ImVec2(g.box.x0, g.box.y0), ImVec2(g.box.x1, g.box.y1), black, g.corner_radius, 0, BUBBLE_STROKE);
    // ImGui's anti-aliased fill wants clockwise points (y down).
    const Point a = g.tail[0];
    Point b = g.tail[1];
    Point c = g.tail[2];
    // The base is 24 wide and the tip 26 lower, so the cross product is 0 - 26 * 24 = -624 for
    // either tail side, and the swap makes the order clockwise.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) std::swap(b, c);
    painter.AddTriangleFilled(vec(a), vec(b), vec(c), white);
    // Strokes follow the unswapped g.tail, base to tip to base, leaving the side that opens into
    // the box without a line.
    painter.AddLine(vec(g.tail[0]), vec(g.tail[1]), black, BUBBLE_STROKE);
    painter.AddLine(vec(g.tail[1]), vec(g.tail[2]), black, BUBBLE_STROKE);
}

} // namespace pingwick
