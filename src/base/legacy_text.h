// Texts of the legacy files: the Windows code page's typographic punctuation
// mapped to plain forms (0x85 to an ellipsis, curly quotes and dashes to
// ASCII), every other byte the Latin-1 character of its value.
#pragma once

#include <cstdint>
#include <string>

#include "base/byte_reader.h"

namespace pingwick {

// The bytes up to the first NUL, or the whole field when it has none, as UTF-8.
std::string decode_legacy_text(Bytes field);

// One byte by the same rule, appended as UTF-8.
void append_legacy_char(std::string& out, std::uint8_t byte);

} // namespace pingwick
