// KWAJ method 3: LZ with Huffman codes. The pieces are exposed for tests.
//
// [SECTION] Bit reader
// [SECTION] Code tables
// [SECTION] Stream
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"

namespace pingwick {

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

// Lookup entries: (symbol << 5) | length of the code that the looked-up bits
// begin with, 0 when they begin none, or HUFFMAN_SUBTABLE | the index of the
// subtable that the bits after the first `first_bits` look up in.
inline constexpr std::uint16_t HUFFMAN_SUBTABLE = 0x8000;
inline constexpr unsigned HUFFMAN_FIRST_BITS_MAX = 12;

struct HuffmanTable {
    std::vector<HuffmanCode> codes; // sorted by (length, symbol)
    // Two levels cover codes up to 16 bits with at most two lookups, and
    // one for a code no longer than first_bits.
    unsigned first_bits = 1;  // 1..12
    unsigned second_bits = 0; // 0 when every code fits in first_bits
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> second;
    bool identity = false; // 256 codes of 8 bits: every symbol is its own code
};

// n lengths (n = 16, 32, 64 or 256) by the 4-bit encoding 0..15; none when
// the bits run out.
std::optional<std::vector<std::uint8_t>> read_code_lengths(BitReader& reader, unsigned encoding, unsigned n);

// Canonical codes in (length, symbol) order; length 0 means no code. A length
// above 16 fails with "bad huffman length". At most 256 symbols.
Result<HuffmanTable> build_huffman_table(const std::vector<std::uint8_t>& lengths);

// One symbol; none when the bits run out or no code matches.
std::optional<std::uint16_t> decode_huffman_symbol(BitReader& reader, const HuffmanTable& table);

std::string truncated_table_error();

//-----------------------------------------------------------------------------
// [SECTION] Stream
//-----------------------------------------------------------------------------

// Decodes a whole method-3 data area; with the header's expanded length,
// decoding stops once that many bytes are out.
Result<std::vector<std::uint8_t>> decode_lzh(Bytes area, std::optional<std::uint32_t> expanded_length = std::nullopt);

} // namespace pingwick
