/*
 * Holds the fixed layout and wording of the message alert, as rules without any drawing. The
 * drawing code walks the list from message_alert_controls and looks up a rectangle, label and
 * action for each entry. Positions are in dialog units, which alert_units_rect scales to points.
 */
#include "alerts/message_alert.h"

namespace pingwick {

std::vector<AlertControl> message_alert_controls(bool has_reminder) {
    if (!has_reminder) return {AlertControl::Ok, AlertControl::PlayAgain};
    return {AlertControl::Ok, AlertControl::Snooze, AlertControl::Delete, AlertControl::Edit, AlertControl::PlayAgain};
}

Rect alert_units_rect(float x, float y, float w, float h, float unit_x, float unit_y) {
    // Both edges are scaled from units. "OK" at the default 1.75 x 2 runs from (126, 120) to
    // (201.25, 150).
    return {x * unit_x, y * unit_y, (x + w) * unit_x, (y + h) * unit_y};
}

Rect message_alert_rect(AlertControl control, float unit_x, float unit_y) {
    switch (control) {
    case AlertControl::Ok: return alert_units_rect(72, 60, 43, 15, unit_x, unit_y);
    case AlertControl::Snooze: return alert_units_rect(121, 60, 43, 15, unit_x, unit_y);
    // The three small buttons sit 11 units apart and are 10 high, which leaves a gap of one unit;
    // the last ends at 75, level with "OK".
    case AlertControl::Delete: return alert_units_rect(3, 43, 62, 10, unit_x, unit_y);
    case AlertControl::Edit: return alert_units_rect(3, 54, 62, 10, unit_x, unit_y);
    case AlertControl::PlayAgain: return alert_units_rect(3, 65, 62, 10, unit_x, unit_y);
    }
    return {};
}

std::string_view message_alert_label(AlertControl control) {
    switch (control) {
    case AlertControl::Ok: return "OK";
    case AlertControl::Snooze: return "Snooze";
    case AlertControl::Delete: return "Delete Reminder";
    case AlertControl::Edit: return "Edit Reminder";
    case AlertControl::PlayAgain: return "Play Again";
    }
    return {};
}

AlertAction message_alert_action(AlertControl control) {
    switch (control) {
    case AlertControl::Ok: return AlertAction::Close;
    case AlertControl::Snooze: return AlertAction::Snooze;
    case AlertControl::Delete: return AlertAction::Delete;
    case AlertControl::Edit: return AlertAction::Edit;
    case AlertControl::PlayAgain: return AlertAction::PlayAgain;
    }
    return AlertAction::None;
}

Rect message_text_rect(float unit_x, float unit_y) { return alert_units_rect(24, 4, 140, 37, unit_x, unit_y); }

ClockIcon message_alert_clock(float unit_x, float unit_y) {
    ClockIcon clock;
    // Only the centre follows the units, (22.75, 30) by default; the radius and hands keep their
    // sizes in points.
    clock.centre = {13 * unit_x, 15 * unit_y};
    return clock;
}

} // namespace pingwick
