/*
 * Converts dialog units to points, with a separate scale for each axis.
 */
#include "ui/dialog_units.h"

namespace pingwick {

Rect unit_rect(float x, float y, float width, float height, DialogScale scale) {
    return {x * scale.x, y * scale.y, (x + width) * scale.x, (y + height) * scale.y};
}

InnerSize dialog_window_size(float width, float height, DialogScale scale) {
    // 100 units wide at 1.6 gives 164 points.
    return {width * scale.x + 2 * DIALOG_FRAME_MARGIN, height * scale.y + 2 * DIALOG_FRAME_MARGIN};
}

} // namespace pingwick
