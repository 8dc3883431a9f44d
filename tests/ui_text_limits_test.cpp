#include <gtest/gtest.h>

#include "ui/text_limits.h"

namespace pingwick {
namespace {

TEST(AccessMarks, EveryAmpersandIsRemoved) {
    const std::pair<const char*, const char*> cases[] = {
        {"M&issed Reminder", "Missed Reminder"},
        {"Salt && Pepper", "Salt  Pepper"}, // both spaces stay
        {"No marks here", "No marks here"},
        {"&", ""},
        {"", ""},
        {"&Day&", "Day"},
    };
    for (auto [label, expected] : cases) EXPECT_EQ(strip_access_marks(label), expected) << label;
}

TEST(TextFieldLimit, TypingStopsAtTheMaximum) {
    const std::string full(31, 'a');
    const LimitedEdit typed = limit_edit(full, full + "b", 31);
    EXPECT_EQ(typed.text, full);
    EXPECT_EQ(typed.cursor, 31u);

    const LimitedEdit fits = limit_edit("abc", "abcd", 31);
    EXPECT_EQ(fits.text, "abcd");
}

TEST(TextFieldLimit, PasteIsCutToWhatStillFits) {
    struct Case {
        const char* before;
        const char* after;
        std::size_t max;
        const char* expected;
        std::size_t cursor;
    };
    const Case cases[] = {
        {"abcd", "abXYZWcd", 6, "abXYcd", 4}, // pasted in the middle
        {"abcd", "XYZWabcd", 5, "Xabcd", 1},  // at the start
        {"abcd", "abcdXYZW", 6, "abcdXY", 6}, // at the end
        {"ab", "XYZ", 2, "XY", 2},            // a selection replaced
        {"aa", "aaaaa", 3, "aaa", 3},         // repeated letters
    };
    for (const Case& c : cases) {
        const LimitedEdit edit = limit_edit(c.before, c.after, c.max);
        EXPECT_EQ(edit.text, c.expected) << c.after;
        EXPECT_EQ(edit.cursor, c.cursor) << c.after;
    }
}

TEST(TextFieldLimit, CountsCharactersNotBytes) {
    // "é" is two bytes: four of them fit in a limit of four characters.
    const LimitedEdit edit = limit_edit("\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4);
    EXPECT_EQ(edit.text, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // A paste never leaves half a character behind.
    const LimitedEdit mixed = limit_edit("ab", "ab\xC3\xA9\xC3\xA8", 3);
    EXPECT_EQ(mixed.text, "ab\xC3\xA9");
    EXPECT_EQ(mixed.cursor, 4u);
    // Shared first byte of two different characters: é (C3 A9) replaced by è (C3 A8).
    const LimitedEdit shared = limit_edit("\xC3\xA9", "\xC3\xA8\xC3\xA9", 1);
    EXPECT_EQ(shared.text, "\xC3\xA9");
}

TEST(TextFieldLimit, DeletionsAndOverlongOldTextPass) {
    EXPECT_EQ(limit_edit("abcdef", "abef", 3).text, "abef"); // already over the limit: no loss
    EXPECT_EQ(limit_edit("abcdef", "abcdefg", 3).text, "abcdef");
}

} // namespace
} // namespace pingwick
