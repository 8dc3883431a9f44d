/*
 * Runs argument lists through the command-line parser, feeds the parsed start-up options into the
 * window size, and compares both with a table. The lists hold no program name, so the first
 * element is the first real argument. Separate tests cover the folders of the expand option, the
 * test pop-up argument and the pixels of the window icon.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace pingwick {
namespace {

using Args = std::vector<std::string>;

// One row of the table. The expand flag tells just whether a request was recognised;
// ExpandDirKeepsItsFolders checks its folders.
struct ParseCase {
    Args args;
    bool expand;
    std::optional<std::string> path;
    std::optional<std::string> page;
    float width;
    float height;
};

// A page counts only together with a screenshot path: "--page edit" alone leaves the page empty
// and the size at 380 by 167.2, while adding "--screenshot out.png" gives 452 by 446.
TEST(CommandLine, ModesAndSizesFollowTheFirstOccurrences) {
    const ParseCase cases[] = {
        {{}, false, std::nullopt, std::nullopt, 380.0f, 167.2f},
        {{"--expand-dir", "a", "b"}, true, std::nullopt, std::nullopt, 380.0f, 167.2f},
        // Four arguments, or the option in second place: the window starts as usual.
        {{"--expand-dir", "a", "b", "c"}, false, std::nullopt, std::nullopt, 380.0f, 167.2f},
        {{"x", "--expand-dir", "a"}, false, std::nullopt, std::nullopt, 380.0f, 167.2f},
        {{"--screenshot"}, false, std::nullopt, std::nullopt, 380.0f, 167.2f},
        {{"--screenshot", "out.png"}, false, "out.png", std::nullopt, 380.0f, 167.2f},
        {{"--page", "edit", "--screenshot", "out.png"}, false, "out.png", "edit", 452.0f, 446.0f},
        {{"--page", "edit"}, false, std::nullopt, std::nullopt, 380.0f, 167.2f},
        // Page names are case-sensitive; the text is still handed on.
        {{"--screenshot", "out.png", "--page", "Edit"}, false, "out.png", "Edit", 380.0f, 167.2f},
        {{"--screenshot", "out.png", "--page"}, false, "out.png", std::nullopt, 380.0f, 167.2f},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--page", "list", "--page", "edit"},
         false,
         "a.png",
         "list",
         488.8f,
         248.8f},
        {{"--screenshot", "o.png", "--page", "browser-builtin"}, false, "o.png", "browser-builtin", 420.0f, 267.5f},
        {{"--screenshot", "o.png", "--page", "details"}, false, "o.png", "details", 488.8f, 344.0f},
        {{"--screenshot", "o.png", "--page", "sound"}, false, "o.png", "sound", 317.6f, 99.2f},
    };
    for (const ParseCase& c : cases) {
        // Adds the argument list to a failure message, since the rows share the same expectations.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine parsed = parse_command_line(c.args);
        EXPECT_EQ(parsed.expand_dir.has_value(), c.expand);
        EXPECT_EQ(parsed.startup.screenshot_path, c.path);
        EXPECT_EQ(parsed.startup.screenshot_page, c.page);
        const WindowSize size = main_window_size(parsed.startup);
        EXPECT_FLOAT_EQ(size.width, c.width);
        EXPECT_FLOAT_EQ(size.height, c.height);
    }
}

TEST(CommandLine, ExpandDirKeepsItsFolders) {
    const CommandLine parsed = parse_command_line({"--expand-dir", "A:\\DISK1", "out dir"});
    // Stops the test here if there is no request, because the next lines dereference it.
    ASSERT_TRUE(parsed.expand_dir);
    EXPECT_EQ(parsed.expand_dir->source, "A:\\DISK1");
    EXPECT_EQ(parsed.expand_dir->target, "out dir");
}

// The first occurrence wins, so "bell" is taken over "x". An option in last place has nothing
// after it and yields no value.
TEST(CommandLine, TestPopTakesTheArgumentAfterItsFirstOccurrence) {
    EXPECT_EQ(test_pop_argument({"--test-pop", "bell", "--test-pop", "x"}), "bell");
    EXPECT_EQ(test_pop_argument({"--screenshot", "a", "--test-pop"}), std::nullopt);
    EXPECT_EQ(test_pop_argument({}), std::nullopt);
}

TEST(WindowIcon, DrawsAClockShowingThreeOClock) {
    const auto pixels = window_icon_pixels();
    // Takes the column first, then the row. Pixels lie row by row with four bytes for red, green,
    // blue and alpha, so column 16 of row 10 starts at byte (10 * ICON_SIZE + 16) * 4.
    const auto at = [&](int c, int r) {
        const std::size_t i = static_cast<std::size_t>((r * ICON_SIZE + c) * 4);
        return std::array<int, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    EXPECT_EQ(at(16, 10), (std::array<int, 4>{0, 0, 0, 255}));       // upright hand
    EXPECT_EQ(at(20, 16), (std::array<int, 4>{0, 0, 0, 255}));       // hand to the right
    EXPECT_EQ(at(24, 16), (std::array<int, 4>{255, 255, 255, 255})); // past the hand's end
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{0, 0, 0, 0}));           // outside the face
    EXPECT_EQ(at(1, 16), (std::array<int, 4>{0, 128, 64, 255}));     // the rim
    EXPECT_EQ(at(10, 20), (std::array<int, 4>{255, 255, 255, 255})); // the face
}

} // namespace
} // namespace pingwick
