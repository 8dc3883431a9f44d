// Plain decoders of KWAJ methods 2 and 3 that the real decoders are checked
// against (the decoder tests and the fuzz target): one byte or one bit at a
// time through a window array, sharing only the table reading with the code
// under test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kwaj/kwaj_lzh.h"

namespace pingwick::test {

// Method 2 one byte at a time through a window array.
inline std::vector<std::uint8_t> reference_lzss(std::span<const std::uint8_t> area) {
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

// Method 3 one bit at a time through a window array; none when the tables fail.
inline std::optional<std::vector<std::uint8_t>> reference_method3(std::span<const std::uint8_t> area) {
    if (area.size() < 3) return std::nullopt;
    const unsigned a0 = area[0], a1 = area[1], a2 = area[2];
    const unsigned encodings[5] = {a0 >> 4, a0 & 15, a1 >> 4, a1 & 15, a2 >> 4};
    const unsigned counts[5] = {16, 16, 32, 64, 256};
    BitReader reader{area, 24};
    std::uint64_t pos = 0;
    // Per table, the codes of each length (bit_by_bit_symbol compares the
    // value only with codes of the length read so far).
    std::array<std::array<std::vector<HuffmanCode>, 17>, 5> by_length;
    for (int t = 0; t < 5; ++t) {
        const auto lengths = read_code_lengths(reader, encodings[t], counts[t]);
        if (!lengths) return std::nullopt;
        const auto table = build_huffman_table(*lengths);
        if (!table) return std::nullopt;
        for (const HuffmanCode& c : table->codes) by_length[t][c.length].push_back(c);
    }
    pos = reader.bit_pos;
    auto symbol = [&](int t) -> std::optional<std::uint16_t> {
        std::uint32_t value = 0;
        for (unsigned length = 1; length <= 16; ++length) {
            if (pos >= area.size() * 8) return std::nullopt;
            value = (value << 1) | ((area[pos >> 3] >> (7 - (pos & 7))) & 1u);
            ++pos;
            for (const auto& c : by_length[t][length]) {
                if (c.code == value) return c.symbol;
            }
        }
        return std::nullopt;
    };
    auto take6 = [&]() -> std::optional<unsigned> {
        if (pos + 6 > area.size() * 8) return std::nullopt;
        unsigned v = 0;
        for (int k = 0; k < 6; ++k, ++pos) v = (v << 1) | ((area[pos >> 3] >> (7 - (pos & 7))) & 1u);
        return v;
    };
    std::array<std::uint8_t, 4096> window;
    window.fill(0x20);
    std::size_t at = 0;
    bool after_short_run = false;
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint8_t b) {
        out.push_back(b);
        window[at] = b;
        at = (at + 1) & 4095;
    };
    for (;;) {
        const auto m = symbol(after_short_run ? 1 : 0);
        if (!m) return out;
        if (*m > 0) {
            const auto o = symbol(3);
            if (!o) return out;
            const auto r = take6();
            if (!r) return out;
            const std::size_t offset = (std::size_t{*o} << 6) | *r;
            for (unsigned k = 0; k < *m + 2u; ++k) put(window[(at - offset) & 4095]);
            after_short_run = false;
            continue;
        }
        const auto run = symbol(2);
        if (!run) return out;
        for (unsigned k = 0; k <= *run; ++k) {
            const auto literal = symbol(4);
            if (!literal) return out;
            put(static_cast<std::uint8_t>(*literal));
        }
        after_short_run = *run != 31;
    }
}

} // namespace pingwick::test
