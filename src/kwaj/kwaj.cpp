#include "kwaj/kwaj.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <fmt/format.h>

#include "kwaj/kwaj_method3.h"
#include "platform/files.h"

namespace pingwick {

namespace {

constexpr std::size_t header_size = 14;

// Caps count bytes of the UTF-8 text, so a two-byte Latin-1 character can
// take a name one byte past its cap.
constexpr std::size_t name_cap = 9;
constexpr std::size_t name_with_extension_cap = 13;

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
    header.method = u16le_or0(file, 8);
    header.data_offset = u16le_or0(file, 10);
    const std::uint8_t flags = u8_or0(file, 12);

    std::uint64_t pos = header_size; // 64-bit: the skips below cannot wrap
    if (flags & 0x01) {
        header.expanded_length = read_u32le(file, pos); // taken only when all 4 bytes are there
        pos += 4;
    }
    if (flags & 0x02) pos += 2;
    if (flags & 0x04) {
        const auto skipped = read_u16le(file, pos);
        pos += 2 + skipped.value_or(0);
    }
    if (flags & 0x08) {
        std::string name;
        while (pos < file.size() && file[pos] != 0 && name.size() < name_cap) {
            append_latin1(name, file[pos]);
            ++pos;
        }
        // The extension starts after the byte that stopped the name: its NUL,
        // or the first letter past the cap, which is thereby lost.
        ++pos;
        header.stored_name = std::move(name);
    }
    if (flags & 0x10) {
        std::string name = header.stored_name.value_or(std::string{});
        name.push_back('.');
        while (pos < file.size() && file[pos] != 0 && name.size() < name_with_extension_cap) {
            append_latin1(name, file[pos]);
            ++pos;
        }
        header.stored_name = std::move(name);
    }
    return header;
}

std::vector<std::uint8_t> decode_inverted(Bytes area) {
    std::vector<std::uint8_t> out(area.begin(), area.end());
    for (std::uint8_t& byte : out) byte = static_cast<std::uint8_t>(~byte);
    return out;
}

std::vector<std::uint8_t> decode_lzss(Bytes area) {
    constexpr std::size_t window_mask = 4095;
    std::array<std::uint8_t, 4096> window;
    window.fill(0x20);
    std::size_t write_pos = 4078;

    // Sized for the worst case of the bytes left (9 flag bits -> 8 matches of
    // 18 bytes per 17 input bytes) before each group, so the copies below
    // write through a plain pointer.
    std::vector<std::uint8_t> out(area.size() * 2 + 8 * 18);
    std::size_t out_size = 0;

    const std::uint8_t* in = area.data();
    const std::size_t in_size = area.size();
    std::size_t i = 0;
    while (i < in_size) {
        if (out.size() < out_size + 8 * 18) out.resize(std::max(out.size() * 2, out_size + 8 * 18));
        std::uint8_t* dst = out.data() + out_size;
        const std::uint8_t flags = in[i++];
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (i >= in_size) break;
            if (flags & (1u << bit)) {
                const std::uint8_t byte = in[i++];
                *dst++ = byte;
                window[write_pos] = byte;
                write_pos = (write_pos + 1) & window_mask;
                continue;
            }
            if (i + 1 >= in_size) { // a match needs two bytes; a lone last byte is dropped
                i = in_size;
                break;
            }
            const std::uint8_t b0 = in[i];
            const std::uint8_t b1 = in[i + 1];
            i += 2;
            std::size_t offset = b0 | ((b1 & 0xF0u) << 4);
            const unsigned length = (b1 & 0x0Fu) + 3;
            // One byte at a time: a match overlapping its own output repeats
            // the fresh bytes.
            for (unsigned k = 0; k < length; ++k) {
                const std::uint8_t byte = window[offset];
                *dst++ = byte;
                window[write_pos] = byte;
                offset = (offset + 1) & window_mask;
                write_pos = (write_pos + 1) & window_mask;
            }
        }
        out_size = static_cast<std::size_t>(dst - out.data());
    }
    out.resize(out_size);
    return out;
}

} // namespace

bool looks_like_kwaj(Bytes file) {
    return file.size() > 13 && std::memcmp(file.data(), kwaj_magic, sizeof kwaj_magic) == 0;
}

Result<KwajFile> kwaj_decompress(Bytes file) {
    if (!looks_like_kwaj(file)) return make_error("not a KWAJ file");
    Header header = read_header(file);
    if (header.data_offset > file.size()) return make_error("bad data offset");
    if (header.method > 3) return make_error(fmt::format("compression method {} not supported", header.method));

    const Bytes area = file.subspan(header.data_offset);
    KwajFile result;
    switch (header.method) {
    case 0: result.data.assign(area.begin(), area.end()); break;
    case 1: result.data = decode_inverted(area); break;
    case 2: result.data = decode_lzss(area); break;
    default: {
        auto decoded = kwaj::decode_method3(area);
        if (!decoded) return make_error(decoded.error());
        result.data = std::move(*decoded);
        break;
    }
    }
    if (header.expanded_length && *header.expanded_length < result.data.size()) {
        result.data.resize(*header.expanded_length);
    }
    result.stored_name = std::move(header.stored_name);
    return result;
}

std::optional<std::vector<std::uint8_t>> read_file_maybe_kwaj(const std::filesystem::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    if (!looks_like_kwaj(*bytes)) return std::move(*bytes);
    auto decoded = kwaj_decompress(*bytes);
    if (!decoded) return std::nullopt;
    return std::move(decoded->data);
}

} // namespace pingwick
