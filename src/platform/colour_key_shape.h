// Where the colour key has to be made by hand (X11's shape extension), a
// window's shape is the set of its pixels that are not magenta, given as
// rectangles: runs along each row, rows with the same runs merged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pingwick::platform {

struct ShapeRect {
    std::int32_t x = 0;
    std::int32_t y = 0; // from the top
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ShapeRect&) const = default;
};

// `rgba`: width x height pixels, 4 bytes each; rows from the bottom when
// `bottom_up` (as OpenGL reads them back). A pixel belongs to the shape unless
// it is exactly KEY_COLOUR (alpha aside).
std::vector<ShapeRect> non_magenta_rectangles(std::span<const std::uint8_t> rgba, int width, int height,
                                              bool bottom_up);

} // namespace pingwick::platform
