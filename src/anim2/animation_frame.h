// src/anim2: the cartoon animations. The twelve animations of the second
// cartoon library are timelines in code; this is the unit's only public header.
//
//   animation_frame.h/.cpp   the frame machinery: parameters, the draw list and
//                            sound cues of one instant, `animation_frame`, and
//                            the rules the timelines share (reveal, balloon
//                            place, message panel, bitmap sizes)
//   timelines.h              the timelines' common input and arithmetic (internal)
//   animations_0_to_5.cpp    0 plane, 1 saw, 2 rise_and_panel, 3 walker, 4 pair,
//                            5 hopper
//   animations_6_to_11.cpp   6 slide_in, 7 falling_box, 8 rise_above_taskbar,
//                            9 two_lines, 10 message_board, 11 rising_panel
//
// `animation_frame` is a pure function of its arguments: it keeps no
// state, opens, plays and paints nothing, and may be asked for any instant in
// any order. The alert window plays the cues that have come due and paints
// the draw list.
//
// Geometry is in points of the full-screen overlay, origin at the monitor's
// top-left corner, y downwards. All arithmetic is 32-bit float; every
// float-to-integer conversion saturates and maps NaN to 0.
//
// [SECTION] Geometry
// [SECTION] Parameters
// [SECTION] Draw commands
// [SECTION] Sound cues
// [SECTION] Frame
// [SECTION] Frame function
// [SECTION] Shared rules
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "base/geometry.h"
#include "media/cartoon_library.h"

namespace pingwick {

// [SECTION] Geometry

namespace draw {

using Point = pingwick::Point;
using Rect = pingwick::Rect; // (min x, min y, max x, max y)
using Colour = pingwick::Rgba;

inline constexpr Colour WHITE{255, 255, 255, 255};

} // namespace draw

// [SECTION] Parameters

struct AnimParams {
    float width = 0;        // monitor width in points
    float height = 0;       // monitor height in points
    float taskbar_line = 0; // height - 48: top of the taskbar band
    float speed = 1;        // 1.0 = normal; the player uses max(speed, 0.1)
    std::uint32_t seed = 0; // the alert's random seed
};

// [SECTION] Draw commands

namespace draw {

// Library bitmap at its natural size (one pixel per point), top-left at (x, y).
struct Sprite {
    std::optional<Rect> source;        // part of the bitmap in pixels; none = whole
    std::optional<std::uint16_t> mask; // mask bitmap; none = mask_bitmap_id(bitmap_id)
    float x = 0;
    float y = 0;
    std::uint16_t bitmap_id = 0;
    bool operator==(const Sprite&) const = default;
};

struct FillRect {
    std::optional<Rect> clip;
    Rect rect;
    Colour colour;
    bool operator==(const FillRect&) const = default;
};

// Black outline of `width` points lying inside `rect`.
struct StrokeRect {
    std::optional<Rect> clip;
    Rect rect;
    float width = 1;
    bool operator==(const StrokeRect&) const = default;
};

// The alert's message text written in `rect`.
struct Text {
    std::optional<Rect> clip;
    Rect rect;
    std::optional<Colour> fill;
    bool operator==(const Text&) const = default;
};

// Black line segment.
struct Line {
    Point from;
    Point to;
    float width = 1;
    bool operator==(const Line&) const = default;
};

// The alert's desktop snapshot stretched over `rect`.
struct Snapshot {
    Rect source_area; // always the snapshot's size, (0, 0, 210, 238)
    Rect rect;
    bool operator==(const Snapshot&) const = default;
};

// Silver message box with a clock icon and the message text.
struct ClassicBox {
    Rect rect;
    bool with_ok = false; // OK (and Snooze when there is a reminder) inside
    bool operator==(const ClassicBox&) const = default;
};

} // namespace draw

using DrawCommand = std::variant<draw::Sprite, draw::FillRect, draw::StrokeRect, draw::Text, draw::Line, draw::Snapshot,
                                 draw::ClassicBox>;

inline constexpr draw::Rect SNAPSHOT_AREA{0, 0, 210, 238};

// [SECTION] Sound cues

enum class CueSource : std::uint8_t {
    File = 0,     // a sound file name, looked up like any sound
    Resource = 1, // a "DATA" resource of the alert's library, played as WAV
};

struct SoundCue {
    float start_ms = 0; // elapsed alert time at which the cue is due
    CueSource source = CueSource::File;
    std::string_view name; // a fixed text of the program (static storage)
    bool operator==(const SoundCue&) const = default;
};

// [SECTION] Frame

inline constexpr float BALLOON_WIDTH = 226;
inline constexpr float BALLOON_HEIGHT = 135;

struct Balloon {
    draw::Point top_left;
    // true: right of the speaker, bitmap 301 / mask 302;
    // false: left of it, bitmap 303 / mask 304.
    bool right_of_figure = false;
    bool operator==(const Balloon&) const = default;
};

inline constexpr std::uint16_t balloon_bitmap(const Balloon& b) { return b.right_of_figure ? 301 : 303; }
inline constexpr std::uint16_t balloon_mask(const Balloon& b) { return b.right_of_figure ? 302 : 304; }

struct AnimationFrame {
    std::vector<DrawCommand> draws; // painted in order, later on top
    // Every cue of the timeline that exists at this instant, due or not, in
    // a fixed order so that a cue keeps its position from frame to frame.
    std::vector<SoundCue> cues;
    std::optional<draw::Point> message_pos; // top-left of OK when there is no balloon
    std::optional<Balloon> balloon;
    bool controls_shown = false; // OK and Snooze are offered
    bool finished = false;       // the caller ends the alert (animation 7's ending only)
    bool operator==(const AnimationFrame&) const = default;
};

inline constexpr std::uint64_t ANIMATION_COUNT = 12;

// [SECTION] Frame function

struct BitmapSize {
    float width = 0;
    float height = 0;
    bool operator==(const BitmapSize&) const = default;
};

// Size of a bitmap of the animation's library; (0, 0) when it is missing.
using BitmapSizeLookup = std::function<BitmapSize(std::uint16_t bitmap_id)>;

// The frame of animation `index` at `elapsed_ms` of real time since the
// alert was created. Only animation 7 reads `ending` and `ending_start`
// (elapsed ms at which its ending began). An index of 12 or more gives a
// frame with only `controls_shown` set.
AnimationFrame animation_frame(std::uint64_t index, float elapsed_ms, const AnimParams& params,
                               std::span<const CartoonLibrary> libraries, std::size_t library_index, bool ending,
                               float ending_start);

// The same with the bitmap sizes given by `sizes` instead of a library.
AnimationFrame animation_frame_from_sizes(std::uint64_t index, float elapsed_ms, const AnimParams& params,
                                          const BitmapSizeLookup& sizes, bool ending, float ending_start);

// [SECTION] Shared rules

// Width and height from the bitmap resource's header, without decoding it;
// (0, 0) when the library, its module, the resource or a readable header is
// missing.
BitmapSize library_bitmap_size(std::span<const CartoonLibrary> libraries, std::size_t library_index,
                               std::uint16_t bitmap_id);
// The same over a resource's bytes.
BitmapSize bitmap_header_size(Bytes resource);

// An extent uncovered gradually over `frames` reveal frames.
struct Reveal {
    float n = 4;              // 16 / s rounded, clamped to 4..40
    float step = 1;           // extent added per frame
    std::uint32_t frames = 0; // ceil(size / step)
};

// `speed` is s, already raised to at least 0.1.
Reveal reveal(float size, float speed);
// Extent shown after reveal frame `frame` (counting from 0).
float revealed_extent(const Reveal& r, float frame, float size);

// Balloon for a figure spanning `left` to `right`: right of it when it fits
// on a screen `screen_width` wide, else left of it.
Balloon place_balloon(float screen_width, float left, float right, float top);

// White panel with an outline, the message text in its upper half and
// bitmap `bitmap_id` (with mask_bitmap_id's mask) below the text.
void push_message_panel(float left, float width, float height, std::vector<DrawCommand>& draws, float top,
                        const draw::Rect& clip, std::uint16_t bitmap_id);

} // namespace pingwick
