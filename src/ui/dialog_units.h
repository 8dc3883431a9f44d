// Classic dialogs place every control at a fixed rectangle in dialog units,
// measured from the top-left of the dialog frame's inner area.
#pragma once

#include "base/geometry.h"

namespace pingwick {

struct DialogScale {
    float x = 1.6f; // points per horizontal unit
    float y = 1.7f; // points per vertical unit
};

inline constexpr DialogScale DIALOG_SCALE{1.6f, 1.7f};
inline constexpr DialogScale MESSAGE_ALERT_SCALE{1.75f, 2.0f};

// The dialog frame's margin on each side, in points.
inline constexpr float DIALOG_FRAME_MARGIN = 2;

// A rectangle of x, y, width, height units in points from the inner area's corner.
Rect unit_rect(float x, float y, float width, float height, DialogScale scale = DIALOG_SCALE);

struct InnerSize {
    float width = 0;
    float height = 0;
};

// A dialog window's inner size for a dialog of `width` x `height` units:
// the converted size plus the frame's margins.
InnerSize dialog_window_size(float width, float height, DialogScale scale = DIALOG_SCALE);

} // namespace pingwick
