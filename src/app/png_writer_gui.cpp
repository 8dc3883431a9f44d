/*
 * Encodes RGBA pixels as a PNG in memory with stb_image_write, then hands the finished bytes to
 * the atomic file write, so a failed encoding touches no file.
 */
#include "app/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/files.h"

namespace pingwick {

namespace {

void append_bytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The encoder may deliver its output in several blocks, so each goes after the last.
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

Status write_png_file(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sizes are widened before multiplying so the product is not computed in int; 2 by 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return make_error("no image to write");
    }
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(append_bytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        return make_error("the image could not be encoded");
    }
    return platform::write_file_atomic(path, png);
}

} // namespace pingwick
