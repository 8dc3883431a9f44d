// Pop-ups over the desktop are drawn on magenta, which the window manager is
// asked to treat as see-through.
#pragma once

#include <string_view>

namespace pingwick::platform {

// Windows: finds the top-level window titled `title` and makes it a layered
// window keyed on KEY_COLOUR; true when found and set. Elsewhere
// there is no colour key by title (false): the window toolkit cuts the shape
// of a window that asks for the key to its drawing itself.
bool apply_color_key(std::string_view title);

} // namespace pingwick::platform
