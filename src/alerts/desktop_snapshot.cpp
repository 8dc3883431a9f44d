/*
 * Works out the centred pixel area, captures it and moves the pixels with their size into the
 * alert.
 */
#include "alerts/desktop_snapshot.h"

#include "base/saturate.h"
#include "platform/screen_capture.h"

namespace pingwick {

PixelArea snapshot_area(float width, float height, float scale) {
    const float left = width * 0.5f - SNAPSHOT_WIDTH / 2;
    const float top = height * 0.5f - SNAPSHOT_HEIGHT / 2;
    const float right = left + SNAPSHOT_WIDTH;
    const float bottom = top + SNAPSHOT_HEIGHT;
    // On a 1920 x 1080 monitor at scale 1.5 the corner (855, 421) becomes pixel (1282, 631), and
    // the size 315 x 357.
    return {saturate_cast<std::int32_t>(left * scale), saturate_cast<std::int32_t>(top * scale),
            saturate_cast<std::int32_t>((right - left) * scale), saturate_cast<std::int32_t>((bottom - top) * scale)};
}

void take_desktop_snapshot(Alert& alert, float monitor_width, float monitor_height, float scale) {
    const PixelArea area = snapshot_area(monitor_width, monitor_height, scale);
    auto capture = platform::capture_screen_area(area.x, area.y, area.width, area.height);
    // The pixel count must match the size, and all checks come before the first write, so the
    // alert is never half filled.
    if (!capture || capture->pixels.size() != static_cast<std::size_t>(capture->width) * capture->height) return;
    alert.snapshot = std::move(capture->pixels);
    alert.snapshot_width = capture->width;
    alert.snapshot_height = capture->height;
}

} // namespace pingwick
