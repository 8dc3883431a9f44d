#include "platform/native_window.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "platform/window_handle_gui_win32.h"

namespace pingwick::platform {

std::uintptr_t native_window_handle(SDL_Window* window) { return reinterpret_cast<std::uintptr_t>(hwnd_of(window)); }

void set_title_buttons(SDL_Window* window, bool minimise, bool maximise) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return;
    // Reads the style and changes two bits, so that the other styles SDL has set survive.
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    style = minimise ? (style | WS_MINIMIZEBOX) : (style & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX));
    style = maximise ? (style | WS_MAXIMIZEBOX) : (style & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX));
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    // Windows caches the frame, so a new style shows only after SWP_FRAMECHANGED; the other flags
    // leave place, size, stacking and focus alone.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void set_window_level(SDL_Window* window, NativeLevel level) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return;
    // HWND_NOTOPMOST takes a window out of the topmost group again, and HWND_BOTTOM ends topmost
    // status as well.
    HWND after = level == NativeLevel::AlwaysOnTop      ? HWND_TOPMOST
                 : level == NativeLevel::AlwaysAtBottom ? HWND_BOTTOM
                                                        : HWND_NOTOPMOST;
    SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void prepare_show_without_activation(SDL_Window*) {
    // SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, set by the caller, makes SDL show it with SW_SHOWNOACTIVATE.
}

void mark_as_dialog(SDL_Window* window, SDL_Window* owner) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return;
    // An owned window stays above its owner, goes with it when it is
    // minimised and has no taskbar button of its own; set_title_buttons has
    // taken away its minimise and maximise boxes.
    HWND owner_hwnd = hwnd_of(owner);
    // Despite its name, this index sets the owner of a top-level window, not a parent.
    if (owner_hwnd != nullptr) SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_hwnd));
}

void set_magenta_colour_key(SDL_Window* window) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return;
    // The layered style has to come first, since SetLayeredWindowAttributes fails on a window
    // without it. The alpha of 0 is ignored because LWA_COLORKEY is the sole flag.
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, RGB(KEY_COLOUR.r, KEY_COLOUR.g, KEY_COLOUR.b), 0, LWA_COLORKEY);
}

std::string unopened_display_text() { return "no display to show the window on"; }

// The layered window's colour key is not honoured for an OpenGL-drawn window
// everywhere (Wine does not), so the window is also cut to its drawing with a
// window region, which every system honours for seeing and clicking.
bool colour_key_by_shape(SDL_Window* window) { return hwnd_of(window) != nullptr; }

bool shape_to_drawing(SDL_Window* window, std::span<const std::uint8_t> rgba, int width, int height,
                      WindowShape& shape) {
    HWND hwnd = hwnd_of(window);
    if (hwnd == nullptr) return false;
    std::vector<ShapeRect> rects = non_magenta_rectangles(rgba, width, height, true);
    // A region costs the system a repaint of what lies below: only a changed shape is set.
    if (shape.set && rects == shape.rects) return true;
    std::vector<std::byte> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = {0, 0, width, height};
    std::memcpy(data.data(), &header, sizeof header);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ShapeRect& r = rects[i];
        const RECT rect{r.x, r.y, r.x + r.width, r.y + r.height};
        std::memcpy(data.data() + sizeof(RGNDATAHEADER) + i * sizeof(RECT), &rect, sizeof rect);
    }
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    if (region == nullptr) return false;
    // Once set, the region belongs to the system.
    if (SetWindowRgn(hwnd, region, TRUE) == 0) {
        DeleteObject(region);
        return false;
    }
    shape.rects = std::move(rects);
    shape.set = true;
    return true;
}

void prepare_video() {}

FontFiles system_font_files() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    const std::filesystem::path fonts = std::filesystem::path(std::wstring(windows, length)) / L"Fonts";
    auto existing = [&](const wchar_t* name) {
        std::error_code error;
        const auto path = fonts / name;
        if (!std::filesystem::is_regular_file(path, error)) return std::string();
        // Copied character by character because u8string may return a char8_t string, which does
        // not convert to std::string.
        const auto text = path.u8string();
        return std::string(text.begin(), text.end());
    };
    return {existing(L"segoeui.ttf"), existing(L"consola.ttf")};
}

} // namespace pingwick::platform
