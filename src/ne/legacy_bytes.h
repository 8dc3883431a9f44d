// The legacy text rule of the libraries: the typographic punctuation of the
// Windows code page mapped to its plain forms (0x85 to an ellipsis), every
// other byte as the Latin-1 character of its value.
#pragma once

#include <cstdint>
#include <string>

#include "base/byte_reader.h"

namespace pingwick {

void append_legacy_byte(std::string& out, std::uint8_t byte);
std::string decode_legacy_bytes(Bytes bytes);

} // namespace pingwick
