// KWAJ method 2: LZSS. Each flag byte, from its least significant bit, tells
// whether each of the next eight items is a literal byte or a match: two
// bytes holding an absolute position in the 4096-byte window (12 bits) and a
// length of 3 to 18 (4 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/byte_reader.h"

namespace pingwick {

// Where the window is first written: the output's first byte goes there.
inline constexpr std::size_t LZSS_FIRST_POSITION = 4078;

// Decodes a whole method-2 data area; with the header's expanded length,
// decoding stops once that many bytes are out.
std::vector<std::uint8_t> decode_lzss(Bytes area, std::optional<std::uint32_t> expanded_length = std::nullopt);

} // namespace pingwick
