// The desktop area photographed for animation 1, and the photograph handed over.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alerts/desktop_snapshot.h"

namespace pingwick {
namespace {

// The area is 210 x 238 points, centred first and scaled afterwards. At scale 1.5 the left edge is
// (1920 - 210) / 2 * 1.5 = 1282.5, cut to 1282, and the size becomes 315 x 357.
TEST(DesktopSnapshot, AreaIsCentredOnTheMonitorInPixels) {
    struct Case {
        float w, h, scale;
        PixelArea area;
    };
    // A scale of zero or NaN gives an empty area, and a huge one stops at the largest 32-bit value
    // instead of overflowing.
    const Case cases[] = {
        {1280, 720, 1.0f, {535, 241, 210, 238}},
        {1920, 1080, 1.5f, {1282, 631, 315, 357}},
        {100, 100, 1.0f, {-55, -69, 210, 238}}, // a monitor smaller than the area: the read is refused
        {1280, 720, 0.0f, {0, 0, 0, 0}},
        {1280, 720, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}},
        {1280,
         720,
         1e30f,
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
          std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}},
    };
    for (const Case& c : cases) EXPECT_EQ(snapshot_area(c.w, c.h, c.scale), c.area) << c.w << " at " << c.scale;
}

TEST(DesktopSnapshot, OnlyPixelsThatFillTheSizeAreAttached) {
    struct Case {
        std::size_t pixels;
        std::uint32_t width, height;
        bool attached;
    };
    // The count must equal width times height exactly: 6 fits 3 x 2, while 5 and 7 do not. Zero
    // pixels fit 0 x 4.
    const Case cases[] = {{6, 3, 2, true}, {5, 3, 2, false}, {7, 3, 2, false}, {0, 0, 4, true}, {1, 0, 0, false}};
    for (const Case& c : cases) {
        Alert alert;
        attach_snapshot(alert, std::vector<std::uint32_t>(c.pixels, 0xff0000ffu), c.width, c.height);
        EXPECT_EQ(alert.snapshot.has_value(), c.attached) << c.pixels << " for " << c.width << "x" << c.height;
        // Refused pixels leave the size at zero too.
        EXPECT_EQ(alert.snapshot_width, c.attached ? c.width : 0u);
        EXPECT_EQ(alert.snapshot_height, c.attached ? c.height : 0u);
    }
}

} // namespace
} // namespace pingwick
