/*
 * Encodes, decodes and scans UTF-8. Decoding rests on decode_strict, which refuses malformed
 * input, and on decode_next, which wraps it and substitutes U+FFFD so that scans keep moving. The
 * scanning functions pass a byte position by reference and let the decoder advance it. The views
 * that take_chars and trim return point into the caller's text, so they must not outlive it.
 */
#include "base/utf8.h"

namespace pingwick::utf8 {

void append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so what gets appended is well-formed whatever the
    // caller passes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte carries the top four bits and two continuation bytes carry six each:
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

// The caller must make sure that pos is below text.size(), because the lead byte is read without a
// check.
std::optional<char32_t> decode_strict(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to
    // 0, which is below 0x80.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else return std::nullopt;
    // Comparing the bytes left, rather than pos + length, cannot overflow.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // Moved only once every check has passed, so a caller can retry or skip from the same byte.
    pos += length;
    return cp;
}

// A cut sequence gives one U+FFFD for each of its bytes: E2 82 at the end of the text gives two.
char32_t decode_next(std::string_view text, std::size_t& pos) {
    if (const auto cp = decode_strict(text, pos)) return *cp;
    ++pos;
    return 0xFFFD;
}

bool is_valid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!decode_strict(text, pos)) return false;
    return true;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out += decode_next(text, pos);
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) append(out, cp);
    return out;
}

// Each malformed byte counts as one character, which matches the length of what decode returns.
std::size_t count_chars(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) decode_next(text, pos);
    return n;
}

std::string_view take_chars(std::string_view text, std::size_t max_chars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < max_chars && pos < text.size(); ++n) decode_next(text, pos);
    // The position stops only between decoded characters, so a well-formed sequence is not split.
    return text.substr(0, pos);
}

bool is_space(char32_t cp) {
    switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!is_space(decode_next(text, next))) break;
        begin = next;
    }
    // Decoding runs forwards only, so the end is found by remembering the position after the last
    // character that is not a space. Text that is all white space leaves end at begin and gives an
    // empty view.
    std::size_t end = begin;
    for (std::size_t pos = begin; pos < text.size();) {
        const char32_t cp = decode_next(text, pos);
        if (!is_space(cp)) end = pos;
    }
    return text.substr(begin, end - begin);
}

std::string printable(std::string_view text) {
    const auto is_control = [](char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); };
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (const auto cp = decode_strict(text, pos)) {
            if (is_control(*cp)) out += '?';
            else out.append(text.substr(start, pos - start));
        } else {
            // decode_strict left pos alone, so just this one byte is judged before decoding
            // resumes at the next.
            out += is_control(static_cast<unsigned char>(text[pos])) ? '?' : text[pos];
            ++pos;
        }
    }
    return out;
}

} // namespace pingwick::utf8
