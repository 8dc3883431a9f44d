// The per-animation timelines behind `animation_frame`, and the small
// arithmetic they share. Internal to src/anim2.
#pragma once

#include <cmath>
#include <cstdint>

#include "anim2/animation_frame.h"
#include "base/saturate.h"

namespace pingwick::timeline {

// What every timeline is given; `s` is the speed raised to at least 0.1.
// The timelines keep the one-letter names of their formulas: t the elapsed
// time in ms, s the speed factor (at least 0.1), W and H the monitor's width
// and height in points, TB the top of the 48-point taskbar band.
struct Input {
    float t = 0;  // elapsed ms, real time
    float s = 1;  // speed factor
    float W = 0;  // monitor width, points
    float H = 0;  // monitor height, points
    float TB = 0; // top of the taskbar band, points
    std::uint32_t seed = 0;
    const BitmapSizeLookup* sizes = nullptr;
    bool ending = false;
    float ending_start = 0;

    BitmapSize size(std::uint16_t id) const { return (sizes && *sizes) ? (*sizes)(id) : BitmapSize{}; }
};

void plane(const Input& in, AnimationFrame& frame);              // 0
void saw(const Input& in, AnimationFrame& frame);                // 1
void rise_and_panel(const Input& in, AnimationFrame& frame);     // 2
void walker(const Input& in, AnimationFrame& frame);             // 3
void pair(const Input& in, AnimationFrame& frame);               // 4
void hopper(const Input& in, AnimationFrame& frame);             // 5
void slide_in(const Input& in, AnimationFrame& frame);           // 6
void falling_box(const Input& in, AnimationFrame& frame);        // 7
void rise_above_taskbar(const Input& in, AnimationFrame& frame); // 8
void two_lines(const Input& in, AnimationFrame& frame);          // 9
void message_board(const Input& in, AnimationFrame& frame);      // 10
void rising_panel(const Input& in, AnimationFrame& frame);       // 11

// [SECTION] Shared arithmetic

inline float maxf(float a, float b) { return max_ignore_nan(a, b); }
inline float minf(float a, float b) { return min_ignore_nan(a, b); }

// A bitmap id plus a frame offset, wrapping like the 16-bit ids they are.
inline std::uint16_t id_plus(std::uint16_t base, std::uint32_t offset) {
    return static_cast<std::uint16_t>(base + offset);
}

inline draw::Sprite sprite(std::uint16_t id, std::uint16_t mask, float x, float y) {
    return draw::Sprite{std::nullopt, mask, x, y, id};
}
inline draw::Sprite sprite_part(std::uint16_t id, std::uint16_t mask, float x, float y, draw::Rect source) {
    return draw::Sprite{source, mask, x, y, id};
}
// No explicit mask: the painter uses mask_bitmap_id(id).
inline draw::Sprite sprite_implicit_mask(std::uint16_t id, float x, float y) {
    return draw::Sprite{std::nullopt, std::nullopt, x, y, id};
}

inline void add_cue(AnimationFrame& frame, float start_ms, CueSource source, std::string_view name) {
    frame.cues.push_back(SoundCue{start_ms, source, name});
}

} // namespace pingwick::timeline
