// The desktop under animation 1, photographed by the app while its alert is
// made, so that the animation can saw it apart.
#pragma once

#include <cstdint>
#include <vector>

#include "alerts/alert.h"

namespace pingwick {

// The cartoon animation that paints the snapshot.
inline constexpr std::int64_t SAWING_ANIMATION = 1;

inline constexpr float SNAPSHOT_WIDTH = 210; // points, centred on the monitor
inline constexpr float SNAPSHOT_HEIGHT = 238;

struct PixelArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const PixelArea&) const = default;
};

// The 210 x 238 point area centred on a monitor of `width` x `height`
// points, in pixels at `scale` pixels per point (each value truncated toward
// zero, saturating; NaN gives 0).
PixelArea snapshot_area(float width, float height, float scale);

// Hands the app's photograph of snapshot_area to the alert: rows from the
// top, each pixel's bytes red, green, blue, 255. Pixels that do not fill
// width x height exactly leave the alert without a snapshot.
void attach_snapshot(Alert& alert, std::vector<std::uint32_t> pixels, std::uint32_t width, std::uint32_t height);

} // namespace pingwick
