// A small writer of NE files for test fixtures: an MZ stub, the NE header, a
// segment table, a resource table with numeric and named types and entries
// (and an alignment shift), plus builders for the resources the libraries
// hold: string blocks, bitmaps of every depth and compression, and data
// segments with far-pointer name tables and 16-bit tables. Header-only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace pingwick::test {

using ByteVec = std::vector<std::uint8_t>;

inline void put16(ByteVec& out, std::size_t at, std::uint16_t v) {
    if (out.size() < at + 2) out.resize(at + 2);
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(ByteVec& out, std::size_t at, std::uint32_t v) {
    put16(out, at, static_cast<std::uint16_t>(v));
    put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}
inline void push16(ByteVec& out, std::uint16_t v) { put16(out, out.size(), v); }
inline void push32(ByteVec& out, std::uint32_t v) { put32(out, out.size(), v); }

// A type or resource id: a number (stored with the top bit set) or a name.
struct NeId {
    std::optional<std::uint16_t> number;
    std::string name;
    static NeId num(std::uint16_t n) { return NeId{n, {}}; }
    static NeId named(std::string s) { return NeId{std::nullopt, std::move(s)}; }
};

struct NeEntry {
    NeId id;
    ByteVec data;
    // Overrides of the stored words (in units of the resource shift), to
    // point entries past the end of the file.
    std::optional<std::uint16_t> offset_units;
    std::optional<std::uint16_t> length_units;
};

struct NeTypeBlock {
    NeId type;
    std::vector<NeEntry> entries;
};

struct NeImage {
    std::vector<ByteVec> segments;
    std::vector<NeTypeBlock> blocks;
    unsigned resource_shift = 4;
    unsigned segment_shift = 4;

    // Adds to the last block of the same numeric type, or opens a new block.
    NeImage& add(NeId type, NeId id, ByteVec data) {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
            if (it->type.number && type.number && *it->type.number == *type.number) {
                it->entries.push_back({std::move(id), std::move(data), {}, {}});
                return *this;
            }
            if (!it->type.number && !type.number && it->type.name == type.name) {
                it->entries.push_back({std::move(id), std::move(data), {}, {}});
                return *this;
            }
        }
        blocks.push_back({std::move(type), {}});
        blocks.back().entries.push_back({std::move(id), std::move(data), {}, {}});
        return *this;
    }
    NeImage& add(std::uint16_t type, std::uint16_t number, ByteVec data) {
        return add(NeId::num(type), NeId::num(number), std::move(data));
    }
};

inline constexpr std::size_t NE_HEADER_AT = 0x40;

inline void align_to(ByteVec& out, unsigned shift) {
    const std::size_t unit = std::size_t{1} << shift;
    out.resize((out.size() + unit - 1) / unit * unit);
}

inline ByteVec write_ne(const NeImage& image) {
    ByteVec out(NE_HEADER_AT, 0);
    out[0] = 'M';
    out[1] = 'Z';
    put16(out, 0x3C, NE_HEADER_AT);
    const std::size_t h = NE_HEADER_AT;
    out.resize(h + 0x40, 0);
    out[h] = 'N';
    out[h + 1] = 'E';
    put16(out, h + 0x1C, static_cast<std::uint16_t>(image.segments.size()));
    const std::size_t segment_table = out.size();
    put16(out, h + 0x22, static_cast<std::uint16_t>(segment_table - h));
    put16(out, h + 0x32, static_cast<std::uint16_t>(image.segment_shift));
    out.resize(segment_table + 8 * image.segments.size(), 0);

    const std::size_t r = out.size();
    put16(out, h + 0x24, static_cast<std::uint16_t>(r - h));
    push16(out, static_cast<std::uint16_t>(image.resource_shift));
    // Head and entries first; names and data are placed afterwards and patched in.
    struct Patch {
        std::size_t at;
        const NeId* id;
    };
    std::vector<Patch> name_patches;
    struct DataPatch {
        std::size_t at;
        const NeEntry* entry;
    };
    std::vector<DataPatch> data_patches;
    for (const auto& block : image.blocks) {
        const std::size_t head = out.size();
        out.resize(head + 8, 0);
        if (block.type.number) put16(out, head, static_cast<std::uint16_t>(0x8000 | *block.type.number));
        else name_patches.push_back({head, &block.type});
        put16(out, head + 2, static_cast<std::uint16_t>(block.entries.size()));
        for (const auto& entry : block.entries) {
            const std::size_t e = out.size();
            out.resize(e + 12, 0);
            if (entry.id.number) put16(out, e + 6, static_cast<std::uint16_t>(0x8000 | *entry.id.number));
            else name_patches.push_back({e + 6, &entry.id});
            data_patches.push_back({e, &entry});
        }
    }
    push16(out, 0); // end of the types
    for (const auto& patch : name_patches) {
        put16(out, patch.at, static_cast<std::uint16_t>(out.size() - r));
        out.push_back(static_cast<std::uint8_t>(patch.id->name.size()));
        out.insert(out.end(), patch.id->name.begin(), patch.id->name.end());
    }
    for (const auto& patch : data_patches) {
        align_to(out, image.resource_shift);
        const std::size_t unit = std::size_t{1} << image.resource_shift;
        const auto& entry = *patch.entry;
        put16(out, patch.at, entry.offset_units.value_or(static_cast<std::uint16_t>(out.size() / unit)));
        put16(out, patch.at + 2,
              entry.length_units.value_or(static_cast<std::uint16_t>((entry.data.size() + unit - 1) / unit)));
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    for (std::size_t i = 0; i < image.segments.size(); ++i) {
        align_to(out, image.segment_shift);
        put16(out, segment_table + 8 * i, static_cast<std::uint16_t>(out.size() >> image.segment_shift));
        put16(out, segment_table + 8 * i + 2, static_cast<std::uint16_t>(image.segments[i].size()));
        out.insert(out.end(), image.segments[i].begin(), image.segments[i].end());
    }
    return out;
}

// [SECTION] Resources

// String block: 16 entries of a length byte and that many bytes.
inline ByteVec string_block(const std::vector<std::string>& strings) {
    ByteVec out;
    for (const auto& s : strings) {
        out.push_back(static_cast<std::uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Rows given in stored order (first = bottom row for a positive height),
// each as palette indices (1, 4, 8 bits) or as r, g, b triples (24 bits);
// packed and padded to 4 bytes.
inline ByteVec pack_rows(unsigned bits, const std::vector<std::vector<std::uint8_t>>& rows) {
    ByteVec out;
    for (const auto& row : rows) {
        ByteVec packed;
        if (bits == 24) {
            for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
                packed.push_back(row[i + 2]);
                packed.push_back(row[i + 1]);
                packed.push_back(row[i]);
            }
        } else {
            const unsigned per_byte = 8 / bits;
            packed.assign((row.size() + per_byte - 1) / per_byte, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                const unsigned shift = 8 - bits * (1 + static_cast<unsigned>(x % per_byte));
                packed[x / per_byte] |= static_cast<std::uint8_t>(row[x] << shift);
            }
        }
        packed.resize((packed.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

inline ByteVec core_bitmap(std::uint16_t width, std::uint16_t height, std::uint16_t bits,
                           const std::vector<Rgb>& palette, const ByteVec& data) {
    ByteVec out;
    push32(out, 12);
    push16(out, width);
    push16(out, height);
    push16(out, 1);
    push16(out, bits);
    for (const auto& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline ByteVec info_bitmap(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                           const std::vector<Rgb>& palette, const ByteVec& data,
                           std::optional<std::uint32_t> colours_used = std::nullopt) {
    ByteVec out;
    push32(out, 40);
    push32(out, static_cast<std::uint32_t>(width));
    push32(out, static_cast<std::uint32_t>(height));
    push16(out, 1);
    push16(out, bits);
    push32(out, compression);
    push32(out, static_cast<std::uint32_t>(data.size()));
    push32(out, 0);
    push32(out, 0);
    push32(out, colours_used.value_or(static_cast<std::uint32_t>(palette.size())));
    push32(out, 0);
    for (const auto& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A one-colour-per-pixel 24-bit info bitmap, rows given top-down.
inline ByteVec rgb_bitmap(const std::vector<std::vector<Rgb>>& top_down_rows) {
    std::vector<std::vector<std::uint8_t>> stored;
    for (auto it = top_down_rows.rbegin(); it != top_down_rows.rend(); ++it) {
        std::vector<std::uint8_t> row;
        for (const auto& c : *it) row.insert(row.end(), {c.r, c.g, c.b});
        stored.push_back(std::move(row));
    }
    const auto width = static_cast<std::int32_t>(top_down_rows.empty() ? 0 : top_down_rows[0].size());
    return info_bitmap(width, static_cast<std::int32_t>(top_down_rows.size()), 24, 0, {}, pack_rows(24, stored));
}

// [SECTION] Data segments

// A data segment with texts placed from `text_start` upwards; tables are
// written at fixed offsets.
struct DataSegment {
    ByteVec bytes;
    std::size_t text_at;

    explicit DataSegment(std::size_t size = 4000, std::size_t text_start = 3500)
        : bytes(size, 0), text_at(text_start) {}

    // Places a zero-terminated text and gives its offset.
    std::uint16_t add_text(const std::string& text) {
        const std::size_t at = text_at;
        put_cstring(at, text);
        text_at += text.size() + 1;
        return static_cast<std::uint16_t>(at);
    }
    void put_cstring(std::size_t at, const std::string& text) {
        if (bytes.size() < at + text.size() + 1) bytes.resize(at + text.size() + 1, 0);
        std::memcpy(bytes.data() + at, text.data(), text.size());
        bytes[at + text.size()] = 0;
    }
    // Far pointers (segment 1, offset) to the texts; an empty text gets a
    // pointer at a zero byte.
    void name_table(std::size_t at, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::uint16_t target = add_text(names[i]);
            put32(bytes, at + 4 * i, 0x00010000u | target);
        }
    }
    void far_pointer(std::size_t at, std::uint16_t target) { put32(bytes, at, 0x00010000u | target); }
    void i16_table(std::size_t at, const std::vector<std::int16_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) put16(bytes, at + 2 * i, static_cast<std::uint16_t>(values[i]));
    }
};

} // namespace pingwick::test
