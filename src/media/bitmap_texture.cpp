/*
 * Makes a texture from a library bitmap: the background is cleared, the colours are premultiplied,
 * the image is uploaded and the outcome goes into the caller's cache. Failures are stored too, so
 * a bitmap that can't be decoded or uploaded isn't tried again. Clearing comes before
 * premultiplying because the near-white test needs the original colours.
 */
#include "media/bitmap_texture.h"

#include <fmt/format.h>

namespace pingwick {
namespace {

std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

// The libraries' bitmaps have no transparency; near-white is their background.
constexpr std::uint8_t NEAR_WHITE_ABOVE = 250;
constexpr std::uint8_t MASK_RED_FROM = 128;

} // namespace

void apply_transparency(DecodedBitmap& bitmap, const std::optional<DecodedBitmap>& mask) {
    if (mask) {
        // A mask of another size says nothing reliable: keep the bitmap opaque.
        if (mask->width != bitmap.width || mask->height != bitmap.height || mask->pixels.size() != bitmap.pixels.size())
            return;
        // The sizes were compared above, pixel counts included, so one index is valid in both
        // bitmaps.
        for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
            if (red(mask->pixels[i]) >= MASK_RED_FROM) bitmap.pixels[i] = 0;
        // With a mask the near-white rule is skipped, so white parts inside a figure stay opaque.
        return;
    }
    for (auto& p : bitmap.pixels)
        if (red(p) > NEAR_WHITE_ABOVE && green(p) > NEAR_WHITE_ABOVE && blue(p) > NEAR_WHITE_ABOVE) p = 0;
}

std::uint32_t premultiply(std::uint32_t rgba) {
    const std::uint32_t a = alpha(rgba);
    // Adding 127 rounds to nearest: channel 3 at alpha 128 gives (384 + 127) / 255 = 2, where
    // plain division gives 1. The result never exceeds alpha, so the shifted channels can't
    // overlap.
    auto scale = [a](std::uint8_t c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
    return scale(red(rgba)) | (scale(green(rgba)) << 8) | (scale(blue(rgba)) << 16) | (a << 24);
}

std::string texture_name(const TextureKey& key) {
    return fmt::format("bmp-{}-{}-{}", key.library_index, key.bitmap_id, key.flag ? "true" : "false");
}

std::optional<TextureHandle> bitmap_texture(TextureCache& cache, TextureUploader& uploader,
                                            std::span<const CartoonLibrary> libraries, std::size_t library_index,
                                            std::uint16_t bitmap_id, std::uint16_t mask_id) {
    const TextureKey key{library_index, bitmap_id, true};
    // A hit may hold an absent value, which is a remembered failure and is returned as such.
    if (const auto found = cache.find(key); found != cache.end()) return found->second;

    auto bitmap = decode_bitmap_resource(libraries, library_index, bitmap_id);
    if (!bitmap) {
        cache.emplace(key, std::nullopt);
        return std::nullopt;
    }
    apply_transparency(*bitmap, decode_bitmap_resource(libraries, library_index, mask_id));

    TextureImage image{texture_name(key), bitmap->width, bitmap->height, std::move(bitmap->pixels)};
    for (auto& p : image.pixels) p = premultiply(p);
    TextureHandle handle = uploader.upload(image);
    std::optional<TextureHandle> value;
    // A null handle becomes an absent value, so a refused upload looks the same to callers as a
    // failed decode.
    if (handle) value = std::move(handle);
    cache.emplace(key, value);
    return value;
}

} // namespace pingwick
