// Where the painted shapes of the controls and the alert helpers go: plain
// arithmetic on rectangles, drawn by the _gui files.
//
// [SECTION] Speech bubble
// [SECTION] Group box
// [SECTION] Caption
// [SECTION] Rows and fields
#pragma once

#include <array>
#include <optional>

#include "base/geometry.h"

namespace pingwick {

// [SECTION] Speech bubble

struct SpeechBubbleGeometry {
    Rect shadow; // filled dark grey, box only
    Rect box;    // filled white, outlined 3 points black
    float corner_radius = 22;
    std::array<Point, 3> tail; // base left, tip, base right: filled white, slanting sides stroked
};

inline constexpr float BUBBLE_TAIL_HEIGHT = 26;
inline constexpr Rgba BUBBLE_SHADOW{64, 64, 64, 255};
inline constexpr float BUBBLE_STROKE = 3;

SpeechBubbleGeometry speech_bubble_geometry(const Rect& r, bool tail_left);

// [SECTION] Group box

struct GroupBoxGeometry {
    Rect white_outline;
    Rect grey_outline;
    Rect caption_band; // silver, blanks the frame lines behind the caption
    Point caption_pos; // top-left of the caption
};

inline constexpr float GROUP_CAPTION_SIZE = 12;

// `caption_w` x `caption_h`: the caption's laid-out size at 12 points.
GroupBoxGeometry group_box_geometry(const Rect& r, float caption_w, float caption_h);

// [SECTION] Caption

inline constexpr float CAPTION_TEXT_SIZE = 13;

// The clip of a painted caption: the rectangle grown by 2, cut to the extra
// clip and the painter's clip.
Rect caption_clip(const Rect& r, const std::optional<Rect>& extra_clip, const Rect& painter_clip);

// The caption wraps at the rectangle's width, but never below 10 points.
float caption_wrap_width(const Rect& r);

// Top-left of a laid-out block `block_w` wide (its widest line), centred on the rectangle.
Point caption_block_pos(const Rect& r, float block_w);

// [SECTION] Rows and fields

inline constexpr float LIST_ROW_HEIGHT = 16;
inline constexpr Point LIST_ROW_TEXT_OFFSET{3, 1};
inline constexpr float LIST_ROW_WRAP_INSET = 6;
inline constexpr float LIST_BOX_INSET = 2;
inline constexpr Point TEXT_FIELD_PADDING{4, 2};
inline constexpr float CHOICE_WIDTH_INSET = 8;

// How far down a row of `row_height` its text shows: the whole lines of
// `line_height` that fit below the text's offset (at least one), so a
// wrapped line that does not fit leaves no sliver of its tops in the row.
float row_text_bottom(float row_height, float line_height);

// A check box or radio button placed at the left edge of `r`, centred vertically.
Rect check_box_square(const Rect& r);
Point check_box_label_pos(const Rect& r, float label_h);

// The buttons of the queued message box.
inline constexpr float CONFIRM_BUTTON_WIDTH = 70;
inline constexpr float CONFIRM_BUTTON_HEIGHT = 22;

} // namespace pingwick
