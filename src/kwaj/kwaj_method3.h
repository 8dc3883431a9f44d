// The pieces of KWAJ method 3 (LZ with Huffman codes), exposed for tests.
//
// [SECTION] Bit reader
// [SECTION] Code tables
// [SECTION] Stream
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"

namespace pingwick::kwaj {

//-----------------------------------------------------------------------------
// [SECTION] Bit reader
//-----------------------------------------------------------------------------

// Bit p is bit 7 - (p mod 8) of byte p / 8: each byte most significant bit
// first. A k-bit read gives its first bit as the most significant.
struct BitReader {
    Bytes data;
    std::uint64_t bit_pos = 0;
};

inline std::uint64_t bits_left(const BitReader& reader) {
    return reader.data.size() * std::uint64_t{8} - reader.bit_pos;
}

// k is 0..24; none (and no bits taken) when fewer than k remain.
std::optional<std::uint32_t> read_bits(BitReader& reader, unsigned k);

// The next 6 bits, 0..63.
std::optional<std::uint32_t> read_bits6(BitReader& reader);

//-----------------------------------------------------------------------------
// [SECTION] Code tables
//-----------------------------------------------------------------------------

struct HuffmanCode {
    std::uint32_t code = 0;
    std::uint8_t length = 0; // 1..16
    std::uint16_t symbol = 0;
};

// Bits looked up at once; longer codes take the entry-by-entry search.
inline constexpr unsigned huffman_fast_bits = 10;

struct HuffmanTable {
    std::vector<HuffmanCode> codes; // sorted by (length, symbol)
    // Indexed by the next huffman_fast_bits bits: (symbol << 5) | length of
    // the code those bits begin with, or 0 when no code that short matches.
    std::array<std::uint16_t, std::size_t{1} << huffman_fast_bits> fast{};
    // Per length: the codes of one length are consecutive values, so the
    // first value, how many fit in that length and where they start in
    // `codes` find a longer code without a bit-by-bit search.
    std::array<std::uint32_t, 17> first_code{};
    std::array<std::uint16_t, 17> fitting_count{};
    std::array<std::uint16_t, 17> first_index{};
};

// n lengths (n = 16, 32, 64 or 256) by the 4-bit encoding 0..15; none when
// the bits run out.
std::optional<std::vector<std::uint8_t>> read_code_lengths(BitReader& reader, unsigned encoding, unsigned n);

// Canonical codes in (length, symbol) order; length 0 means no code. A length
// above 16 fails with "bad huffman length".
Result<HuffmanTable> build_huffman_table(const std::vector<std::uint8_t>& lengths);

// One symbol; none when the bits run out or no code matches.
std::optional<std::uint16_t> decode_huffman_symbol(BitReader& reader, const HuffmanTable& table);

std::string truncated_table_error();

//-----------------------------------------------------------------------------
// [SECTION] Stream
//-----------------------------------------------------------------------------

// Decodes a whole method-3 data area.
Result<std::vector<std::uint8_t>> decode_method3(Bytes area);

} // namespace pingwick::kwaj
