// The full-screen window of a cartoon animation: the painter's items made
// from an animation frame's draw list, the inputs of one frame, and the rules
// the alert pass follows for its sound cues and animation 7's closing
// sequence. Pure; the window body paints the items.
//
// [SECTION] Items
// [SECTION] Frame inputs
// [SECTION] Sound cues
// [SECTION] Closing
// [SECTION] Drawing
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "alerts/alert.h"
#include "anim2/animation_frame.h"
#include "base/geometry.h"
#include "base/texture.h"
#include "ne/ne_module.h"

namespace pingwick {

// [SECTION] Items

namespace cartoon {

// The texture's `uv` part stretched over `rect`, untinted.
struct Image {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    TextureHandle texture; // held for the frame, so it outlives any change to the libraries
};

struct FilledRect {
    Rect rect;
    Rgba colour;
    std::optional<Rect> clip;
};

// Black outline of `width` lying inside `rect`.
struct StrokedRect {
    Rect rect;
    float width = 1;
    std::optional<Rect> clip;
};

// The alert's text through paint_caption.
struct Caption {
    Rect rect;
    std::optional<Rgba> fill;
    std::optional<Rect> clip;
};

struct Line {
    Point from;
    Point to;
    float width = 1;
};

// Silver message box with a clock icon, the text and, with `with_ok`, its buttons.
struct ClassicBox {
    Rect rect;
    bool with_ok = false;
};

} // namespace cartoon

using CartoonItem = std::variant<cartoon::Image, cartoon::FilledRect, cartoon::StrokedRect, cartoon::Caption,
                                 cartoon::Line, cartoon::ClassicBox>;

// A bitmap of the alert's library: (bitmap id, mask id) -> texture.
using CartoonTextureLookup =
    std::function<std::optional<TextureHandle>(std::uint16_t bitmap_id, std::uint16_t mask_id)>;

// One item per command, in order; a sprite without a texture and a snapshot
// without the alert's snapshot texture give none.
std::vector<CartoonItem> cartoon_items(std::span<const DrawCommand> draws, const CartoonTextureLookup& textures,
                                       const std::optional<TextureHandle>& snapshot);

// A stroked rectangle's painter clip (its `clip`, or `rect` grown by the
// width) and the path its stroke follows (`rect` shrunk by half the width).
Rect stroked_rect_clip(const cartoon::StrokedRect& item);
Rect stroked_rect_path(const cartoon::StrokedRect& item);

// [SECTION] Frame inputs

struct CartoonBalloon {
    std::optional<TextureHandle> texture; // none: a drawn speech bubble
    Rect rect;                            // 226 x 135 from the balloon's top-left
    bool right_of_figure = false;
};

struct CartoonOverlay {
    std::string_view text;
    std::vector<CartoonItem> items;
    AlertActionSlot action;
    bool has_reminder = false;
    std::optional<Point> message_pos;
    std::optional<CartoonBalloon> balloon;
    bool controls_shown = false;
};

// Where OK stands (Snooze 62 points right of it): under the balloon's text,
// else at `message_pos`; none while the controls are hidden.
std::optional<Point> cartoon_button_anchor(const CartoonOverlay& overlay);

// The parts of a classic message box at (x0, y0) - (x1, y1).
struct ClassicBoxLayout {
    Point clock_centre; // white disc and green ring of radius 12
    Rect text;
    Rect ok;     // 66 x 22
    Rect snooze; // 70 x 22
};
ClassicBoxLayout classic_box_layout(const Rect& box);

// The balloon of a frame, its bitmap 301 / mask 302 right of the figure, else 303 / 304.
std::optional<CartoonBalloon> cartoon_balloon(const AnimationFrame& frame, const CartoonTextureLookup& textures);

// [SECTION] Sound cues

// Lengthens `played` to the number of cues (it never shrinks), then marks
// every unmarked cue whose start has come, in order, and hands it to `play`
// when sound is on. Marked cues never play again.
void play_due_cues(std::vector<std::uint8_t>& played, std::span<const SoundCue> cues, float elapsed_ms,
                   bool sound_enabled, const std::function<void(const SoundCue&)>& play);

// The bytes of a resource cue: ("DATA", the name in upper case) in the module
// of library `library_index`, cut at the end of the file; none when the
// library, its module or the resource is missing.
std::optional<Bytes> cue_resource_bytes(std::span<const CartoonLibrary> libraries, std::size_t library_index,
                                        std::string_view name);

// [SECTION] Closing

inline constexpr std::uint64_t ANIMATION_WITH_ENDING = 7;

// The command of a finished frame: Close, or Snooze with the minutes deferred
// by the closing sequence.
AlertActionSlot finished_command(const std::optional<AlertEnding>& ending);

// What the overlay's action becomes: animation 7's first Close or Snooze
// starts its closing sequence at `elapsed_ms` (no command this frame), and
// once it runs every action is dropped. Other animations pass it on.
AlertActionSlot overlay_command(std::uint64_t animation, std::optional<AlertEnding>& ending, AlertActionSlot action,
                                float elapsed_ms);

// [SECTION] Drawing (the overlay window's body, in its window's ImGui context)

// Fills the window with a magenta panel (no margin, no border), paints the
// frame and gives whether the system asked to close the window this frame.
bool cartoon_overlay_frame(CartoonOverlay& overlay);

// The items in order, the balloon with its text, OK and the Snooze menu at
// the button anchor; Escape or Enter writes Close over any other choice.
void paint_cartoon_items(CartoonOverlay& overlay);

} // namespace pingwick
