// KWAJ compressed files, the format of the legacy disks: a small header
// (magic, method, data offset, flags, optional fields) and the data stored,
// inverted, LZSS-compressed or LZ-compressed with Huffman codes. Decoding
// only, from bytes in memory (the files are read where they are looked up);
// the program never writes KWAJ. The two LZ methods are in
// kwaj_lzss.h and kwaj_lzh.h, over the window and output of
// kwaj_window.h.
//
// [SECTION] Result
// [SECTION] Recognition and decoding
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/result.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Result
//-----------------------------------------------------------------------------

struct KwajFile {
    std::vector<std::uint8_t> data;         // the expanded bytes
    std::optional<std::string> stored_name; // UTF-8; from the header's name fields
};

//-----------------------------------------------------------------------------
// [SECTION] Recognition and decoding
//-----------------------------------------------------------------------------

// "KWAJ" 88 F0 27 D1.
inline constexpr std::uint8_t KWAJ_MAGIC[8] = {0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1};

// The test every caller makes first: more than 13 bytes and the magic.
bool looks_like_kwaj(Bytes file);

// Decodes a whole KWAJ file. Errors: "not a KWAJ file" (also for fewer than
// 14 bytes), "bad data offset", "compression method N not supported",
// "truncated table", "bad huffman length". A stream that ends early is no
// error: the output so far is the result.
Result<KwajFile> kwaj_decompress(Bytes file);

// The same, taking the file's bytes over: stored and inverted data are
// expanded in the file's own buffer, with no second copy.
Result<KwajFile> kwaj_decompress(std::vector<std::uint8_t>&& file);

} // namespace pingwick
