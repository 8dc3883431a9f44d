#include "base/casemap.h"

#include <gtest/gtest.h>

#include <string>

namespace pingwick {
namespace {

struct CaseCase {
    const char* input;
    const char* upper;
    const char* lower;
};

TEST(CaseMap, FullMappingsOfTheUnicodeDatabase) {
    const CaseCase cases[] = {
        {"", "", ""},
        {"wave", "WAVE", "wave"},
        {"Molvex1.DLL", "MOLVEX1.DLL", "molvex1.dll"},
        {"stra\u00DFe", "STRASSE", "stra\u00DFe"},            // ß has no single upper case
        {"\uFB01le", "FILE", "\uFB01le"},                     // the ligature splits
        {"\u0130stanbul", "\u0130STANBUL", "i\u0307stanbul"}, // İ lowers to i + combining dot
        {"\u00E9t\u00E9", "\u00C9T\u00C9", "\u00E9t\u00E9"},
        {"\u0101\u0100", "\u0100\u0100", "\u0101\u0101"},                   // alternating block (stride 2)
        {"\u03A3\u03C3\u03C2", "\u03A3\u03A3\u03A3", "\u03C3\u03C3\u03C2"}, // no final-sigma rule
        {"\u0149", "\u02BCN", "\u0149"},                                    // ŉ upper-cases to two code points
        {"\u0390", "\u0399\u0308\u0301", "\u0390"},                         // three code points
        {"\U00010428", "\U00010400", "\U00010428"},                         // outside the basic plane
        {"\u4E2D1", "\u4E2D1", "\u4E2D1"},                                  // no case at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_upper_full(c.input), c.upper) << c.input;
        EXPECT_EQ(to_lower_full(c.input), c.lower) << c.input;
    }
}

TEST(CaseMap, InvalidUtf8BecomesReplacementCharacter) {
    const std::string bad = std::string("a\xFF") + "b\xC3";
    EXPECT_EQ(to_upper_full(bad), "A\uFFFDB\uFFFD");
    EXPECT_EQ(to_lower_full(std::string("\x80Z")), "\uFFFDz");
}

} // namespace
} // namespace pingwick
