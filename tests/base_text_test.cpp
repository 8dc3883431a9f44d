/*
 * Compares the UTF-8, local-time and number-conversion helpers with fixed results. The UTF-8 cases
 * show two readings of the same bad bytes: decode puts U+FFFD in their place and goes on, while
 * is_valid and decode_strict refuse them. No state is shared between the tests, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "base/local_time.h"
#include "base/saturate.h"
#include "base/utf8.h"

namespace pingwick {
namespace {

using namespace std::chrono;

TEST(Utf8, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8::count_chars("abc"), 3u);
    EXPECT_EQ(utf8::count_chars("\xC3\xA9t\xC3\xA9"), 3u);            // été
    EXPECT_EQ(utf8::count_chars("\xE2\x80\xA2\xF0\x9F\x98\x80"), 2u); // U+2022 and an emoji
    EXPECT_EQ(utf8::take_chars("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
}

// After a bad lead byte, reading resumes at the very next byte, so the '(' behind 0xC3 survives.
// The cut-off 0xE2 0x82 at the end gives two replacements, one for each byte.
TEST(Utf8, MalformedBytesDecodeAsReplacementOneByteAtATime) {
    const std::u32string decoded = utf8::decode("a\xC3(\xFF\xE2\x82");
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, U'(', 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf8::decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})); // overlong "/"
    EXPECT_EQ(utf8::decode("\xED\xA0\x80").front(), char32_t{0xFFFD});     // a surrogate
}

TEST(Utf8, RoundTripsEveryPlane) {
    // Covers encodings of one to four bytes, up to the last code point. U+FFFD is in the list
    // because it must also pass as an ordinary character.
    const std::u32string text = {U'A', 0xE9, 0x2026, 0xFFFD, 0x1F600, 0x10FFFF};
    EXPECT_EQ(utf8::decode(utf8::encode(text)), text);
}

TEST(Utf8, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(utf8::trim("  x y\t\n"), "x y");
    EXPECT_EQ(utf8::trim("\xE3\x80\x80x\xC2\xA0"), "x"); // ideographic space, no-break space
    EXPECT_EQ(utf8::trim(" \xE2\x80\x83 "), "");
    EXPECT_EQ(utf8::trim("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx"); // zero-width space is not white space
}

TEST(LocalTime, FormatsWithEnglishNames) {
    const LocalDateTime t{year_month_day{year{2026}, December, day{5}}, 7, 4, 9};
    EXPECT_EQ(format_local_time("%a %b %d %H:%M:%S %Y", t), "Sat Dec 05 07:04:09 2026");
    // The months before December 2026 have 334 days, so the 5th is day 339 for %j. %e pads the day
    // with a space where %d uses a zero.
    EXPECT_EQ(format_local_time("%A %B %e %I:%M %p %j %%", t), "Saturday December  5 07:04 AM 339 %");
    const LocalDateTime noon{year_month_day{year{2024}, February, day{29}}, 12, 0, 0};
    EXPECT_EQ(format_local_time("%I %p %m/%d/%y", noon), "12 PM 02/29/24");
    // Hours 0 and 12 both print as 12 under %I, so only %p tells them apart.
    const LocalDateTime midnight{year_month_day{year{2024}, January, day{1}}, 0, 0, 0};
    EXPECT_EQ(format_local_time("%I %p", midnight), "12 AM");
}

// Casting an out-of-range or NaN float straight to an integer is undefined in C++, so these go to
// the nearest limit or to 0. The cast drops the fraction, while round_saturate takes halves away
// from zero.
TEST(Saturate, ClampsAndMapsNanToZero) {
    EXPECT_EQ(saturate_cast<std::int32_t>(1e20f), INT32_MAX);
    EXPECT_EQ(saturate_cast<std::int32_t>(-1e20f), INT32_MIN);
    EXPECT_EQ(saturate_cast<std::uint8_t>(-3.0f), 0);
    EXPECT_EQ(saturate_cast<std::int32_t>(std::nanf("")), 0);
    EXPECT_EQ(saturate_cast<std::int64_t>(std::numeric_limits<double>::infinity()), INT64_MAX);
    EXPECT_EQ(round_saturate<int>(2.5f), 3);
    EXPECT_EQ(round_saturate<int>(-2.5f), -3);
    EXPECT_EQ(saturate_cast<int>(-2.7f), -2);
}

} // namespace
} // namespace pingwick

namespace pingwick {
namespace {

TEST(Utf8, StrictDecodingRefusesWhatLenientDecodingReplaces) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // 0xF4 0x8F 0xBF 0xBF is U+10FFFF and 0xF4 0x90 0x80 0x80 is one past it, so the two rows fix
    // the upper bound.
    const Case cases[] = {
        {"plain", true},         {"\xC3\xA9t\xC3\xA9", true}, {"\xF4\x8F\xBF\xBF", true}, {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false},        {"\x80", false},
        {"a\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(utf8::is_valid(c.text), c.valid);
    }
    std::size_t pos = 1;
    EXPECT_EQ(utf8::decode_strict("a\xC3", pos), std::nullopt);
    EXPECT_EQ(pos, 1u); // left alone on failure
}

TEST(Utf8, PrintableWritesEveryControlCharacterAsAQuestionMark) {
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    // An escape byte is replaced but the "[2J" behind it stays. U+009B takes two bytes and still
    // gives one '?'. The NUL row needs its explicit length of 5, or the view would end at the NUL.
    const Case cases[] = {
        {"x\n-> fake (1 bytes)", "x?-> fake (1 bytes)"},
        {"a\tb\rc\x1B[2Jd\x7F", "a?b?c?[2Jd?"},
        {std::string_view("nul\0!", 5), "nul?!"},
        {"csi\xC2\x9B"
         "1m \xC2\x80 \xC2\x9F",
         "csi?1m ? ?"},                                                                       // C1 as UTF-8
        {"\xC2\xA0\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC2\xA0\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}, // kept
        {"raw\x9B"
         "byte\xFF",
         "raw?byte\xFF"}, // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(utf8::printable(c.text), c.shown);
    }
}

} // namespace
} // namespace pingwick
