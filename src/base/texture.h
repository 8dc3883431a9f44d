// Textures as plain data, shared by the toolkit that uploads them and the
// media that decides what goes into them. Nothing here knows the graphics
// library: `native` is whatever id the uploader hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pingwick {

// An uploaded texture. `native` is the toolkit's own id (an OpenGL texture
// name); the uploader frees it in the handle's deleter.
struct Texture {
    std::uint64_t native = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string name;
};

// Shared: the cache keeps one reference and every caller gets another.
using TextureHandle = std::shared_ptr<const Texture>;

// What goes to the toolkit: premultiplied RGBA pixels, rows from the top,
// each pixel 0xAABBGGRR (bytes red, green, blue, alpha in memory order).
struct TextureImage {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // Uploads with the default texture options; nullptr when refused.
    virtual TextureHandle upload(const TextureImage& image) = 0;
};

} // namespace pingwick
