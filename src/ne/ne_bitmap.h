// Device-independent bitmaps as the cartoon libraries store them, decoded to
// pixels: no file header, a core (12-byte) or info header, a palette, then
// the rows bottom-up unless an info header gives a negative height.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "ne/ne_module.h"

namespace pingwick {

// Pixels as 0xAABBGGRR (bytes red, green, blue, alpha in memory order), rows
// from the top; alpha is always 255.
struct DecodedBitmap {
    std::vector<std::uint32_t> pixels;
    std::uint32_t width = 0;  // 1 to 4096
    std::uint32_t height = 0; // 1 to 4096
};

inline constexpr std::uint32_t MAX_BITMAP_SIDE = 4096;

// A bitmap resource opens with one of two headers, told apart by their size
// (the first 32-bit word): the core header with 16-bit width and height and
// 3-byte palette entries, or the info header with signed 32-bit width and
// height (a negative height stores the rows from the top) and 4-byte entries.
struct BitmapHeader {
    enum : std::uint64_t {
        CoreSize = 12,
        CoreWidth = 4,  // u16
        CoreHeight = 6, // u16
        CoreBitCount = 10,
        CorePaletteEntry = 3,
        InfoWidth = 4,  // i32
        InfoHeight = 8, // i32
        InfoBitCount = 14,
        InfoCompression = 16, // BitmapCompression
        InfoColoursUsed = 32, // 0 = all that the bit count allows
        InfoReadSize = 36,    // the fields above lie in the first 36 bytes
        InfoPaletteEntry = 4,
    };
};
struct BitmapCompression {
    enum : std::uint32_t {
        Rgb = 0,
        Rle8 = 1,
        Rle4 = 2,
    };
};

// A device-independent bitmap without file header (core or info header;
// 1, 4, 8 or 24 bits; uncompressed, RLE8 or RLE4).
std::optional<DecodedBitmap> decode_bitmap(Bytes resource);

// Bitmap resource `id` of the module.
std::optional<DecodedBitmap> decode_bitmap_resource(const NeModule& module, std::uint16_t id);

} // namespace pingwick
