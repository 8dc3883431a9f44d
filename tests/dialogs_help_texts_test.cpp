#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/help_texts.h"

namespace pingwick {
namespace {

std::size_t lines_of(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST(HelpTexts, SizesAndLines) {
    // Five one-line paragraphs and four groups of 3, 2, 3 and 1 lines, with
    // empty lines between and no line feed at the end.
    EXPECT_EQ(lines_of(GENERAL_HELP), 9u);
    EXPECT_EQ(lines_of(EDITOR_HELP), 12u);
    EXPECT_NE(GENERAL_HELP.back(), '\n');
    EXPECT_NE(EDITOR_HELP.back(), '\n');
    EXPECT_EQ(GENERAL_HELP.size(), 903u);
    EXPECT_EQ(EDITOR_HELP.size(), 743u);
    EXPECT_TRUE(GENERAL_HELP.starts_with("Pingwick keeps track of recurring events and reminds you of them.\n\n"));
    EXPECT_TRUE(GENERAL_HELP.ends_with("Reminders set \"At Windows Shutdown\" happen when you close Pingwick."));
    EXPECT_TRUE(
        EDITOR_HELP.ends_with("\n\nMissed Reminder: what to do when Pingwick wasn't running at the reminder's time."));
    EXPECT_EQ(help_text_of(HelpTopic::General), GENERAL_HELP);
    EXPECT_EQ(help_text_of(HelpTopic::Editor), EDITOR_HELP);
}

} // namespace
} // namespace pingwick
