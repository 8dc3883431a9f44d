#include "ne/ne_module.h"

#include <algorithm>

#include "base/casemap.h"
#include "base/legacy_text.h"

namespace pingwick {
namespace {

// The DOS header: "MZ", and the word at 0x3C giving the NE header's offset.
constexpr std::size_t MZ_HEADER_SIZE = 64;
constexpr std::uint64_t MZ_NE_HEADER_OFFSET = 0x3C;

// NE header words, at offsets from its "NE". The two tables are given as
// offsets from the NE header too.
constexpr std::uint64_t NE_HDR_SEGMENT_COUNT = 0x1C;
constexpr std::uint64_t NE_HDR_SEGMENT_TABLE = 0x22;
constexpr std::uint64_t NE_HDR_RESOURCE_TABLE = 0x24;
constexpr std::uint64_t NE_HDR_ALIGNMENT_SHIFT = 0x32; // segment offsets are in units of 1 << shift

// A segment table entry: sector offset, length (0 = 65536), flags, minimum size.
constexpr std::uint64_t SEGMENT_ENTRY = 8;
constexpr std::uint64_t SEGMENT_OFFSET = 0;
constexpr std::uint64_t SEGMENT_LENGTH = 2;
constexpr std::uint64_t SEGMENT_LENGTH_ZERO = 65536;

// The resource table: an alignment shift word, then type blocks (type id,
// count, 4 reserved bytes) each followed by its entries (offset and length in
// units of 1 << shift, flags, id, 4 reserved bytes), ended by a type id of 0.
constexpr std::uint64_t RESOURCE_ALIGNMENT_SHIFT = 0;
constexpr std::uint64_t RESOURCE_FIRST_TYPE_BLOCK = 2;
constexpr std::uint64_t TYPE_BLOCK_COUNT = 2;
constexpr std::uint64_t TYPE_BLOCK_HEAD = 8;
constexpr std::uint64_t RESOURCE_ENTRY = 12;
constexpr std::uint64_t RESOURCE_ENTRY_OFFSET = 0;
constexpr std::uint64_t RESOURCE_ENTRY_LENGTH = 2;
constexpr std::uint64_t RESOURCE_ENTRY_ID = 6;
// A type or resource id with this bit is a number; without it, the offset in
// the resource table of a length-prefixed name.
constexpr std::uint16_t RESOURCE_ID_NUMBERED = 0x8000;
constexpr std::uint16_t RESOURCE_ID_NUMBER = 0x7FFF;
constexpr std::size_t MAX_TYPE_BLOCKS = 64; // a sanity bound, not a format number

// String resources come in blocks of 16 length-prefixed strings; string n is
// in block n / 16 + 1.
constexpr unsigned STRINGS_PER_BLOCK = 16;

// A name table entry is a far pointer: offset word, then segment word.
constexpr std::uint64_t FAR_POINTER = 4;

// A header or table word: read only when it lies wholly inside the file.
std::uint16_t word_or0(Bytes data, std::uint64_t offset) { return read_u16le(data, offset).value_or(0); }

// Shifts done in 64 bits; bits shifted past the 64th are lost.
std::uint64_t shifted(std::uint16_t value, unsigned shift) { return static_cast<std::uint64_t>(value) << shift; }

std::string resource_name(Bytes data, std::uint64_t table, std::uint16_t value) {
    const std::uint64_t at = table + value;
    const auto length = read_u8(data, at);
    if (!length || !in_bounds(data, at + 1, *length)) return {};
    const auto* first = reinterpret_cast<const char*>(data.data() + at + 1);
    return to_upper_full(std::string_view(first, *length));
}

// Names are looked up by their offset in the table; many entries share one.
using NameCache = std::map<std::uint16_t, std::string>;

const std::string& key_part(Bytes data, std::uint64_t table, std::uint16_t value, NameCache& cache) {
    auto found = cache.find(value);
    if (found != cache.end()) return found->second;
    std::string part = (value & RESOURCE_ID_NUMBERED) ? "#" + std::to_string(value & RESOURCE_ID_NUMBER)
                                                      : resource_name(data, table, value);
    return cache.emplace(value, std::move(part)).first->second;
}

void read_resource_table(NeModule& module, std::uint64_t table) {
    const Bytes data(module.bytes);
    const unsigned shift = (word_or0(data, table + RESOURCE_ALIGNMENT_SHIFT) & 0xFF) & 63;
    std::uint64_t block = table + RESOURCE_FIRST_TYPE_BLOCK;
    NameCache names;
    for (std::size_t b = 0; b < MAX_TYPE_BLOCKS; ++b) {
        const auto type = read_u16le(data, block);
        if (!type || *type == 0 || !in_bounds(data, block, TYPE_BLOCK_HEAD)) break;
        const std::uint16_t count = word_or0(data, block + TYPE_BLOCK_COUNT);
        const std::uint64_t entries = block + TYPE_BLOCK_HEAD;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t entry = entries + i * RESOURCE_ENTRY;
            const FileSpan span{shifted(word_or0(data, entry + RESOURCE_ENTRY_OFFSET), shift),
                                shifted(word_or0(data, entry + RESOURCE_ENTRY_LENGTH), shift)};
            const std::uint16_t number = word_or0(data, entry + RESOURCE_ENTRY_ID);
            if ((*type & RESOURCE_ID_NUMBERED) && (number & RESOURCE_ID_NUMBERED)) {
                module.numeric_resources.insert_or_assign(
                    NumericResourceKey{static_cast<std::uint16_t>(*type & RESOURCE_ID_NUMBER),
                                       static_cast<std::uint16_t>(number & RESOURCE_ID_NUMBER)},
                    span);
            } else {
                module.named_resources.insert_or_assign(
                    NamedResourceKey{key_part(data, table, *type, names), key_part(data, table, number, names)}, span);
            }
            // Every later entry lies wholly outside the file and would insert
            // this same all-zero entry again.
            if (entry >= data.size()) break;
        }
        block = entries + count * RESOURCE_ENTRY;
    }
}

} // namespace

std::optional<NeModule> parse_ne_module(std::vector<std::uint8_t> bytes) {
    const Bytes data(bytes);
    if (data.size() < MZ_HEADER_SIZE || data[0] != 'M' || data[1] != 'Z') return std::nullopt;
    const std::uint64_t header = word_or0(data, MZ_NE_HEADER_OFFSET);
    if (!in_bounds(data, header, 2) || data[header] != 'N' || data[header + 1] != 'E') return std::nullopt;

    NeModule module;
    const std::uint16_t segment_count = word_or0(data, header + NE_HDR_SEGMENT_COUNT);
    const std::uint64_t segment_table = header + word_or0(data, header + NE_HDR_SEGMENT_TABLE);
    const unsigned segment_shift = (word_or0(data, header + NE_HDR_ALIGNMENT_SHIFT) & 0xFF) & 63;
    module.segments.reserve(segment_count);
    for (std::uint64_t i = 0; i < segment_count; ++i) {
        const std::uint64_t entry = segment_table + SEGMENT_ENTRY * i;
        if (entry >= data.size()) { // this entry and all later ones lie outside and read as zeros
            module.segments.resize(segment_count, FileSpan{0, SEGMENT_LENGTH_ZERO});
            break;
        }
        const std::uint16_t length = word_or0(data, entry + SEGMENT_LENGTH);
        module.segments.push_back({shifted(word_or0(data, entry + SEGMENT_OFFSET), segment_shift),
                                   length == 0 ? SEGMENT_LENGTH_ZERO : length});
    }
    const std::uint64_t resource_table = header + word_or0(data, header + NE_HDR_RESOURCE_TABLE);
    module.bytes = std::move(bytes);
    read_resource_table(module, resource_table);
    return module;
}

std::optional<Bytes> resource_bytes(const NeModule& module, FileSpan span) {
    const Bytes data(module.bytes);
    if (span.offset > data.size()) return std::nullopt;
    const std::uint64_t available = data.size() - span.offset;
    return data.subspan(span.offset, std::min(span.length, available));
}

std::optional<Bytes> numeric_resource_bytes(const NeModule& module, std::uint16_t type, std::uint16_t number) {
    const auto found = module.numeric_resources.find({type, number});
    if (found == module.numeric_resources.end()) return std::nullopt;
    return resource_bytes(module, found->second);
}

std::optional<Bytes> named_resource_bytes(const NeModule& module, std::string_view type, std::string_view name) {
    const auto found = module.named_resources.find({to_upper_full(type), to_upper_full(name)});
    if (found == module.named_resources.end()) return std::nullopt;
    return resource_bytes(module, found->second);
}

std::optional<std::vector<std::uint8_t>> segment_bytes(const NeModule& module, std::size_t index) {
    if (index >= module.segments.size()) return std::nullopt;
    const auto span = resource_bytes(module, module.segments[index]);
    if (!span) return std::nullopt;
    return std::vector<std::uint8_t>(span->begin(), span->end());
}

std::optional<std::string> string_resource(const NeModule& module, std::uint16_t number) {
    const auto block = numeric_resource_bytes(module, NE_RESOURCE_STRING,
                                              static_cast<std::uint16_t>(number / STRINGS_PER_BLOCK + 1));
    if (!block || block->empty()) return std::nullopt;
    const Bytes data = *block;
    std::uint64_t at = 0;
    for (unsigned skip = number % STRINGS_PER_BLOCK; skip > 0; --skip) {
        if (at >= data.size()) return std::nullopt;
        at += 1 + data[at];
    }
    if (at >= data.size()) return std::nullopt;
    const std::uint8_t length = data[at];
    if (!in_bounds(data, at + 1, length)) return std::nullopt;
    // Length-prefixed: a zero byte inside is a character, not the end.
    std::string text;
    for (std::uint8_t byte : data.subspan(at + 1, length)) append_legacy_char(text, byte);
    return text;
}

std::string cp1252_cstring(Bytes bytes, std::uint64_t start) {
    std::string text;
    // Tested before each character, so a text may end with up to 258 bytes.
    for (std::uint64_t at = start; at < bytes.size() && bytes[at] != 0 && text.size() < 256; ++at)
        append_legacy_char(text, bytes[at]);
    return text;
}

std::vector<std::string> read_name_table(Bytes data, std::uint64_t offset, std::size_t count) {
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (offset > data.size() || FAR_POINTER * i + 2 > data.size() - offset) break;
        // Only the low word of the far pointer, the offset within the segment.
        const std::uint16_t target = word_or0(data, offset + FAR_POINTER * i);
        if (target < data.size()) names[i] = cp1252_cstring(data, target);
    }
    return names;
}

} // namespace pingwick
