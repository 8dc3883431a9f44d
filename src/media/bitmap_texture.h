// Library bitmaps as toolkit textures with a transparent background, made
// once per (library, bitmap) and served from a cache afterwards. Decoding and
// masking are plain functions on pixels; the upload goes through
// `TextureUploader` (base/texture.h), which the toolkit implements over OpenGL.
//
// [SECTION] Cache
// [SECTION] Pixel rules
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/texture.h"
#include "media/cartoon_library.h"
#include "ne/ne_bitmap.h"

namespace pingwick {

// [SECTION] Cache

struct TextureKey {
    std::size_t library_index = 0;
    std::uint16_t bitmap_id = 0;
    bool flag = true; // always true
    bool operator==(const TextureKey&) const = default;
};

struct TextureKeyHash {
    std::size_t operator()(const TextureKey& key) const {
        std::size_t h = std::hash<std::size_t>{}(key.library_index);
        h ^= (static_cast<std::size_t>(key.bitmap_id) << 1 | (key.flag ? 1u : 0u)) + 0x9e3779b97f4a7c15ull + (h << 6) +
             (h >> 2);
        return h;
    }
};

// An absent value records a bitmap that failed to decode (or was refused).
using TextureCache = std::unordered_map<TextureKey, std::optional<TextureHandle>, TextureKeyHash>;

// The texture of bitmap `bitmap_id` of library `library_index`. The mask id
// is not part of the key: the first request fixes the transparency.
std::optional<TextureHandle> bitmap_texture(TextureCache& cache, TextureUploader& uploader,
                                            std::span<const CartoonLibrary> libraries, std::size_t library_index,
                                            std::uint16_t bitmap_id, std::uint16_t mask_id);

// [SECTION] Pixel rules

// Clears (all bytes 0) the pixels that the mask marks with red >= 128 when
// it has the bitmap's size; keeps everything when its size differs; with no
// mask, clears the pixels whose red, green and blue all exceed 250.
void apply_transparency(DecodedBitmap& bitmap, const std::optional<DecodedBitmap>& mask);

// Colour channels multiplied by alpha / 255.
std::uint32_t premultiply(std::uint32_t rgba);

// "bmp-{library}-{bitmap}-true".
std::string texture_name(const TextureKey& key);

} // namespace pingwick
