#include "platform/colour_key_shape.h"

#include <cstddef>

namespace pingwick::platform {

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
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(bottom_up ? height - 1 - y : y);
        const std::uint8_t* p = rgba.data() + row * row_bytes;
        runs.clear();
        int x = 0;
        while (x < width) {
            while (x < width && p[x * 4] == 255 && p[x * 4 + 1] == 0 && p[x * 4 + 2] == 255) ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && !(p[x * 4] == 255 && p[x * 4 + 1] == 0 && p[x * 4 + 2] == 255)) ++x;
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
