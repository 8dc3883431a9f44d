#include "platform/colour_key_shape.h"

#include <cstddef>
#include <cstring>

#include "base/geometry.h"

namespace pingwick::platform {

namespace {

// Red, green and blue of a pixel read as one little-endian word; alpha is
// whatever the drawing left in the frame buffer and is ignored.
constexpr std::uint32_t COLOUR_BITS = 0x00FFFFFFu;
constexpr std::uint32_t KEY_BITS = packed(KEY_COLOUR) & COLOUR_BITS;

bool is_key(const std::uint8_t* pixel) {
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    return (word & COLOUR_BITS) == KEY_BITS;
}

} // namespace

std::vector<ShapeRect> non_magenta_rectangles(std::span<const std::uint8_t> rgba, int width, int height,
                                              bool bottom_up) {
    std::vector<ShapeRect> rects;
    if (width <= 0 || height <= 0) return rects;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    if (rgba.size() < row_bytes * static_cast<std::size_t>(height)) return rects;

    // The runs of the row above and where their rectangles start in `rects`.
    std::vector<std::int32_t> above;
    std::vector<std::int32_t> runs;
    std::size_t above_first = 0;
    const std::uint8_t* previous = nullptr;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(bottom_up ? height - 1 - y : y);
        const std::uint8_t* p = rgba.data() + row * row_bytes;
        // A row like the one above has its runs: most rows of a still drawing are.
        if (previous != nullptr && std::memcmp(p, previous, row_bytes) == 0) {
            for (std::size_t i = above_first; i < rects.size() && !above.empty(); ++i) ++rects[i].height;
            continue;
        }
        previous = p;
        runs.clear();
        int x = 0;
        while (x < width) {
            while (x < width && is_key(p + static_cast<std::size_t>(x) * 4)) ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && !is_key(p + static_cast<std::size_t>(x) * 4)) ++x;
            runs.push_back(start);
            runs.push_back(x - start);
        }
        if (!runs.empty() && runs == above) {
            // The same runs as the row above: those rectangles grow by a row.
            for (std::size_t i = above_first; i < rects.size(); ++i) ++rects[i].height;
            continue;
        }
        above_first = rects.size();
        for (std::size_t i = 0; i < runs.size(); i += 2) rects.push_back({runs[i], y, runs[i + 1], 1});
        above.swap(runs);
    }
    return rects;
}

} // namespace pingwick::platform
