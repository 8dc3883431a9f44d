// Reader for 16-bit Windows executables in the NE format, as far as the
// cartoon libraries need it: the segment table, an index of the resources,
// string resources and far-pointer name tables in a data segment; the
// bitmap resources are decoded by ne_bitmap.h.
// Reading is tolerant: past the header checks, a field outside the file
// reads as 0 and a single unreadable resource gives none.
//
// [SECTION] Module
// [SECTION] Resource spans
// [SECTION] Texts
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

} // namespace pingwick
