// The desktop area photographed for animation 1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alerts/desktop_snapshot.h"

namespace pingwick {
namespace {

TEST(DesktopSnapshot, AreaIsCentredOnTheMonitorInPixels) {
    struct Case {
        float w, h, scale;
        PixelArea area;
    };
    // The size in points is multiplied by the scale before centring. At 1.5 the 210 x 238 area
    // becomes 315 x 357, and (2880 - 315) / 2 = 1282.5 and (1620 - 357) / 2 = 631.5 are both
    // rounded down. A zero or NaN scale gives an all-zero area, and 1e30 stops at the largest
    // int32 in each field.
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

TEST(DesktopSnapshot, EmptyOrImpossibleAreaLeavesTheAlertWithout) {
    // The negative scale is the one value here that the area table above does not cover.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        Alert alert;
        take_desktop_snapshot(alert, 1280, 720, scale);
        EXPECT_FALSE(alert.snapshot) << scale;
        EXPECT_EQ(alert.snapshot_width, 0u);
    }
}

} // namespace
} // namespace pingwick
