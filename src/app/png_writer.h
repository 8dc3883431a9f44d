// PNG files of screenshot mode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/result.h"

namespace pingwick {

// 8-bit RGBA rows from the top, written atomically.
Status write_png_file(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace pingwick
