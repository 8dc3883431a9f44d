/*
 * Turns a Windows bitmap that starts directly at its info header into opaque 32-bit pixels, top
 * row first. decode_bitmap reads the header, then the palette, then the pixel data, since each
 * part's position follows from the one before. Images of up to 8 bits pass through a buffer of
 * palette indexes, which the plain and run-length decoders share and which is coloured afterwards;
 * 24-bit images are coloured directly. Bad headers, palettes or formats give none, while pixel
 * data that ends early still gives a picture.
 */
#include "ne/ne_bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace pingwick {
namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

// Red takes the lowest byte and alpha the highest: rgba(1, 2, 3) is 0xFF030201.
std::uint32_t rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16) | OPAQUE_BLACK;
}

// Both header layouts reduced to one form. The 64-bit fields keep later offset sums and the
// absolute value of a negative height from overflowing.
struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t palette_count = 0;
    std::uint64_t entry_size = 0;
    std::uint64_t size = 0;
};

std::optional<Header> read_header(Bytes span) {
    Header h;
    h.size = u32le_or0(span, 0);
    // The old core layout has unsigned 16-bit sides and no compression field, so `compression`
    // stays 0. A field cut off by the end of the span reads as 0, and a zero side is refused by
    // decode_bitmap.
    if (h.size == BitmapHeader::CoreSize) {
        h.width = read_u16le(span, BitmapHeader::CoreWidth).value_or(0);
        h.height = read_u16le(span, BitmapHeader::CoreHeight).value_or(0);
        h.bits = read_u16le(span, BitmapHeader::CoreBitCount).value_or(0);
        h.entry_size = BitmapHeader::CorePaletteEntry;
        h.palette_count = h.bits < 9 ? (std::uint64_t{1} << h.bits) : 0;
        return h;
    }
    if (span.size() < BitmapHeader::InfoReadSize) return std::nullopt;
    h.width = *read_i32le(span, BitmapHeader::InfoWidth);
    h.height = *read_i32le(span, BitmapHeader::InfoHeight);
    h.bits = *read_u16le(span, BitmapHeader::InfoBitCount);
    h.compression = *read_u32le(span, BitmapHeader::InfoCompression);
    const std::uint32_t used = *read_u32le(span, BitmapHeader::InfoColoursUsed);
    h.entry_size = BitmapHeader::InfoPaletteEntry;
    // A stored count of 0 means the full table for the depth, such as 16 entries at 4 bits. Above
    // 8 bits the count stays 0 and no palette is read.
    if (h.bits < 9) h.palette_count = used != 0 ? used : (std::uint64_t{1} << h.bits);
    return h;
}

// A pixel byte of the data; one beyond the data counts as 0.
std::uint8_t at_or0(Bytes data, std::uint64_t offset) { return offset < data.size() ? data[offset] : 0; }

void decode_indexed_rows(Bytes data, unsigned bits, std::uint32_t w, std::uint32_t h,
                         std::vector<std::uint8_t>& index) {
    // Rows are padded to a multiple of four bytes: 33 pixels at 1 bit give (33 + 31) / 8 = 8
    // bytes.
    const std::uint64_t row_bytes = ((static_cast<std::uint64_t>(bits) * w + 31) / 8) & ~std::uint64_t{3};
    for (std::uint64_t y = 0; y < h; ++y) {
        const std::uint64_t row = y * row_bytes;
        for (std::uint64_t x = 0; x < w; ++x) {
            std::uint8_t value = 0;
            if (bits == 8) {
                value = at_or0(data, row + x);
            } else if (bits == 4) {
                const std::uint8_t byte = at_or0(data, row + x / 2);
                value = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            } else {
                const std::uint8_t byte = at_or0(data, row + x / 8);
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row, shifted
                // right by 5.
                value = (byte >> (7 - x % 8)) & 1;
            }
            index[y * w + x] = value;
        }
    }
}

void decode_rgb_rows(Bytes data, std::uint32_t w, std::uint32_t h, std::vector<std::uint32_t>& colour) {
    const std::uint64_t row_bytes = (3 * static_cast<std::uint64_t>(w) + 3) & ~std::uint64_t{3};
    for (std::uint64_t y = 0; y < h; ++y) {
        for (std::uint64_t x = 0; x < w; ++x) {
            const std::uint64_t at = y * row_bytes + 3 * x;
            if (!in_bounds(data, at, 3)) continue; // stays opaque black
            // Stored as blue, green, red.
            colour[y * w + x] = rgba(data[at + 2], data[at + 1], data[at]);
        }
    }
}

// RLE8 (nibbles = false) or RLE4 into the index buffer, rows in stored order.
void decode_run_length(Bytes data, bool nibbles, std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t>& index) {
    std::uint64_t x = 0, y = 0, p = 0;
    // Runs may pass the right edge or the last row; such pixels are dropped here, so the cursor
    // itself needs no clamping.
    auto put = [&](std::uint64_t column, std::uint8_t value) {
        if (y < h && column < w) index[y * w + column] = value;
    };
    auto nibble = [](std::uint8_t byte, std::uint64_t j) -> std::uint8_t {
        return j % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    while (p + 1 < data.size()) {
        const std::uint8_t c = data[p], v = data[p + 1];
        std::uint64_t q = p + 2;
        // A non-zero first byte repeats the second that many times; in the nibble form its two
        // halves alternate, high one first. A zero first byte makes the second an escape: end of
        // row, end of bitmap, cursor move, or a count of literal pixels.
        if (c > 0) {
            if (y < h) {
                for (std::uint64_t j = 0; j < c; ++j) put(x + j, nibbles ? nibble(v, j) : v);
            }
            x += c;
        } else if (v == 0) {
            ++y;
            x = 0;
        } else if (v == 1) {
            break;
        } else if (v == 2) {
            if (p + 3 >= data.size()) break;
            x += data[p + 2];
            y += data[p + 3];
            q = p + 4;
        } else {
            if (y < h) {
                for (std::uint64_t j = 0; j < v; ++j)
                    put(x + j, nibbles ? nibble(at_or0(data, q + j / 2), j) : at_or0(data, q + j));
            }
            x += v;
            // Literal data is padded to an even byte count: 5 nibbles fill 3 bytes and take up 4.
            const std::uint64_t bytes = nibbles ? (v + 1u) / 2 : v;
            q += bytes + (bytes % 2);
        }
        p = q;
    }
}

} // namespace

std::optional<DecodedBitmap> decode_bitmap(Bytes span) {
    if (span.size() < 4) return std::nullopt;
    const auto header = read_header(span);
    if (!header) return std::nullopt;
    const std::uint64_t w64 = static_cast<std::uint64_t>(std::llabs(header->width));
    const std::uint64_t h64 = static_cast<std::uint64_t>(std::llabs(header->height));
    // Checked before anything is allocated, as w * h sets the size of the buffers.
    if (w64 < 1 || w64 > MAX_BITMAP_SIDE || h64 < 1 || h64 > MAX_BITMAP_SIDE) return std::nullopt;
    const auto w = static_cast<std::uint32_t>(w64), h = static_cast<std::uint32_t>(h64);

    // Every entry's three colour bytes inside the span; 64-bit sums cannot wrap
    // (header size < 2^32, count < 2^32, entry size <= 4).
    const std::uint64_t count = header->palette_count;
    // This also bounds `count` by the span's size before the reserve below. Only three bytes of
    // the last entry are required here; the `data_start` check covers its fourth.
    if (count > 0 && !in_bounds(span, header->size + (count - 1) * header->entry_size, 3)) return std::nullopt;
    std::vector<std::uint32_t> palette;
    palette.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = header->size + i * header->entry_size;
        palette.push_back(rgba(span[at + 2], span[at + 1], span[at]));
    }
    const std::uint64_t data_start = header->size + count * header->entry_size;
    if (data_start > span.size()) return std::nullopt;
    const Bytes data = span.subspan(data_start);

    const unsigned bits = header->bits;
    const std::uint32_t compression = header->compression;
    const bool indexed = bits < 9;
    std::vector<std::uint8_t> index;
    std::vector<std::uint32_t> colour;
    if (compression == BitmapCompression::Rgb && (bits == 1 || bits == 4 || bits == 8)) {
        index.assign(std::size_t{w} * h, 0);
        decode_indexed_rows(data, bits, w, h, index);
    } else if (compression == BitmapCompression::Rgb && bits == 24) {
        colour.assign(std::size_t{w} * h, OPAQUE_BLACK);
        decode_rgb_rows(data, w, h, colour);
    } else if ((compression == BitmapCompression::Rle8 && bits == 8) ||
               (compression == BitmapCompression::Rle4 && bits == 4)) {
        index.assign(std::size_t{w} * h, 0);
        decode_run_length(data, compression == BitmapCompression::Rle4, w, h, index);
    } else {
        return std::nullopt;
    }
    if (indexed) {
        colour.resize(index.size());
        // A short palette is allowed: an index beyond it becomes black.
        for (std::size_t i = 0; i < index.size(); ++i)
            colour[i] = index[i] < palette.size() ? palette[index[i]] : OPAQUE_BLACK;
    }

    DecodedBitmap out;
    out.width = w;
    out.height = h;
    // A negative height means the rows are already stored top first. Otherwise they are bottom
    // first and get flipped: with h = 3, output row 0 comes from stored row 2.
    if (header->height < 0) {
        out.pixels = std::move(colour);
    } else {
        out.pixels.resize(colour.size());
        for (std::size_t y = 0; y < h; ++y)
            std::copy_n(colour.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w), w,
                        out.pixels.begin() + static_cast<std::ptrdiff_t>(y * w));
    }
    return out;
}

// None when the module has no numbered resources, no bitmap with this id, or one that does not
// decode.
std::optional<DecodedBitmap> decode_bitmap_resource(const NeModule& module, std::uint16_t id) {
    if (module.numeric_resources.empty()) return std::nullopt;
    const auto span = numeric_resource_bytes(module, NE_RESOURCE_BITMAP, id);
    if (!span) return std::nullopt;
    return decode_bitmap(*span);
}

} // namespace pingwick
