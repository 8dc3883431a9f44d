// An image as bytes: red, green, blue and alpha per pixel, rows from the top.
// Window icons, windows read back from the screen and screenshots are one.
#pragma once

#include <cstdint>
#include <vector>

namespace pingwick {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes
};

} // namespace pingwick
