/*
 * Turns legacy bytes into UTF-8 text one at a time, with no state between them; a byte from 0x80
 * up may grow to two or three bytes, so the reserved size is only a minimum.
 */
#include "ne/legacy_bytes.h"

#include "base/utf8.h"

namespace pingwick {

void append_legacy_byte(std::string& out, std::uint8_t byte) {
    switch (byte) {
    case 0x85: utf8::append(out, U'\u2026'); return;
    case 0x91:
    case 0x92: out.push_back('\''); return;
    case 0x93:
    case 0x94: out.push_back('"'); return;
    case 0x96:
    case 0x97: out.push_back('-'); return;
    default: utf8::append(out, static_cast<char32_t>(byte)); return;
    }
}

std::string decode_legacy_bytes(Bytes bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes) append_legacy_byte(text, b);
    return text;
}

} // namespace pingwick
