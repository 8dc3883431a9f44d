/*
 * Copies a rectangle of the screen into a bitmap in memory, reads that back as 32-bit rows and
 * swaps red and blue into the order ScreenCapture promises. The device contexts and the bitmap are
 * released before the result is judged, so the early return after them leaks nothing.
 */
#include "platform/screen_capture.h"

#include <windows.h>

namespace pingwick::platform {

std::optional<ScreenCapture> capture_screen_area(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > MAX_CAPTURE_PIXELS) return std::nullopt;

    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return std::nullopt;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old object
    // goes back first; this also lets the bitmap be deleted.
    SelectObject(memory, kept);

    std::vector<std::uint32_t> bgrx(static_cast<std::size_t>(count), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int lines = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bgrx.data(), &info, DIB_RGB_COLORS);

    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // GetDIBits gives the number of rows copied, and 0 means it failed.
    if (lines == 0) return std::nullopt;

    ScreenCapture capture;
    capture.width = static_cast<std::uint32_t>(width);
    capture.height = static_cast<std::uint32_t>(height);
    capture.pixels.resize(bgrx.size());
    for (std::size_t i = 0; i < bgrx.size(); ++i) {
        // Memory order blue, green, red, unused becomes red, green, blue, 255.
        const std::uint32_t p = bgrx[i];
        // For p = 0x00112233 the red 0x11 moves to the low byte, green stays and the blue 0x33
        // moves up, giving 0xFF332211.
        capture.pixels[i] = (p >> 16 & 0xFFu) | (p & 0xFF00u) | (p & 0xFFu) << 16 | 0xFF000000u;
    }
    return capture;
}

} // namespace pingwick::platform
