// Where a pop-up window stands and what it holds: the built-in drawings and
// the cartoon characters with their message balloons, in screen points with
// the monitor's top-left as origin. Pure rules; the window body
// (popup_window.h) paints them.
//
// [SECTION] Items and scene
// [SECTION] Timing rules
// [SECTION] Layout
#pragma once

#include <cstddef>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "alerts/alert.h"
#include "base/geometry.h"
#include "base/texture.h"
#include "media/cartoon_library.h"

namespace pingwick {

// [SECTION] Items and scene

// A library bitmap shown from its left edge over `progress` (0..1) of its width.
struct PopupImage {
    TextureHandle texture;
    Rect rect;
    float progress = 1;
};

// A built-in drawing: row `number` of BUILTIN_POPUPS (any other number: the owl).
struct PopupProcedural {
    Rect rect;
    std::size_t number = 0;
};

using PopupItem = std::variant<PopupImage, PopupProcedural>;

// What the pop-up window's body gets for one frame.
struct PopupScene {
    Point origin; // the window's top-left in screen points
    std::vector<PopupItem> items;
    float slide = 0;       // points added to the y of every procedural item
    float t = 0;           // seconds since the alert was created
    bool appeared = false; // the balloon, the text and the buttons are shown
    Rect balloon_rect;
    std::optional<TextureHandle> balloon_texture; // none: the balloon is painted in code
    bool tail_left = true;
    std::string_view text;
    AlertActionSlot action; // written by OK, the keys and the Snooze menu
    bool has_reminder = false;
};

// [SECTION] Timing rules

// Seconds between two instants as a 32-bit float (0 for an instant before `created`).
float alert_age_seconds(std::chrono::steady_clock::time_point created, std::chrono::steady_clock::time_point now);

// The built-in drawing's distance below its place: 170 at age 0, 0 from 0.5 / speed s on.
float builtin_slide(float t, float speed);
bool builtin_appeared(float t, float speed);

// Reveal frames of a character: 20 / speed rounded, clamped to 4..40, 35 ms each.
std::uint32_t character_reveal_frames(float speed);
float character_progress(float t, float speed);

// [SECTION] Layout

inline constexpr float TASKBAR_BAND = 48;  // points at the bottom of the screen
inline constexpr float BUILTIN_SIZE = 160; // a built-in drawing's square
inline constexpr float BUILTIN_SLIDE_DISTANCE = 170;
inline constexpr Point BUILTIN_BALLOON_OFFSET{150, -120}; // from the drawing's top-left
inline constexpr float BUILTIN_BALLOON_WIDTH = 240;
inline constexpr float BUILTIN_BALLOON_HEIGHT = 150;
inline constexpr float CHARACTER_BALLOON_WIDTH = 226;
inline constexpr float CHARACTER_BALLOON_HEIGHT = 135;
inline constexpr float MISSING_CHARACTER_WIDTH = 140;
inline constexpr float MISSING_CHARACTER_HEIGHT = 200;
inline constexpr float BOUNDS_MARGIN = 6; // around the balloon

// Library bitmaps of the pop-up's own library: (bitmap id, mask id) -> texture.
using PopupTextureLookup = std::function<std::optional<TextureHandle>(std::uint16_t bitmap_id, std::uint16_t mask_id)>;

struct PopupWindowLayout {
    std::vector<PopupItem> items;
    Rect balloon_rect;
    std::optional<TextureHandle> balloon_texture;
    bool tail_left = true;
    float slide = 0;
    bool appeared = false;
    Rect bounds; // the window, in screen points
};

// The items, balloon and flags of a pop-up window for an alert of kind
// BuiltIn, Character, Saying or Random at age `t`, on a screen
// `screen_width` x `screen_height`, then its bounds.
PopupWindowLayout popup_window_layout(const PopupEntry& popup, float t, float speed, float screen_width,
                                      float screen_height, const PopupTextureLookup& textures);

// The balloon grown by 6 on every side united with every item, cut to
// (0, 0) - (screen_width, base).
Rect popup_bounds(const Rect& balloon, const std::vector<PopupItem>& items, float screen_width, float base);

// The OK button of the balloon (52 x 18) and the Snooze menu's place beside
// it (56 x 18), in the balloon's coordinates: `text_height` is 104 under a
// library balloon, the balloon's height less 26 under a painted one.
Rect popup_ok_rect(const Rect& balloon, float text_height);
Rect popup_snooze_rect(const Rect& balloon, float text_height);
// Where the message is set inside the balloon.
Rect popup_text_rect(const Rect& balloon, float text_height);
inline constexpr float LIBRARY_BALLOON_TEXT_HEIGHT = 104;
float popup_text_height(const Rect& balloon, bool library_balloon);

} // namespace pingwick
