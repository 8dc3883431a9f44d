#include "kwaj/kwaj.h"

#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "kwaj/kwaj_lzh.h"
#include "kwaj/kwaj_lzss.h"

namespace pingwick {

namespace {

// The fixed header: the magic, then these little-endian fields.
struct HeaderOffset {
    enum : std::size_t { Method = 8, DataOffset = 10, Flags = 12, OptionalFields = 14 };
};

// The flags byte: which optional fields follow the fixed header, in this order.
struct HeaderFlag {
    enum : std::uint8_t {
        ExpandedLength = 0x01, // u32
        Unknown = 0x02,        // 2 bytes, skipped
        ExtraField = 0x04,     // u16 n, then n bytes, skipped
        Name = 0x08,           // up to a NUL
        Extension = 0x10,      // up to a NUL
    };
};

struct Method {
    enum : std::uint16_t { Stored = 0, Inverted = 1, Lzss = 2, LzHuffman = 3 };
};

// Caps count bytes of the UTF-8 text, so a two-byte Latin-1 character can
// take a name one byte past its cap.
constexpr std::size_t NAME_CAP = 9;
constexpr std::size_t NAME_WITH_EXTENSION_CAP = 13;

void append_latin1(std::string& text, std::uint8_t byte) {
    if (byte < 0x80) {
        text.push_back(static_cast<char>(byte));
    } else {
        text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}

struct Header {
    std::uint16_t method = 0;
    std::uint16_t data_offset = 0;
    std::optional<std::uint32_t> expanded_length;
    std::optional<std::string> stored_name;
};

Header read_header(Bytes file) {
    Header header;
    header.method = u16le_or0(file, HeaderOffset::Method);
    header.data_offset = u16le_or0(file, HeaderOffset::DataOffset);
    const std::uint8_t flags = u8_or0(file, HeaderOffset::Flags);

    std::uint64_t pos = HeaderOffset::OptionalFields; // 64-bit: the skips below cannot wrap
    if (flags & HeaderFlag::ExpandedLength) {
        header.expanded_length = read_u32le(file, pos); // taken only when all 4 bytes are there
        pos += 4;
    }
    if (flags & HeaderFlag::Unknown) pos += 2;
    if (flags & HeaderFlag::ExtraField) {
        const auto skipped = read_u16le(file, pos);
        pos += 2 + skipped.value_or(0);
    }
    if (flags & HeaderFlag::Name) {
        std::string name;
        while (pos < file.size() && file[pos] != 0 && name.size() < NAME_CAP) {
            append_latin1(name, file[pos]);
            ++pos;
        }
        // The extension starts after the byte that stopped the name: its NUL,
        // or the first letter past the cap, which is thereby lost.
        ++pos;
        header.stored_name = std::move(name);
    }
    if (flags & HeaderFlag::Extension) {
        std::string name = header.stored_name.value_or(std::string{});
        name.push_back('.');
        while (pos < file.size() && file[pos] != 0 && name.size() < NAME_WITH_EXTENSION_CAP) {
            append_latin1(name, file[pos]);
            ++pos;
        }
        header.stored_name = std::move(name);
    }
    return header;
}

// Only the bytes the expanded length keeps are copied.
Bytes kept(Bytes area, const std::optional<std::uint32_t>& expanded_length) {
    return expanded_length && *expanded_length < area.size() ? area.first(*expanded_length) : area;
}

// Reads a byte span as its complement, so that a vector is built from it in
// one pass, with no zero fill first.
struct InvertingIterator {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::uint8_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::uint8_t*;
    using reference = std::uint8_t;
    const std::uint8_t* at;

    std::uint8_t operator*() const { return static_cast<std::uint8_t>(~*at); }
    InvertingIterator& operator++() {
        ++at;
        return *this;
    }
    InvertingIterator operator++(int) { return {at++}; }
    difference_type operator-(const InvertingIterator& other) const { return at - other.at; }
    bool operator==(const InvertingIterator& other) const { return at == other.at; }
};

std::vector<std::uint8_t> decode_inverted(Bytes area) {
    return std::vector<std::uint8_t>(InvertingIterator{area.data()}, InvertingIterator{area.data() + area.size()});
}

// The inverted bytes of [from, from + n) at `to`, with `to` at or before
// `from` in the same buffer: each block is loaded before its store, which
// never reaches a byte not yet loaded.
void invert_forward(const std::uint8_t* from, std::uint8_t* to, std::size_t n) {
    constexpr std::size_t INVERT_BLOCK = 16;
    std::size_t i = 0;
    for (; i + INVERT_BLOCK <= n; i += INVERT_BLOCK) {
        std::uint8_t bytes[INVERT_BLOCK];
        std::memcpy(bytes, from + i, INVERT_BLOCK);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(~byte);
        std::memcpy(to + i, bytes, INVERT_BLOCK);
    }
    for (; i < n; ++i) to[i] = static_cast<std::uint8_t>(~from[i]);
}

Result<Header> checked_header(Bytes file) {
    if (!looks_like_kwaj(file)) return make_error("not a KWAJ file");
    Header header = read_header(file);
    if (header.data_offset > file.size()) return make_error("bad data offset");
    if (header.method > Method::LzHuffman)
        return make_error(fmt::format("compression method {} not supported", header.method));
    return header;
}

} // namespace

bool looks_like_kwaj(Bytes file) {
    return file.size() >= HeaderOffset::OptionalFields && std::memcmp(file.data(), KWAJ_MAGIC, sizeof KWAJ_MAGIC) == 0;
}

Result<KwajFile> kwaj_decompress(Bytes file) {
    auto checked = checked_header(file);
    if (!checked) return make_error(checked.error());
    Header& header = *checked;

    const Bytes area = file.subspan(header.data_offset);
    KwajFile result;
    // Each method stops at the expanded length: the output is cut to it, never padded.
    switch (header.method) {
    case Method::Stored: {
        const Bytes bytes = kept(area, header.expanded_length);
        result.data.assign(bytes.begin(), bytes.end());
        break;
    }
    case Method::Inverted: result.data = decode_inverted(kept(area, header.expanded_length)); break;
    case Method::Lzss: result.data = decode_lzss(area, header.expanded_length); break;
    default: {
        auto decoded = decode_lzh(area, header.expanded_length);
        if (!decoded) return make_error(decoded.error());
        result.data = std::move(*decoded);
        break;
    }
    }
    result.stored_name = std::move(header.stored_name);
    return result;
}

Result<KwajFile> kwaj_decompress(std::vector<std::uint8_t>&& file) {
    auto checked = checked_header(file);
    if (!checked) return make_error(checked.error());
    Header& header = *checked;
    if (header.method != Method::Stored && header.method != Method::Inverted) return kwaj_decompress(Bytes(file));

    // The data moves to the front of the file's own buffer.
    const Bytes area = kept(Bytes(file).subspan(header.data_offset), header.expanded_length);
    if (header.method == Method::Stored) {
        std::memmove(file.data(), area.data(), area.size());
    } else {
        invert_forward(area.data(), file.data(), area.size());
    }
    file.resize(area.size());
    return KwajFile{std::move(file), std::move(header.stored_name)};
}

} // namespace pingwick
