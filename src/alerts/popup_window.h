// The pop-up window's body: paints a PopupScene (popup_layout.h) in its
// window's ImGui context and writes what the user did into the scene's
// action slot.
#pragma once

#include "alerts/popup_layout.h"

namespace pingwick {

// Fills the window with a magenta panel (no margin, no border), paints the
// scene and gives whether the system asked to close the window this frame.
bool popup_window_frame(PopupScene& scene);

// The items, then (once appeared) the balloon with the text, OK and, for a
// stored reminder, the Snooze menu; Escape or Enter writes Close.
void paint_popup_items(PopupScene& scene);

} // namespace pingwick
