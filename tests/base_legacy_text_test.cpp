/*
 * Feeds byte fields to decode_legacy_text and compares the UTF-8 it returns, for punctuation
 * bytes, accented letters and the point where the text ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/legacy_text.h"

namespace pingwick {
namespace {

TEST(LegacyText, DecodeMapsTheTypographicBytesAndStopsAtNul) {
    struct Case {
        std::vector<std::uint8_t> field;
        std::string text;
    };
    // Byte 0x80 comes out as U+0080, not as the euro sign Windows-1252 has there, and a field with
    // no NUL is read to its end.
    const std::vector<Case> cases{
        {{'a', 0x85, 'b', 0},
         "a\xE2\x80\xA6"
         "b"},
        {{0x91, 0x92, 0x93, 0x94, 0x96, 0x97}, "''\"\"--"},
        {{0xE9, 0x80, 0xFF, 0}, "\xC3\xA9\xC2\x80\xC3\xBF"},
        {{'a', 'b', 0, 'c'}, "ab"},
        {{0, 'x'}, ""},
        {{'n', 'o', ' ', 'n', 'u', 'l'}, "no nul"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_legacy_text(c.field), c.text);
}

} // namespace
} // namespace pingwick
