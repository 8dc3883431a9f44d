// UTF-8 text helpers. All text inside the program is UTF-8; character limits
// count code points, not bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pingwick::utf8 {

// Appends the UTF-8 form of a code point; invalid ones become U+FFFD.
void append(std::string& out, char32_t cp);
std::string encode(char32_t cp);

// Decodes one code point at `pos`, advancing it past it. Overlong forms,
// surrogates, values past U+10FFFF and cut sequences give none and leave
// `pos` alone.
std::optional<char32_t> decode_strict(std::string_view text, std::size_t& pos);

// Decodes one code point at `pos`, advancing it. Malformed input gives U+FFFD
// and advances by one byte, so a loop over any bytes always terminates.
char32_t decode_next(std::string_view text, std::size_t& pos);
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);

// True when the whole text is well-formed UTF-8.
bool is_valid(std::string_view text);

std::size_t count_chars(std::string_view text);

// The first `max_chars` characters of `text`.
std::string_view take_chars(std::string_view text, std::size_t max_chars);

// Unicode White_Space property.
bool is_space(char32_t cp);

// Removes leading and trailing Unicode white space.
std::string_view trim(std::string_view text);

// The text with every control character (below U+0020, U+007F, U+0080 to
// U+009F) written as '?', for names printed in lines of text: a line feed
// would start a false line, an escape would steer the terminal. A byte that
// is not UTF-8 is kept unless it is 0x80 to 0x9F, which an 8-bit terminal
// reads as a control too.
std::string printable(std::string_view text);

} // namespace pingwick::utf8
