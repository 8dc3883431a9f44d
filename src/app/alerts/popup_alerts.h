// The alert pass's pop-up windows and cartoon overlays: each frame's items,
// balloon and bounds from the alert's age, the animation frame with its
// sound cues, the snapshot uploaded once, the colour key retried until it
// holds, and animation 7's closing sequence.
#pragma once

#include <cstdint>

#include "app/alerts/alert_window_seam.h"
#include "app/app_state.h"

namespace pingwick {

// The speed of the pop-ups' movements: anim_speed percent, never below 0.1.
float alert_speed_factor(std::uint32_t anim_speed);

// Shows a BuiltIn, Character, Saying or Random alert in its pop-up window.
AlertWindowResult show_popup_alert(AppState& state, Alert& alert, AlertWindows& windows);

// Shows a Cartoon alert's frame in its overlay, or, when the frame is
// finished, gives its Close or deferred Snooze without showing it. A close
// request is folded into the action, so the closing sequence sees it.
AlertWindowResult show_cartoon_alert(AppState& state, Alert& alert, AlertWindows& windows);

} // namespace pingwick
