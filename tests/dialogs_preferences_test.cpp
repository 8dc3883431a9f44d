// Edit Preferences: the state it opens with, the speed field's reading and
// the video test's text.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/preferences.h"

namespace pingwick {
namespace {

// The speed is held twice, as a number in the settings and as text for the field. There is no
// video result at opening.
TEST(PrefsState, OpensOnACopyWithTheSpeedInDecimal) {
    Settings s = default_settings();
    s.anim_speed = 250;
    s.reminder_file = "x.evt";
    const PrefsState p = prefs_dialog_from_settings(s);
    EXPECT_EQ(p.settings, s);
    EXPECT_EQ(p.speed_text, "250");
    EXPECT_FALSE(p.video_result);
    EXPECT_EQ(prefs_dialog_from_settings(default_settings()).speed_text, "100");
}

// A number that fits in 32 bits is held to the limits, so 5 gives 10 and 4294967295 gives 1000.
// Text that is no such number gives 100 instead, which is why 4294967296, one too large, does not
// give 1000. Blanks may surround the digits but not part them, and one '+' may lead.
TEST(PrefsSpeed, ReadsAnUnsigned32BitNumberLimitedTo10To1000) {
    struct Case {
        const char* text;
        std::uint32_t speed;
    };
    const Case cases[] = {
        {" 50", 50},
        {"50 ", 50},
        {"999", 999},
        {"5", 10},
        {"+7", 10},
        {"0", 10},
        {"1000", 1000},
        {"1001", 1000},
        {"4294967295", 1000},
        {"4294967296", 100},
        {"99999999999999999999999", 100},
        {"-5", 100},
        {"+", 100},
        {"", 100},
        {"   ", 100},
        {"abc", 100},
        {"5x", 100},
        {"+-5", 100},
        {"1 0", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_speed_text(c.text), c.speed) << '"' << c.text << '"';
}

// A measured 0 is shown as 1, and the recommended 100% is the same for both measurements.
TEST(PrefsVideoTest, RatesAtLeastOneAndAlwaysRecommends100) {
    EXPECT_EQ(video_result_text(0), "Video Speed Rating (smaller is faster): 1Msec\nRecommended speed factor: 100%");
    EXPECT_EQ(video_result_text(17), "Video Speed Rating (smaller is faster): 17Msec\nRecommended speed factor: 100%");
}

} // namespace
} // namespace pingwick
