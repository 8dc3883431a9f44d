#include <gtest/gtest.h>

#include <climits>

#include "ne/ne_bitmap.h"
#include "ne/ne_module.h"
#include "support/ne_writer.h"

namespace pingwick {
namespace {

using test::ByteVec;
using test::Rgb;

constexpr std::uint32_t px(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}
constexpr std::uint32_t BLACK = px(0, 0, 0);
constexpr std::uint32_t WHITE = px(255, 255, 255);

// Palette entry i is (16 i, i, 255 - i), so every index shows as a distinct colour.
std::vector<Rgb> ramp(std::size_t n) {
    std::vector<Rgb> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(
            {static_cast<std::uint8_t>(16 * i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i)});
    return out;
}
std::uint32_t ramp_px(std::size_t i) {
    return px(static_cast<std::uint8_t>(16 * i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i));
}
std::vector<std::uint32_t> ramp_pixels(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint32_t> out;
    for (auto i : indices) out.push_back(ramp_px(i));
    return out;
}

void expect_bitmap(const std::optional<DecodedBitmap>& bitmap, std::uint32_t w, std::uint32_t h,
                   const std::vector<std::uint32_t>& pixels) {
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, w);
    EXPECT_EQ(bitmap->height, h);
    EXPECT_EQ(bitmap->pixels, pixels);
}

TEST(NeBitmap, OneBitCoreHeaderRowsBottomUp) {
    const auto data = test::pack_rows(1, {{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, // stored first: the bottom row
                                          {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}});
    const auto bitmap = decode_bitmap(test::core_bitmap(10, 2, 1, {{0, 0, 0}, {255, 255, 255}}, data));
    const auto W = WHITE, K = BLACK;
    expect_bitmap(bitmap, 10, 2, {W, W, K, K, K, K, K, K, K, W, W, K, W, K, W, K, W, K, W, K});
}

TEST(NeBitmap, FourBitInfoHeaderNegativeHeightKeepsStoredOrder) {
    const std::vector<std::vector<std::uint8_t>> rows{{1, 2, 3}, {15, 0, 1}};
    const auto top_down = decode_bitmap(test::info_bitmap(3, -2, 4, 0, ramp(16), test::pack_rows(4, rows)));
    expect_bitmap(top_down, 3, 2, ramp_pixels({1, 2, 3, 15, 0, 1}));
    const auto bottom_up = decode_bitmap(test::info_bitmap(3, 2, 4, 0, ramp(16), test::pack_rows(4, rows)));
    expect_bitmap(bottom_up, 3, 2, ramp_pixels({15, 0, 1, 1, 2, 3}));
}

TEST(NeBitmap, EightBitIndexBeyondThePaletteIsOpaqueBlack) {
    const auto bitmap = decode_bitmap(test::info_bitmap(3, 1, 8, 0, ramp(16), test::pack_rows(8, {{5, 200, 15}})));
    expect_bitmap(bitmap, 3, 1, {ramp_px(5), BLACK, ramp_px(15)});
}

TEST(NeBitmap, ZeroColoursUsedMeansAFullPalette) {
    const auto bytes = test::info_bitmap(2, 1, 8, 0, ramp(256), test::pack_rows(8, {{255, 17}}), 0u);
    expect_bitmap(decode_bitmap(bytes), 2, 1, {ramp_px(255), ramp_px(17)});
}

TEST(NeBitmap, TwentyFourBitsAreBlueGreenRed) {
    const auto bytes = test::rgb_bitmap({{{1, 2, 3}, {250, 251, 252}}, {{9, 8, 7}, {0, 0, 255}}});
    expect_bitmap(decode_bitmap(bytes), 2, 2, {px(1, 2, 3), px(250, 251, 252), px(9, 8, 7), px(0, 0, 255)});
}

TEST(NeBitmap, MissingPixelBytesReadAsZero) {
    // 8 bits, 4 x 2, only the first two bytes of the bottom row present.
    const auto indexed = decode_bitmap(test::info_bitmap(4, 2, 8, 0, ramp(4), ByteVec{3, 2}));
    expect_bitmap(indexed, 4, 2, ramp_pixels({0, 0, 0, 0, 3, 2, 0, 0}));
    // 24 bits, 2 x 1: the second pixel lacks its red byte and keeps opaque black.
    const auto rgb = decode_bitmap(test::info_bitmap(2, 1, 24, 0, {}, ByteVec{10, 20, 30, 40, 50}));
    expect_bitmap(rgb, 2, 1, {px(30, 20, 10), BLACK});
    // No pixel data at all: every pixel is palette entry 0.
    expect_bitmap(decode_bitmap(test::core_bitmap(2, 1, 1, {{7, 8, 9}, {0, 0, 0}}, {})), 2, 1,
                  {px(7, 8, 9), px(7, 8, 9)});
}

TEST(NeBitmap, Rle8RunsAbsoluteRunsDeltaAndEnd) {
    const ByteVec data{
        3, 1, 2, 2,       // row 0: 1 1 1 2, the second run cut at the width
        0, 0,             // end of line
        0, 3, 2, 3, 1, 0, // row 1: absolute run of three, padded to even
        0, 2, 0, 1,       // delta: same column, next row
        1, 3,             // row 2, column 3
        0, 1,             // end of bitmap
        4, 1,             // ignored
    };
    const auto bitmap = decode_bitmap(test::info_bitmap(4, 3, 8, 1, ramp(4), data));
    expect_bitmap(bitmap, 4, 3, ramp_pixels({0, 0, 0, 3, 2, 3, 1, 0, 1, 1, 1, 2}));
}

TEST(NeBitmap, Rle8PastTheImageAndPastTheData) {
    // An absolute run of ten whose bytes run out: the missing ones read as 0.
    expect_bitmap(decode_bitmap(test::info_bitmap(3, 1, 8, 1, ramp(4), ByteVec{0, 10, 1, 2})), 3, 1,
                  ramp_pixels({1, 2, 0}));
    // After the last row, runs and absolute runs only move the column.
    const ByteVec beyond{1, 3, 0, 0, 255, 1, 0, 200, 0, 2, 1, 1};
    expect_bitmap(decode_bitmap(test::info_bitmap(2, 1, 8, 1, ramp(4), beyond)), 2, 1, ramp_pixels({3, 0}));
    // A delta that lacks its two bytes stops the decoding.
    expect_bitmap(decode_bitmap(test::info_bitmap(2, 1, 8, 1, ramp(4), ByteVec{1, 3, 0, 2, 1})), 2, 1,
                  ramp_pixels({3, 0}));
    // Fewer than two bytes: nothing decoded.
    expect_bitmap(decode_bitmap(test::info_bitmap(2, 1, 8, 1, ramp(4), ByteVec{2})), 2, 1, ramp_pixels({0, 0}));
}

TEST(NeBitmap, Rle4NibblesAndOddAbsoluteRuns) {
    const ByteVec data{
        5, 0x12,                            // row 0: 1 2 1 2 1, sixth pixel untouched
        0, 0,    0, 3, 0x34, 0x50,          // row 1: 3 4 5 (two bytes, no padding)
        2, 0x67,                            //        6 7
        0, 0,    0, 5, 0x12, 0x34, 0x50, 0, // row 2: 1 2 3 4 5 (three bytes, then a pad)
        1, 0x90,                            //        9
        0, 1,
    };
    const auto bitmap = decode_bitmap(test::info_bitmap(6, -3, 4, 2, ramp(16), data));
    expect_bitmap(bitmap, 6, 3, ramp_pixels({1, 2, 1, 2, 1, 0, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 9}));
}

TEST(NeBitmap, MalformedHeadersGiveNone) {
    const ByteVec one_row = test::pack_rows(8, {{0}});
    ByteVec huge_palette = test::info_bitmap(1, 1, 8, 0, ramp(2), one_row, 0xFFFFFFFFu);
    ByteVec palette_cut = test::info_bitmap(1, 1, 8, 0, ramp(2), {}, 3u); // third entry missing
    palette_cut.resize(40 + 2 * 4 + 2);
    ByteVec header_size_huge = test::info_bitmap(1, 1, 24, 0, {}, ByteVec{1, 2, 3, 0});
    test::put32(header_size_huge, 0, 0xFFFFFFF0u); // pixel data would start past the span

    struct Case {
        const char* what;
        ByteVec bytes;
    };
    const Case cases[] = {
        {"width 4097", test::info_bitmap(4097, 1, 24, 0, {}, {})},
        {"height 0", test::info_bitmap(1, 0, 24, 0, {}, {})},
        {"width INT32_MIN", test::info_bitmap(INT32_MIN, 1, 24, 0, {}, {})},
        {"height INT32_MIN", test::info_bitmap(1, INT32_MIN, 24, 0, {}, {})},
        {"core height 65535", test::core_bitmap(1, 65535, 24, {}, {})},
        {"16 bits", test::info_bitmap(1, 1, 16, 0, {}, ByteVec(4, 0))},
        {"32 bits", test::info_bitmap(1, 1, 32, 0, {}, ByteVec(4, 0))},
        {"2 bits", test::info_bitmap(1, 1, 2, 0, ramp(4), ByteVec(4, 0))},
        {"8 bits with RLE4", test::info_bitmap(1, 1, 8, 2, ramp(2), ByteVec(4, 0))},
        {"4 bits with RLE8", test::info_bitmap(1, 1, 4, 1, ramp(2), ByteVec(4, 0))},
        {"24 bits compressed", test::info_bitmap(1, 1, 24, 1, {}, ByteVec(4, 0))},
        {"palette count 2^32-1", huge_palette},
        {"palette cut short", palette_cut},
        {"data beyond the span", header_size_huge},
        {"info header shorter than 36", ByteVec{40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"three bytes", ByteVec{12, 0, 0}},
        {"core header without its fields", ByteVec{12, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_FALSE(decode_bitmap(c.bytes)) << c.what;

    // Limits that still decode: 4096 wide, and a negative width taken as its size.
    const auto wide = decode_bitmap(test::info_bitmap(4096, 1, 1, 0, ramp(2), {}));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixels.size(), 4096u);
    const auto mirrored = decode_bitmap(test::info_bitmap(-2, 1, 8, 0, ramp(4), test::pack_rows(8, {{1, 2}})));
    expect_bitmap(mirrored, 2, 1, ramp_pixels({1, 2}));
}

TEST(NeBitmap, ResourceLookupInAModule) {
    test::NeImage image;
    image.add(2, 1420, test::rgb_bitmap({{{10, 20, 30}}}));
    image.add(2, 1421, ByteVec{40, 0});
    image.add(6, 1, test::string_block({"x"}));
    const auto module = parse_ne_module(test::write_ne(image));
    ASSERT_TRUE(module);
    expect_bitmap(decode_bitmap_resource(*module, 1420), 1, 1, {px(10, 20, 30)});
    EXPECT_FALSE(decode_bitmap_resource(*module, 1421)); // too short: padding zeros make it no header
    EXPECT_FALSE(decode_bitmap_resource(*module, 1));    // a string block, not a bitmap number
    EXPECT_FALSE(decode_bitmap_resource(NeModule{}, 1420));
}

} // namespace
} // namespace pingwick
