#include "platform/screen_capture.h"

#include <windows.h>

#include <algorithm>

namespace pingwick::platform {

namespace {

// The GDI objects of one read, released in reverse order whatever fails.
struct ScreenRead {
    HDC screen = nullptr;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ kept = nullptr;

    ScreenRead() = default;
    ScreenRead(const ScreenRead&) = delete;
    ScreenRead& operator=(const ScreenRead&) = delete;
    ~ScreenRead() {
        if (kept != nullptr) SelectObject(memory, kept);
        if (bitmap != nullptr) DeleteObject(bitmap);
        if (memory != nullptr) DeleteDC(memory);
        if (screen != nullptr) ReleaseDC(nullptr, screen);
    }
};

} // namespace

std::optional<ScreenCapture> capture_screen_area(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > MAX_CAPTURE_PIXELS) return std::nullopt;

    // Only the part on the virtual screen (every monitor) is read; the rest
    // of the area stays black, and an area wholly off it is refused.
    const std::int64_t screen_left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const std::int64_t screen_top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const std::int64_t screen_right = screen_left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const std::int64_t screen_bottom = screen_top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const std::int64_t left = std::max<std::int64_t>(x, screen_left);
    const std::int64_t top = std::max<std::int64_t>(y, screen_top);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, screen_right);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, screen_bottom);
    if (left >= right || top >= bottom) return std::nullopt;

    ScreenRead read;
    read.screen = GetDC(nullptr);
    if (read.screen == nullptr) return std::nullopt;
    read.memory = CreateCompatibleDC(read.screen);
    if (read.memory == nullptr) return std::nullopt;
    read.bitmap = CreateCompatibleBitmap(read.screen, width, height);
    if (read.bitmap == nullptr) return std::nullopt;
    read.kept = SelectObject(read.memory, read.bitmap);
    if (read.kept == nullptr || read.kept == HGDI_ERROR) {
        read.kept = nullptr;
        return std::nullopt;
    }
    if (PatBlt(read.memory, 0, 0, width, height, BLACKNESS) == 0) return std::nullopt;
    if (BitBlt(read.memory, static_cast<int>(left - x), static_cast<int>(top - y), static_cast<int>(right - left),
               static_cast<int>(bottom - top), read.screen, static_cast<int>(left), static_cast<int>(top),
               SRCCOPY) == 0) {
        return std::nullopt;
    }
    // GetDIBits wants the bitmap selected into no device context.
    if (SelectObject(read.memory, read.kept) == nullptr) return std::nullopt;
    read.kept = nullptr;

    std::vector<std::uint32_t> bgrx(static_cast<std::size_t>(count), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int lines = GetDIBits(read.memory, read.bitmap, 0, static_cast<UINT>(height), bgrx.data(), &info,
                                DIB_RGB_COLORS);
    if (lines != height) return std::nullopt;

    ScreenCapture capture;
    capture.width = static_cast<std::uint32_t>(width);
    capture.height = static_cast<std::uint32_t>(height);
    capture.pixels.resize(bgrx.size());
    for (std::size_t i = 0; i < bgrx.size(); ++i) {
        // Memory order blue, green, red, unused becomes red, green, blue, 255.
        const std::uint32_t p = bgrx[i];
        capture.pixels[i] = (p >> 16 & 0xFFu) | (p & 0xFF00u) | (p & 0xFFu) << 16 | 0xFF000000u;
    }
    return capture;
}

} // namespace pingwick::platform
