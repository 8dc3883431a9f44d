#include "platform/screen_capture.h"

#ifdef PINGWICK_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

#include "platform/x11_errors_posix.h"
#endif

namespace pingwick::platform {

#ifdef PINGWICK_HAVE_X11
namespace {

// A channel of `mask` scaled to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no lowest bit to shift to and would make the division below divide by zero.
    // For the mask 0xF800 the shift is 11 and bits is 31, so a value of 16 gives 16 * 255 / 31 =
    // 131, and 31 gives 255.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>(value * 255 / bits);
}

} // namespace
#endif

std::optional<ScreenCapture> capture_screen_area([[maybe_unused]] std::int32_t x, [[maybe_unused]] std::int32_t y,
                                                 std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > MAX_CAPTURE_PIXELS) return std::nullopt;
#ifdef PINGWICK_HAVE_X11
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    // A refused read (an area off the screen, say) only fails the capture.
    XImage* image = nullptr;
    const bool read = succeeds_without_x_error(display, [&] {
        image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), AllPlanes, ZPixmap);
    });

    std::optional<ScreenCapture> capture;
    if (image != nullptr && read && image->width == width && image->height == height) {
        capture.emplace();
        capture->width = static_cast<std::uint32_t>(width);
        capture->height = static_cast<std::uint32_t>(height);
        capture->pixels.resize(static_cast<std::size_t>(count));
        std::size_t at = 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned long p = XGetPixel(image, column, row);
                capture->pixels[at++] = channel(p, image->red_mask) | channel(p, image->green_mask) << 8 |
                                        channel(p, image->blue_mask) << 16 | 0xFF000000u;
            }
        }
    }
    if (image != nullptr) XDestroyImage(image);
    XCloseDisplay(display);
    return capture;
#else
    return std::nullopt;
#endif
}

} // namespace pingwick::platform
