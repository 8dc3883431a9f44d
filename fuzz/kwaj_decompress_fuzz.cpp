// KWAJ files come from old disks: any bytes must decode or fail with an error
// text, never read outside the input. Inputs without the magic are wrapped in
// a header (method and an expanded length from the first bytes) so every
// method's stream is reached, and methods 2 and 3 are checked against plain
// byte-by-byte and bit-by-bit decoders of the format.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "kwaj/kwaj.h"
#include "kwaj/kwaj_method3.h"

namespace {

using namespace pingwick;

// The codes of each length: the table is sorted by (length, symbol).
struct ByLength {
    const HuffmanTable* table = nullptr;
    std::array<std::size_t, 18> first{};
};

ByLength by_length(const HuffmanTable& table) {
    ByLength index{&table, {}};
    for (unsigned length = 1; length <= 17; ++length) {
        std::size_t k = index.first[length - 1];
        while (k < table.codes.size() && table.codes[k].length < length) ++k;
        index.first[length] = k;
    }
    return index;
}

std::optional<std::uint16_t> reference_symbol(BitReader& reader, const ByLength& index) {
    const auto& codes = index.table->codes;
    std::uint32_t value = 0;
    for (unsigned length = 1; length <= 16; ++length) {
        // Bit p is bit 7 - p % 8 of byte p / 8, read here without the decoder's reader.
        if (reader.bit_pos >= reader.data.size() * 8) return std::nullopt;
        const unsigned bit = (reader.data[reader.bit_pos >> 3] >> (7 - (reader.bit_pos & 7))) & 1u;
        ++reader.bit_pos;
        value = (value << 1) | bit;
        for (std::size_t k = index.first[length]; k < index.first[length + 1]; ++k) {
            if (codes[k].code == value) return codes[k].symbol;
        }
    }
    return std::nullopt;
}

// One byte at a time through a window array.
std::vector<std::uint8_t> reference_lzss(Bytes area) {
    std::array<std::uint8_t, 4096> window;
    window.fill(0x20);
    std::size_t write = 4078;
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < area.size()) {
        const unsigned flags = area[i++];
        for (unsigned bit = 0; bit < 8 && i < area.size(); ++bit) {
            if (flags & (1u << bit)) {
                out.push_back(area[i]);
                window[write] = area[i++];
                write = (write + 1) & 4095;
                continue;
            }
            if (i + 1 >= area.size()) return out;
            std::size_t from = area[i] | ((area[i + 1] & 0xF0u) << 4);
            const unsigned length = (area[i + 1] & 0x0Fu) + 3;
            i += 2;
            for (unsigned k = 0; k < length; ++k) {
                const std::uint8_t b = window[from];
                out.push_back(b);
                window[write] = b;
                from = (from + 1) & 4095;
                write = (write + 1) & 4095;
            }
        }
    }
    return out;
}

// Nullopt when the tables fail (the real decoder must then fail too).
std::optional<std::vector<std::uint8_t>> reference_method3(Bytes area) {
    if (area.size() < 3) return std::nullopt;
    const unsigned a0 = area[0], a1 = area[1], a2 = area[2];
    const unsigned enc[5] = {a0 >> 4, a0 & 15, a1 >> 4, a1 & 15, a2 >> 4};
    const unsigned counts[5] = {16, 16, 32, 64, 256};
    BitReader reader{area, 24};
    std::array<HuffmanTable, 5> tables;
    std::array<ByLength, 5> t;
    for (int k = 0; k < 5; ++k) {
        auto lengths = read_code_lengths(reader, enc[k], counts[k]);
        if (!lengths) return std::nullopt;
        auto table = build_huffman_table(*lengths);
        if (!table) return std::nullopt;
        tables[k] = std::move(*table);
        t[k] = by_length(tables[k]);
    }
    std::array<std::uint8_t, 4096> window;
    window.fill(0x20);
    std::size_t pos = 0;
    bool after_short_run = false;
    std::vector<std::uint8_t> out;
    for (;;) {
        const auto m = reference_symbol(reader, t[after_short_run ? 1 : 0]);
        if (!m) break;
        if (*m > 0) {
            const auto o = reference_symbol(reader, t[3]);
            if (!o) break;
            const auto r = read_bits6(reader);
            if (!r) break;
            const std::size_t offset = (std::size_t{*o} << 6) | *r;
            for (unsigned k = 0; k < *m + 2u; ++k) {
                const std::uint8_t b = window[(pos - offset) & 4095];
                out.push_back(b);
                window[pos] = b;
                pos = (pos + 1) & 4095;
            }
            after_short_run = false;
            continue;
        }
        const auto run = reference_symbol(reader, t[2]);
        if (!run) break;
        for (unsigned k = 0; k <= *run; ++k) {
            const auto lit = reference_symbol(reader, t[4]);
            if (!lit) return out;
            out.push_back(static_cast<std::uint8_t>(*lit));
            window[pos] = static_cast<std::uint8_t>(*lit);
            pos = (pos + 1) & 4095;
        }
        after_short_run = *run != 31;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    const bool wrapped = !looks_like_kwaj(file) && size > 0;
    std::optional<std::uint32_t> expanded_length;
    if (wrapped) {
        // First byte: the method in its low two bits; bit 2 asks for an
        // expanded length, taken from the next two bytes.
        const std::uint8_t method = data[0] % 4;
        std::size_t skip = 1;
        std::vector<std::uint8_t> header{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1, method, 0, 14, 0, 0, 0};
        if ((data[0] & 4) && size >= 3) {
            expanded_length = static_cast<std::uint32_t>(data[1] | (data[2] << 8));
            skip = 3;
            header[10] = 18;
            header[12] = 0x01;
            for (unsigned k = 0; k < 4; ++k) header.push_back(static_cast<std::uint8_t>(*expanded_length >> (8 * k)));
        }
        file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(skip));
        file.insert(file.begin(), header.begin(), header.end());
    }
    const auto result = kwaj_decompress(file);
    if (result && result->stored_name && result->stored_name->size() > 14) std::abort();
    // Handed over, the file decodes alike (stored and inverted data in place).
    const auto handed_over = kwaj_decompress(std::vector<std::uint8_t>(file));
    if (handed_over.ok() != result.ok()) std::abort();
    if (result && (handed_over->data != result->data || handed_over->stored_name != result->stored_name)) std::abort();
    if (!result && handed_over.error() != result.error()) std::abort();
    if (!wrapped) return 0;
    const Bytes area = Bytes(file).subspan(file[10]);
    auto cut = [&expanded_length](std::vector<std::uint8_t> out) {
        if (expanded_length && out.size() > *expanded_length) out.resize(*expanded_length);
        return out;
    };
    if (file[8] == 2 && (!result || result->data != cut(reference_lzss(area)))) std::abort();
    // The bit-by-bit reference is slow; streams of a few kilobytes reach every
    // table shape and both of the decoder's readers.
    if (file[8] == 3 && size <= 8192) {
        const auto reference = reference_method3(area);
        if (reference.has_value() != result.ok()) std::abort();
        if (reference && cut(*reference) != result->data) std::abort();
    }
    return 0;
}
