/*
 * Turns single-byte text into UTF-8 byte by byte, where one input byte gives one to three output
 * bytes.
 */
#include "base/legacy_text.h"

#include "base/utf8.h"

namespace pingwick {

void append_legacy_char(std::string& out, std::uint8_t byte) {
    switch (byte) {
    case 0x85: utf8::append(out, U'\u2026'); return;
    case 0x91:
    case 0x92: out.push_back('\''); return;
    case 0x93:
    case 0x94: out.push_back('"'); return;
    case 0x96:
    case 0x97: out.push_back('-'); return;
    // From 0x80 up this takes two bytes: 0xE9 becomes 0xC3 0xA9.
    default: utf8::append(out, static_cast<char32_t>(byte)); return;
    }
}

std::string decode_legacy_text(Bytes field) {
    std::string out;
    for (std::uint8_t byte : field) {
        if (byte == 0) break;
        append_legacy_char(out, byte);
    }
    return out;
}

} // namespace pingwick
