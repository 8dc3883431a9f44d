// A photograph of part of the screen, for the one animation that saws the
// desktop apart. Taken once, when its alert is made.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pingwick::platform {

struct ScreenCapture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Rows from the top; each pixel's bytes in memory red, green, blue, 255.
    std::vector<std::uint32_t> pixels;
};

// Areas larger than this many pixels are refused: no screen is that big.
inline constexpr std::uint64_t MAX_CAPTURE_PIXELS = std::uint64_t{1} << 26;

// The screen's pixels from (x, y), width x height, in pixels. None when the
// size is 0 or less (or too large), when there is no screen to read, or when
// the system refuses the read.
std::optional<ScreenCapture> capture_screen_area(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height);

} // namespace pingwick::platform
