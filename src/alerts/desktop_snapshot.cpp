/*
 * Works out which pixels of the monitor to photograph, and stores the photograph in an alert once
 * its size checks out.
 */
#include "alerts/desktop_snapshot.h"

#include "base/saturate.h"

namespace pingwick {

PixelArea snapshot_area(float width, float height, float scale) {
    const float left = width * 0.5f - SNAPSHOT_WIDTH / 2;
    const float top = height * 0.5f - SNAPSHOT_HEIGHT / 2;
    const float right = left + SNAPSHOT_WIDTH;
    const float bottom = top + SNAPSHOT_HEIGHT;
    // At 1920 x 1080 and scale 1.5, left 855 and top 421 become x 1282 and y 631, with size 315 x
    // 357.
    return {saturate_cast<std::int32_t>(left * scale), saturate_cast<std::int32_t>(top * scale),
            saturate_cast<std::int32_t>((right - left) * scale), saturate_cast<std::int32_t>((bottom - top) * scale)};
}

void attach_snapshot(Alert& alert, std::vector<std::uint32_t> pixels, std::uint32_t width, std::uint32_t height) {
    if (pixels.size() != static_cast<std::size_t>(width) * height) return;
    alert.snapshot = std::move(pixels);
    alert.snapshot_width = width;
    alert.snapshot_height = height;
}

} // namespace pingwick
