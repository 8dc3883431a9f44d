// The message alert's layout: which controls a stored reminder gets and
// where each stands in points.
#include <gtest/gtest.h>

#include "alerts/message_alert.h"

namespace pingwick {
namespace {

TEST(MessageAlertControls, AStoredReminderGetsSnoozeDeleteAndEditATestOnlyOkAndPlayAgain) {
    // The flag says whether the reminder is stored. Comparing whole vectors pins the order of the
    // controls as well as their presence.
    EXPECT_EQ(message_alert_controls(false), (std::vector<AlertControl>{AlertControl::Ok, AlertControl::PlayAgain}));
    EXPECT_EQ(message_alert_controls(true),
              (std::vector<AlertControl>{AlertControl::Ok, AlertControl::Snooze, AlertControl::Delete,
                                         AlertControl::Edit, AlertControl::PlayAgain}));
}

TEST(MessageAlertLayout, PlacesEveryControlInAlertUnits) {
    struct Case {
        AlertControl control;
        Rect points;
        const char* label;
        AlertAction action;
    };
    // Every x is a whole multiple of 1.75 and every y of 2. OK, for example, runs from 72 to 115
    // units across (126 to 201.25) and from 60 to 75 down (120 to 150). A control moved by one
    // unit therefore shifts by 1.75 points sideways or 2 points down.
    const Case cases[] = {
        {AlertControl::Ok, {126, 120, 201.25f, 150}, "OK", AlertAction::Close},
        {AlertControl::Snooze, {211.75f, 120, 287, 150}, "Snooze", AlertAction::Snooze},
        {AlertControl::Delete, {5.25f, 86, 113.75f, 106}, "Delete Reminder", AlertAction::Delete},
        {AlertControl::Edit, {5.25f, 108, 113.75f, 128}, "Edit Reminder", AlertAction::Edit},
        {AlertControl::PlayAgain, {5.25f, 130, 113.75f, 150}, "Play Again", AlertAction::PlayAgain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message_alert_rect(c.control), c.points) << c.label;
        EXPECT_EQ(message_alert_label(c.control), c.label);
        EXPECT_EQ(message_alert_action(c.control), c.action) << c.label;
    }
    EXPECT_EQ(message_text_rect(), (Rect{42, 8, 287, 82}));
    const ClockIcon clock = message_alert_clock();
    EXPECT_EQ(clock.centre, (Point{22.75f, 30}));
    EXPECT_FLOAT_EQ(clock.hour_hand, 9.0999994f);
    EXPECT_FLOAT_EQ(clock.minute_hand, 6.5f);
    // Everything fits the 300.25 x 162 window inside its 2-point frame.
    for (const Case& c : cases) {
        // The 4 takes off the frame on both sides, leaving 296.25 x 158. Snooze reaches furthest
        // right at 287, and the lowest controls end at 150.
        EXPECT_LE(c.points.x1, MESSAGE_ALERT_WIDTH - 4);
        EXPECT_LE(c.points.y1, MESSAGE_ALERT_HEIGHT - 4);
    }
}

} // namespace
} // namespace pingwick
