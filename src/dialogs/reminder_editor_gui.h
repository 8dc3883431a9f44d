// The reminder editor's body: every control at its rectangle in dialog
// units. It writes the user's changes straight into the working copy and
// gives the code of the button pressed; the rules are reminder_editor.h's.
#pragma once

#include "dialogs/reminder_editor.h"

namespace pingwick {

// `today` gives the month that "In" starts from.
EditorButton reminder_editor_ui(Reminder& reminder, std::string& text, bool& enabled, bool& one_day, Date today);

// The inner controls of the "&Week" group, greyed and inert unless weekly.
void week_group_ui(bool weekly, bool& by_week_of_month, std::uint16_t& week_spec);

// A push button, greyed and inert unless enabled; whether it was clicked.
bool network_button(bool enabled, const Rect& rect, std::string_view label);

// The month, day and year fields of one date, the month's at dialog unit x.
void date_field_ui(float x, Date& date);

} // namespace pingwick
