// What the pop-up window and the cartoon overlay share: a magenta panel over
// the whole window, which the colour key makes see-through, and the painter
// shapes of the built-in drawings, and their keys. Only _gui files include this.
#pragma once

#include <span>

#include "alerts/alert.h"
#include "alerts/builtin_pictures.h"

struct ImDrawList;

namespace pingwick {

// A panel over the whole window with no margin, border or rounding, filled
// magenta. The window's drawing is not anti-aliased: a blended edge would
// leave a pink fringe around the drawing once the magenta is cut away.
void begin_keyed_panel(const char* id);
void end_keyed_panel();

void paint_picture(ImDrawList& painter, std::span<const PictureShape> shapes);

// Escape or Enter pressed in the window closes it, over any click of the frame.
void close_on_escape_or_enter(AlertActionSlot& action);

} // namespace pingwick
