// The desktop under animation 1, photographed while its alert is made, so
// that the animation can saw it apart.
#pragma once

#include <cstdint>
#include <optional>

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

// Takes the snapshot into the alert; any failure leaves it without one.
void take_desktop_snapshot(Alert& alert, float monitor_width, float monitor_height, float scale);

} // namespace pingwick
