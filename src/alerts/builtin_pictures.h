// The six built-in drawings as lists of painter shapes at an instant: built
// each frame from sines and constants, so a motion follows the alert's age.
// The window body hands the shapes to the painter in list order.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "base/geometry.h"

namespace pingwick {

namespace picture {

inline constexpr Rgba BLACK{0, 0, 0, 255};
inline constexpr float STROKE = 3; // every outline and line unless given

struct Disc {
    Point centre;
    float radius = 0;
    Rgba colour;
};

struct Ring {
    Point centre;
    float radius = 0;
    Rgba colour = BLACK;
    float width = STROKE;
};

struct Segment {
    Point from;
    Point to;
    Rgba colour = BLACK;
    float width = STROKE;
};

// A convex polygon's fill; concave outlines are filled as several of these.
struct ConvexFill {
    std::vector<Point> points;
    Rgba colour;
};

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
    Rgba colour = BLACK;
    float width = STROKE;
};

struct RoundedRect {
    Rect rect;
    float radius = 0;
    Rgba colour;
    bool filled = true;
    float width = STROKE; // outline only
};

} // namespace picture

using PictureShape = std::variant<picture::Disc, picture::Ring, picture::Segment, picture::ConvexFill,
                                  picture::Polyline, picture::RoundedRect>;

// Row `number` of BUILTIN_POPUPS at `t` seconds, centred on `centre` with
// radius `r`: 0 alarm clock, 1 bell, 2 sticky note, 3 rocket, 4 sunshine,
// any other number the owl.
std::vector<PictureShape> builtin_picture(std::size_t number, Point centre, float r, float t);

} // namespace pingwick
