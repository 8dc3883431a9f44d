// The Snooze menu's durations, labels and what a choice writes.
#include <gtest/gtest.h>

#include "alerts/snooze_menu.h"

namespace pingwick {
namespace {

// The whole list is compared in order, because a position here is the index that
// choose_snooze_entry takes: moving a duration also changes what a choice writes.
TEST(SnoozeMenu, ListsEighteenEntriesBetweenTwoCancels) {
    const std::vector<std::string> expected{"<Cancel>",   "2 Minutes",   "5 Minutes",  "8 Minutes",  "10 Minutes",
                                            "15 Minutes", "20 Minutes",  "30 Minutes", "45 Minutes", "1:00 Hours",
                                            "1:30 Hours", "2:00 Hours",  "3:00 Hours", "4:00 Hours", "6:00 Hours",
                                            "8:00 Hours", "12:00 Hours", "<Cancel>"};
    EXPECT_EQ(snooze_menu_items(), expected);
    EXPECT_GE(SNOOZE_MENU_MIN_WIDTH, 110.0f);
}

TEST(SnoozeLabel, UsesMinutesUpTo59AndHoursWithTwoDigitMinutesAbove) {
    // Hours are the quotient by 60 and the rest is padded to two digits: 605 is 10 * 60 + 5, so it
    // reads 10:05 and not 10:5.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0 Minutes"}, {59, "59 Minutes"}, {60, "1:00 Hours"}, {61, "1:01 Hours"}, {605, "10:05 Hours"}};
    for (const auto& [minutes, label] : cases) EXPECT_EQ(snooze_label(minutes), label);
}

TEST(ChooseSnoozeEntry, WritesSnoozeWithTheMinutesOrNothingForCancel) {
    struct Case {
        std::size_t index;
        AlertAction action;
        std::uint32_t minutes;
    };
    // Index 10 is 1:30 Hours, so 90; index 16 is 12:00 Hours, so 720. Index 17 is the second
    // cancel, and 18 lies one past the list and acts as a cancel too.
    const Case cases[] = {
        {0, AlertAction::None, 0},     {1, AlertAction::Snooze, 2},    {8, AlertAction::Snooze, 45},
        {10, AlertAction::Snooze, 90}, {16, AlertAction::Snooze, 720}, {17, AlertAction::None, 0},
        {18, AlertAction::None, 0},
    };
    for (const Case& c : cases) {
        AlertActionSlot slot;
        choose_snooze_entry(slot, c.index);
        EXPECT_EQ(slot.action, c.action) << c.index;
        EXPECT_EQ(slot.minutes, c.minutes) << c.index;
    }
}

} // namespace
} // namespace pingwick
