// Painting helpers shared by the alert windows, drawn on an ImGui draw list
// in call order.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"

struct ImDrawList;

namespace pingwick {

// The text in the proportional font at 13 points, black, wrapped at the
// rectangle's width (10 at least), centred horizontally, its top 2 points
// below the rectangle's; clipped to the rectangle grown by 2, cut to
// `extra_clip` and to the painter's clip.
void paint_caption(ImDrawList& painter, std::string_view text, const Rect& r, std::optional<Rgba> fill,
                   std::optional<Rect> extra_clip = std::nullopt);

// The bubble's box takes the rectangle less its bottom 26 points; the tail
// hangs below it, to the left or the right. The caller draws the text.
void paint_speech_bubble(ImDrawList& painter, const Rect& r, bool tail_left);

} // namespace pingwick
