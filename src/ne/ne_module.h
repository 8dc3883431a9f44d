// Reader for 16-bit Windows executables in the NE format, as far as the
// cartoon libraries need it: the segment table, an index of the resources,
// string and bitmap resources and far-pointer name tables in a data segment.
// Reading is tolerant: past the header checks, a field outside the file
// reads as 0 and a single unreadable resource gives none.
//
// [SECTION] Module
// [SECTION] Resource spans
// [SECTION] Texts
// [SECTION] Bitmaps
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_reader.h"

namespace pingwick {

// [SECTION] Module

// Where something lies in the file. May point past the end of the file;
// readers clamp it with `resource_bytes`.
struct FileSpan {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool operator==(const FileSpan&) const = default;
};

// Numeric resource key: (type, number), both without their top bit.
using NumericResourceKey = std::pair<std::uint16_t, std::uint16_t>;
// Named resource key: (TYPE, NAME); a numbered part reads "#10", a named part
// its name upper-cased.
using NamedResourceKey = std::pair<std::string, std::string>;

inline constexpr std::uint16_t NE_RESOURCE_BITMAP = 2;
inline constexpr std::uint16_t NE_RESOURCE_STRING = 6;

struct NeModule {
    std::vector<std::uint8_t> bytes;
    // Segment k of the file is element k - 1.
    std::vector<FileSpan> segments;
    std::map<NumericResourceKey, FileSpan> numeric_resources;
    std::map<NamedResourceKey, FileSpan> named_resources;
};

// None only when the file is no NE file (too short, no "MZ", NE header offset
// outside the file, no "NE").
std::optional<NeModule> parse_ne_module(std::vector<std::uint8_t> bytes);

// [SECTION] Resource spans

// The bytes from span.offset to min(offset + length, file length); none when
// the offset lies beyond the end of the file (an empty span is returned when
// it lies exactly at the end).
std::optional<Bytes> resource_bytes(const NeModule& module, FileSpan span);

// A numeric resource's clamped bytes; none when missing or starting past the end.
std::optional<Bytes> numeric_resource_bytes(const NeModule& module, std::uint16_t type, std::uint16_t number);

// A named resource's clamped bytes; the type and name are upper-cased as the
// keys are ("data", "wave" finds DATA, WAVE).
std::optional<Bytes> named_resource_bytes(const NeModule& module, std::string_view type, std::string_view name);

// Segment `index` (0-based) copied out of the file, clamped; none when the
// module has no such segment or it starts beyond the end of the file.
std::optional<std::vector<std::uint8_t>> segment_bytes(const NeModule& module, std::size_t index);

// [SECTION] Texts

// String `number` of the module's string resources; an empty but present
// entry gives the empty text.
std::optional<std::string> string_resource(const NeModule& module, std::uint16_t number);

// A zero-terminated legacy-encoded text starting at `start`, ending at a zero
// byte, the end of the data, or once it holds 256 or more bytes of UTF-8.
std::string cp1252_cstring(Bytes bytes, std::uint64_t start);

// n texts behind a table of 4-byte far pointers at `offset` (only the low
// word, the offset within the segment, is used); unreadable ones are empty.
std::vector<std::string> read_name_table(Bytes data, std::uint64_t offset, std::size_t count);

// [SECTION] Bitmaps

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
