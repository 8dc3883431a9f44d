/*
 * Checks how a library bitmap and its mask become texture pixels, and how the outcome is cached.
 * The fixture writes a small NE module in memory, parses it back and puts it at index 1, behind a
 * Built-in library without a module. Tests pass these to bitmap_texture with a cache and a
 * recording uploader, then read pixels, names and the upload count from the recorder. Sharing one
 * cache between calls is what shows that an outcome sticks.
 */
#include "media/bitmap_texture.h"

#include <gtest/gtest.h>

#include "support/ne_writer.h"

namespace pingwick {
namespace {

using test::Rgb;

// Red sits in the lowest byte and alpha in the highest, so px(1, 2, 3) is 0xFF030201.
constexpr std::uint32_t px(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}
constexpr std::uint32_t CLEAR = 0;

// Keeps a copy of the image before looking at refuse, so a refused upload still counts in images.
class RecordingUploader : public TextureUploader {
public:
    std::vector<TextureImage> images;
    bool refuse = false;

    TextureHandle upload(const TextureImage& image) override {
        images.push_back(image);
        if (refuse) return nullptr;
        return std::make_shared<const Texture>(Texture{images.size(), image.width, image.height, image.name});
    }
};

CartoonLibrary library_with(test::NeImage image) {
    auto module = parse_ne_module(test::write_ne(image));
    EXPECT_TRUE(module);
    return CartoonLibrary{"Library #1", {}, std::move(module)};
}

std::vector<CartoonLibrary> fixture_libraries() {
    test::NeImage image;
    // Character on a white background without a mask (110 is missing).
    image.add(2, 10, test::rgb_bitmap({{{255, 255, 255}, {250, 250, 250}, {251, 251, 251}, {255, 255, 200}}}));
    // Bitmap and a mask of equal size.
    image.add(2, 20, test::rgb_bitmap({{{10, 10, 10}, {20, 20, 20}, {255, 255, 255}}}));
    // Red 128 clears the first pixel, while red 127 keeps the second although its green and blue
    // are 255: the expected pixels follow red alone.
    image.add(2, 120, test::rgb_bitmap({{{128, 0, 0}, {127, 255, 255}, {0, 0, 0}}}));
    // A mask one pixel narrower.
    image.add(2, 30, test::rgb_bitmap({{{255, 255, 255}, {1, 2, 3}}}));
    image.add(2, 130, test::rgb_bitmap({{{255, 255, 255}}}));
    // A mask that does not decode counts as missing.
    image.add(2, 40, test::rgb_bitmap({{{255, 255, 255}, {5, 5, 5}}}));
    image.add(2, 140, test::ByteVec{1, 2, 3});
    image.add(2, 1420, test::rgb_bitmap({{{1, 1, 1}}}));
    std::vector<CartoonLibrary> libraries;
    libraries.push_back(CartoonLibrary{"Built-in", {}, std::nullopt});
    libraries.push_back(library_with(image));
    return libraries;
}

TEST(BitmapTexture, MaskRulesDecideTheTransparency) {
    struct Case {
        std::uint16_t bitmap;
        std::uint16_t mask;
        std::vector<std::uint32_t> pixels;
    };
    // Without a usable mask, a pixel clears when its three channels are all above 250, so (250,
    // 250, 250) and (255, 255, 200) stay. A mask of the wrong width turns off this white rule as
    // well: both pixels of bitmap 30 stay opaque.
    const Case cases[] = {
        {10, 110, {CLEAR, px(250, 250, 250), CLEAR, px(255, 255, 200)}},
        {20, 120, {CLEAR, px(20, 20, 20), px(255, 255, 255)}},
        {30, 130, {px(255, 255, 255), px(1, 2, 3)}},
        {40, 140, {CLEAR, px(5, 5, 5)}},
    };
    const auto libraries = fixture_libraries();
    for (const auto& c : cases) {
        TextureCache cache;
        RecordingUploader uploader;
        const auto texture = bitmap_texture(cache, uploader, libraries, 1, c.bitmap, c.mask);
        ASSERT_TRUE(texture) << c.bitmap;
        ASSERT_EQ(uploader.images.size(), 1u);
        EXPECT_EQ(uploader.images[0].pixels, c.pixels) << c.bitmap;
        EXPECT_EQ(uploader.images[0].width, c.pixels.size());
        EXPECT_EQ(uploader.images[0].height, 1u);
    }
}

TEST(BitmapTexture, TheFirstRequestFixesTheTextureWhateverMaskComesLater) {
    const auto libraries = fixture_libraries();
    TextureCache cache;
    RecordingUploader uploader;
    const auto first = bitmap_texture(cache, uploader, libraries, 1, 1420, 1520);
    // The key holds the library, the bitmap and a flag but no mask id, so asking with 302 finds
    // the entry made with 1520.
    const auto second = bitmap_texture(cache, uploader, libraries, 1, 1420, 302);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->get(), second->get());
    ASSERT_EQ(uploader.images.size(), 1u);
    EXPECT_EQ(uploader.images[0].name, "bmp-1-1420-true");
    EXPECT_EQ(first->use_count(), 3); // the cache's and the two callers'
}

TEST(BitmapTexture, FailuresAreCachedLikeSuccesses) {
    auto libraries = fixture_libraries();
    TextureCache cache;
    RecordingUploader uploader;
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 1, 999, 1099)); // no such bitmap
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 0, 10, 110));   // the Built-in library
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 7, 10, 110));   // past the list
    EXPECT_TRUE(uploader.images.empty());

    // Once cached, the failure stays even if the bitmap would now decode.
    test::NeImage now_present;
    now_present.add(2, 999, test::rgb_bitmap({{{1, 2, 3}}}));
    // The new library takes the same index, so the request maps to the key already cached as a
    // failure.
    libraries[1] = library_with(now_present);
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 1, 999, 1099));
    EXPECT_TRUE(uploader.images.empty());
    ASSERT_TRUE(cache.count(TextureKey{1, 999, true}));
    EXPECT_FALSE(cache.at(TextureKey{1, 999, true}));
}

TEST(BitmapTexture, ARefusedUploadGivesNoneAndIsNotRetried) {
    const auto libraries = fixture_libraries();
    TextureCache cache;
    RecordingUploader uploader;
    uploader.refuse = true;
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 1, 10, 110));
    uploader.refuse = false;
    EXPECT_FALSE(bitmap_texture(cache, uploader, libraries, 1, 10, 110));
    // One recorded image after two calls shows that the second never reached the uploader, which
    // would have accepted it.
    EXPECT_EQ(uploader.images.size(), 1u);
}

TEST(BitmapTexture, PremultiplicationAndName) {
    EXPECT_EQ(premultiply(px(12, 34, 56)), px(12, 34, 56));
    EXPECT_EQ(premultiply(0x00FFFFFFu), 0u);
    // With alpha 0x80 (128), 0xFF becomes 255 * 128 / 255 = 0x80, 0x80 becomes 64 = 0x40, and 0x40
    // becomes 32 = 0x20.
    EXPECT_EQ(premultiply(0x80FF8040u), 0x80804020u);
    EXPECT_EQ(texture_name(TextureKey{2, 303, true}), "bmp-2-303-true");
}

} // namespace
} // namespace pingwick
