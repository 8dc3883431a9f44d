// KWAJ files come from old disks: any bytes must decode or fail with an error
// text, never read outside the input. Inputs without the magic are wrapped in
// a header (method from the first byte) so every method's stream is reached,
// and method 3 is checked against a plain bit-by-bit decoder of the format.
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
    if (wrapped) {
        std::vector<std::uint8_t> header{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1,
                                         static_cast<std::uint8_t>(data[0] % 4), 0, 14, 0, 0, 0};
        file.erase(file.begin());
        file.insert(file.begin(), header.begin(), header.end());
    }
    const auto result = kwaj_decompress(file);
    if (result && result->stored_name && result->stored_name->size() > 14) std::abort();
    // The reference is slow; short streams reach every table shape.
    if (wrapped && file[8] == 3 && size <= 1024) {
        const auto reference = reference_method3(Bytes(file).subspan(14));
        if (reference.has_value() != result.ok()) std::abort();
        if (reference && *reference != result->data) std::abort();
    }
    return 0;
}
