/*
 * Gives SDL windows on Windows their title-bar buttons, level, owner and colour key through Win32
 * calls. The functions that change a window get its HWND from hwnd_of and do nothing when there is
 * none. Transparency comes from a layered window with a colour key, so the shape functions just
 * return false. The fonts are looked up in the Windows folder.
 */
#include "platform/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "base/geometry.h"

namespace pingwick::platform {

namespace {

HWND hwnd_of(SDL_Window* window) {
    // The version must be filled in before the query, or SDL refuses it.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

} // namespace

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

bool colour_key_by_shape(SDL_Window*) { return false; } // layered windows key by colour

bool shape_to_drawing(SDL_Window*, std::span<const std::uint8_t>, int, int, WindowShape&) { return false; }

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
