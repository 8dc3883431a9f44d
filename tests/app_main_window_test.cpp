/*
 * Checks the parts of the main window that can be worked out without opening it: hand angles,
 * points on the dial, the date line, the layout and what the buttons change in AppState. Angles
 * are degrees clockwise from twelve, both in what clock_hands returns and in what dial_point
 * takes.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pingwick {
namespace {

using namespace std::chrono;
using std::chrono::year;

// A time and the expected angles. For 15:45:30 the hour hand stands at 3 x 30 + 45 x 0.5 + 30 /
// 120 = 112.75, the minute hand at 45 x 6 + 30 x 0.1 = 273 and the second hand at 30 x 6 = 180.
struct HandsCase {
    int h, m, s;
    float hour, minute, second;
};

class ClockHandsTest : public ::testing::TestWithParam<HandsCase> {};

TEST_P(ClockHandsTest, PointWhereTheTimeSays) {
    const HandsCase& c = GetParam();
    const ClockHands hands = clock_hands({Date{year{2026}, January, day{5}}, c.h, c.m, c.s});
    EXPECT_NEAR(hands.hour, c.hour, 1e-3f);
    EXPECT_NEAR(hands.minute, c.minute, 1e-3f);
    EXPECT_NEAR(hands.second, c.second, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockHandsTest,
                         ::testing::Values(HandsCase{15, 45, 30, 112.75f, 273.0f, 180.0f},
                                           HandsCase{0, 0, 0, 0.0f, 0.0f, 0.0f},
                                           HandsCase{12, 0, 0, 0.0f, 0.0f, 0.0f}, // noon: straight up
                                           HandsCase{23, 59, 59, 359.99167f, 359.9f, 354.0f},
                                           HandsCase{6, 30, 15, 195.125f, 181.5f, 90.0f}));

TEST(DialPoint, TwelveIsUpAndThreeIsRight) {
    const Point c{100, 100};
    const Point up = dial_point(c, 50, 1.0f, 0);
    EXPECT_NEAR(up.x, 100, 1e-4);
    EXPECT_NEAR(up.y, 50, 1e-4);
    // Half of radius 50 is 25, so the point lies at x = 125. Screen y grows downwards, which is
    // why twelve has the smaller y and six the larger.
    const Point three = dial_point(c, 50, 0.5f, 90);
    EXPECT_NEAR(three.x, 125, 1e-4);
    EXPECT_NEAR(three.y, 100, 1e-4);
    const Point six = dial_point(c, 50, 1.0f, 180);
    EXPECT_NEAR(six.y, 150, 1e-4);
}

struct DateCase {
    LocalDateTime time;
    const char* line;
};

class DateLineTest : public ::testing::TestWithParam<DateCase> {};

// Midnight and noon both read 12, with AM and PM, and the seconds are dropped rather than rounded.
TEST_P(DateLineTest, IsEnglishAndZeroPadded) { EXPECT_EQ(main_window_date_line(GetParam().time), GetParam().line); }

INSTANTIATE_TEST_SUITE_P(
    Dates, DateLineTest,
    ::testing::Values(DateCase{{Date{year{2026}, January, day{5}}, 21, 7, 0}, "Mon Jan 05  09:07 PM"},
                      DateCase{{Date{year{2026}, December, day{21}}, 0, 0, 0}, "Mon Dec 21  12:00 AM"},
                      DateCase{{Date{year{2027}, May, day{1}}, 12, 30, 59}, "Sat May 01  12:30 PM"}));

TEST(MainWindowLayout, FollowsTheDialogUnits) {
    const MainWindowLayout layout = main_window_layout();
    // Compares with a tolerance, as the edges are float sums that need not match exactly.
    auto near = [](const Rect& a, const Rect& b) {
        return std::fabs(a.x0 - b.x0) < 1e-3f && std::fabs(a.y0 - b.y0) < 1e-3f && std::fabs(a.x1 - b.x1) < 1e-3f &&
               std::fabs(a.y1 - b.y1) < 1e-3f;
    };
    EXPECT_TRUE(near(layout.panel, {3.2f, 3.4f, 3.2f + 249.6f, 3.4f + 132.6f}));
    EXPECT_TRUE(near(layout.version_line, {0, 139.4f, 256, 139.4f + 17}));
    // The tops are 30.6 apart and a button is 27.2 high, which leaves a gap of 3.4 between
    // neighbours.
    const float tops[5] = {6.8f, 37.4f, 68.0f, 98.6f, 129.2f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(layout.buttons[i], {257.6f, tops[i], 257.6f + 112, tops[i] + 27.2f})) << i;
    }
    EXPECT_NEAR(layout.clock_radius, 50.388f, 1e-3f);
    // The dial keeps 8 points from the panel's left edge, so its centre is one radius further in.
    EXPECT_NEAR(layout.clock_centre.x, 3.2f + 8 + 50.388f, 1e-3f);
    EXPECT_NEAR(layout.clock_centre.y, 3.4f + 132.6f / 2, 1e-3f);
    // Everything fits the 380 x 167.2 window less its 2-point margins.
    EXPECT_LE(layout.buttons[4].y1, 167.2f - 4);
    EXPECT_LE(layout.buttons[0].x1, 380.0f - 4);
}

TEST(MainButtons, OpenTheirDialogsAndResetOpenOnes) {
    AppState state;
    apply_main_button(state, MainButton::SetupReminders);
    EXPECT_TRUE(state.dialogs.list_open);
    apply_main_button(state, MainButton::BrowseAnimation);
    EXPECT_TRUE(state.dialogs.browser.has_value());
    apply_main_button(state, MainButton::Preferences);
    EXPECT_TRUE(state.dialogs.prefs_dialog.has_value());
    // Help is already open on another topic; the main window's button must switch it to the
    // general one.
    state.dialogs.help_text = HelpTopic::Editor;
    apply_main_button(state, MainButton::Help);
    EXPECT_EQ(state.dialogs.help_text, HelpTopic::General);

    AppState untouched;
    apply_main_button(untouched, MainButton::Done); // minimising is the window's own
    EXPECT_FALSE(untouched.dialogs.list_open);
    EXPECT_FALSE(untouched.dialogs.browser || untouched.dialogs.prefs_dialog || untouched.dialogs.help_text);
}

TEST(MainWindowTexts, VersionLineHasTheBullet) {
    // The three escaped bytes are the bullet in UTF-8. The space after them also ends the last
    // escape, which would otherwise take in a following hex digit.
    EXPECT_EQ(VERSION_LINE, "Pingwick v1.01 \xE2\x80\xA2 for Windows 10 and 11");
}

} // namespace
} // namespace pingwick
