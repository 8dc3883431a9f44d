// A colour-keyed window's shape where it is made by hand: its non-magenta
// pixels as rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/colour_key_shape.h"

namespace pingwick::platform {
namespace {

// Rows from the top; '.' is magenta, anything else is drawn.
std::vector<std::uint8_t> picture(const std::vector<std::string>& rows, bool bottom_up) {
    std::vector<std::uint8_t> rgba;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[bottom_up ? rows.size() - 1 - i : i];
        for (char c : row) {
            // A near-magenta pixel belongs to the drawing: only the exact key is cut.
            const std::uint8_t g = c == '.' ? 0 : c == 'n' ? 1 : 200;
            rgba.insert(rgba.end(), {255, g, 255, 255});
        }
    }
    return rgba;
}

TEST(ColourKeyShape, RunsOfRowsMergeWhileTheyMatch) {
    const std::vector<std::string> rows{
        "......", ".##.#.", ".##.#.", "..n...", "......",
    };
    for (bool bottom_up : {false, true}) {
        const auto rgba = picture(rows, bottom_up);
        const std::vector<ShapeRect> expected{{1, 1, 2, 2}, {4, 1, 1, 2}, {2, 3, 1, 1}};
        EXPECT_EQ(non_magenta_rectangles(rgba, 6, 5, bottom_up), expected) << bottom_up;
    }
}

TEST(ColourKeyShape, AllMagentaIsEmptyAndAllDrawnIsOneRectangle) {
    EXPECT_TRUE(non_magenta_rectangles(picture({"...", "..."}, false), 3, 2, false).empty());
    EXPECT_EQ(non_magenta_rectangles(picture({"###", "###"}, false), 3, 2, false),
              (std::vector<ShapeRect>{{0, 0, 3, 2}}));
    // The same runs after a gap start a new rectangle.
    EXPECT_EQ(non_magenta_rectangles(picture({"#..", "...", "#.."}, false), 3, 3, false),
              (std::vector<ShapeRect>{{0, 0, 1, 1}, {0, 2, 1, 1}}));
}

TEST(ColourKeyShape, ShortOrEmptyBufferGivesNoShape) {
    const auto rgba = picture({"###"}, false);
    EXPECT_TRUE(non_magenta_rectangles(rgba, 3, 2, false).empty());
    EXPECT_TRUE(non_magenta_rectangles(rgba, 0, 1, false).empty());
    EXPECT_TRUE(non_magenta_rectangles({}, -1, 5, false).empty());
}

} // namespace
} // namespace pingwick::platform
