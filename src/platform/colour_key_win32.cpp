/*
 * Finds a window by its exact title and has the system leave out its key-coloured pixels.
 */
#include "platform/colour_key.h"

#include <windows.h>

#include <string>

#include "base/geometry.h"
#include "platform/wide_text_win32.h"

namespace pingwick::platform {

bool apply_color_key(std::string_view title) {
    const std::wstring wide = to_wide(title);
    HWND window = FindWindowW(nullptr, wide.c_str());
    if (window == nullptr) return false;
    // The layered style must be set first, or SetLayeredWindowAttributes fails; OR-ing it in keeps
    // the window's other extended styles.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    return SetLayeredWindowAttributes(window, RGB(KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b), 255, LWA_COLORKEY) != 0;
}

} // namespace pingwick::platform
