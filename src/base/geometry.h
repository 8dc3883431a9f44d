// Rectangles, points and colours in points, shared by the drawing code and
// the animation frames it paints.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace pingwick {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

// (min x, min y, max x, max y).
struct Rect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    bool operator==(const Rect&) const = default;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline Rect grown(const Rect& r, float by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// The overlap of two rectangles; empty (x1 <= x0 or y1 <= y0) when they miss.
inline Rect intersection(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

// Pop-up windows are cleared to this colour, which the system is asked to
// show see-through: the colour key.
inline constexpr Rgba KEY_COLOUR{255, 0, 255, 255};

// Red, green, blue and alpha from 0 to 1, as OpenGL's clear colour takes them.
constexpr std::array<float, 4> unit_floats(Rgba c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

// ImGui's packed colour (IM_COL32 layout: red in the low byte).
constexpr std::uint32_t packed(Rgba c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

} // namespace pingwick
