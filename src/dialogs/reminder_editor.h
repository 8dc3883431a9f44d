// The reminder editor's rules as functions over its state: labels and limits,
// the 12-hour view, date rebuilds, the radio and box rules of the day, week
// and month groups, the drop-down tables, turning the state back into a
// reminder and the checks of OK. The body (reminder_editor_gui.cpp) only
// draws the controls and calls these.
//
// [SECTION] Codes and tables
// [SECTION] Top of the dialog
// [SECTION] Time
// [SECTION] Dates
// [SECTION] Day, week and month rules
// [SECTION] Storing
// [SECTION] Body
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "dialogs/editor_state.h"
#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Codes and tables
//-----------------------------------------------------------------------------

// What the editor's body reports for one frame.
enum class EditorButton : std::uint8_t { None = 0, Actions = 1, TestNow = 2, Sound = 3, Ok = 4, Cancel = 5, Help = 6 };

// The items of the editor's drop-downs, position 0 first.
const std::vector<std::string>& time_kind_items();      // "mode"
const std::vector<std::string>& every_items();          // "every", "abevery"
const std::vector<std::string>& about_items();          // "about"
const std::vector<std::string>& preminder_unit_items(); // "preunit"
const std::vector<std::string>& day_interval_items();   // "dayevery"
const std::vector<std::string>& month_day_items();      // "mday": "01".."31", "Last"
const std::vector<std::string>& week_interval_items();  // "wkevery"
const std::vector<std::string>& month_interval_items(); // "mevery"
const std::vector<std::string>& missed_items();         // "missed"

// An interval drop-down shows the value clamped to its last item; the field
// itself changes only when the user picks one.
std::size_t shown_position(std::uint16_t value, const std::vector<std::string>& items);

//-----------------------------------------------------------------------------
// [SECTION] Top of the dialog
//-----------------------------------------------------------------------------

inline constexpr std::size_t NAME_MAX_CHARS = 31;
inline constexpr std::size_t TEXT_MAX_CHARS = 126;
// The reminder file's action field holds this many characters.
inline constexpr std::size_t ACTION_MAX_CHARS = 127;

// True for a command line or path: non-empty and not starting with "<".
bool is_command_action(std::string_view action);

// "&Command to Execute:" for a command, else "Rem&inder Message Text:".
std::string_view text_label(std::string_view action);

// The leading "<tag>" of the action, or empty without one.
std::string_view action_tag(std::string_view action);

// 126 less the length of the action's tag; never below 0.
std::size_t text_limit(std::string_view action);

// "Reminder Date:" for a one-day reminder, else "Valid Dates Range From:".
std::string_view date_label(bool one_day);

// The copy the sentence is made of: disabled unless enabled, and ending on
// its start when one-day.
Reminder sentence_reminder(const Reminder& reminder, bool enabled, bool one_day);

inline constexpr Rgba SENTENCE_COLOUR{0, 0, 160, 255};

// Ticking or unticking "&One-Day Reminder". Unticking a reminder whose end is
// not after its start moves the end 7300 days past the start.
void set_one_day(Reminder& reminder, bool& one_day, bool ticked);

//-----------------------------------------------------------------------------
// [SECTION] Time
//-----------------------------------------------------------------------------

// The kinds that show the hour, minute and AM/PM fields.
bool shows_time_of_day(TimeKind kind);
// The kinds that show the Pre-Minder fields.
bool shows_preminder(TimeKind kind);

struct TwelveHourView {
    std::uint16_t hour = 12; // 1..12
    bool pm = false;
};

TwelveHourView twelve_hour_view(std::uint16_t hour);

// The 24-hour hour of a 12-hour view.
std::uint16_t hour_of(std::uint16_t hour12, bool pm);

// The AM/PM button: the other half of the day at the field's hour.
void toggle_half_of_day(Reminder& reminder, std::uint16_t hour12, std::uint16_t minute);

// A drag field changed: the hour and minute from the fields.
void set_time_of_day(Reminder& reminder, std::uint16_t hour12, std::uint16_t minute);

// At least two digits, zero-padded; the value is cut toward zero and
// saturated to 32 bits first (not-a-number gives 0).
std::string format_two_digits(double value);

//-----------------------------------------------------------------------------
// [SECTION] Dates
//-----------------------------------------------------------------------------

inline constexpr int FIRST_YEAR = 1980;
inline constexpr int LAST_YEAR = 2099;

// The date of year, month and day; a day past the month's end is lowered to
// the last day that exists (down to 28). None when even that gives no date.
std::optional<Date> rebuild_date(int year, int month, int day);

//-----------------------------------------------------------------------------
// [SECTION] Day, week and month rules
//-----------------------------------------------------------------------------

// A radio button clicked while not already chosen resets its field; one
// already chosen changes nothing.
void choose_daily(Reminder& reminder);   // day_spec 0 (every day)
void choose_weekly(Reminder& reminder);  // day_spec 31 (Monday to Friday)
void choose_monthly(Reminder& reminder); // day_spec 0 (the first)

// Weekday box i (0 Monday): flips its bit when weekly, else makes the
// reminder weekly on that day alone.
void toggle_weekday(Reminder& reminder, unsigned day);
bool weekday_ticked(const Reminder& reminder, unsigned day);

void choose_week_interval(Reminder& reminder);                // "Every": week_spec 0
void choose_weeks_of_month(Reminder& reminder);               // "On the": week_spec 1 (the first week)
void toggle_week_of_month(Reminder& reminder, unsigned week); // 0 "1st" .. 4 "Last"
bool week_of_month_ticked(const Reminder& reminder, unsigned week);

void choose_month_interval(Reminder& reminder); // "Every": month_spec 0
// "In": the month of `today` alone.
void choose_month_mask(Reminder& reminder, Date today);
void toggle_month(Reminder& reminder, unsigned month); // 0 January
bool month_ticked(const Reminder& reminder, unsigned month);

//-----------------------------------------------------------------------------
// [SECTION] Storing
//-----------------------------------------------------------------------------

// The reminder the editor's state stands for: `disabled` from the box, the
// action rebuilt from its tag and the text, the end date from the one-day box.
Reminder editor_to_reminder(const EditorState& editor);

inline constexpr const char* NAME_MISSING_TITLE = "Reminder Name Missing";
inline constexpr const char* NAME_MISSING_TEXT = "You must create a unique name for this reminder.";
inline constexpr const char* NAME_NOT_UNIQUE_TITLE = "Reminder Name Not Unique";
inline constexpr const char* NAME_NOT_UNIQUE_TEXT = "The name you have chosen for this reminder is not unique.";
inline constexpr const char* NOT_VALID_TITLE = "Reminder Not Valid";
inline constexpr const char* NO_WEEKDAY_TEXT =
    "You need to choose at least one day of the week for your reminder to occur on.";
inline constexpr const char* NO_WEEK_TEXT =
    "You need to choose at least one week of the month for your reminder to occur on.";
inline constexpr const char* NO_MONTH_TEXT =
    "You need to choose at least one month in the year for your reminder to occur on.";
inline constexpr const char* ACTION_TOO_LONG_TITLE = "Reminder Action Too Long";
inline constexpr const char* ACTION_TOO_LONG_TEXT =
    "The action is too long to be stored: a reminder holds at most 127 characters of message, tag or command.";

// The first failing check of OK for `reminder` (from editor_to_reminder),
// or none. The stored reminder with the id `self` (the one being edited)
// is not compared for uniqueness.
std::optional<EditorMessage> check_edit(const Reminder& reminder, const std::vector<Reminder>& reminders,
                                        std::optional<std::uint64_t> self);

//-----------------------------------------------------------------------------
// [SECTION] Body
//-----------------------------------------------------------------------------

// Every control at its rectangle in dialog units. It writes the user's
// changes straight into the working copy and gives the code of the button
// pressed. `today` gives the month that "In" starts from.
EditorButton reminder_editor_ui(Reminder& reminder, std::string& text, bool& enabled, bool& one_day, Date today);

// The inner controls of the "&Week" group, greyed and inert unless weekly.
void week_group_ui(bool weekly, bool& by_week_of_month, std::uint16_t& week_spec);

// A push button, greyed and inert unless enabled; whether it was clicked.
bool network_button(bool enabled, const Rect& rect, std::string_view label);

// The month, day and year fields of one date, the month's at dialog unit x.
void date_field_ui(float x, Date& date);

} // namespace pingwick
