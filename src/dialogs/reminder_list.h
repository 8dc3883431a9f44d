// The List of Reminders' texts and codes: row texts, the details lines, row
// colours, the copy's name and the text export. Its body is in
// reminder_list_gui.cpp; the acting on its buttons is the dialog manager's.
//
// [SECTION] Codes
// [SECTION] Rows
// [SECTION] Export
// [SECTION] Body
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Codes
//-----------------------------------------------------------------------------

// What the List's body reports for one frame. There is no code 8.
enum class ListButton : std::uint8_t {
    None = 0,
    Edit = 1, // also a double click on a row
    Delete = 2,
    New = 3,
    Copy = 4,
    Help = 5,
    ToggleDetails = 6,
    Export = 7,
    Close = 9,
};

//-----------------------------------------------------------------------------
// [SECTION] Rows
//-----------------------------------------------------------------------------

// The name's first 30 characters, dots up to 34 characters (at least four),
// and the action part: a message's text, "[tag] text" for a pop-up, a
// command line as it stands.
std::string reminder_row_text(const Reminder& reminder);

// "Next Active Date (after today): " while pending today, else "Next Active Date: ".
std::string_view next_active_label(const Reminder& reminder);

// "This reminder occurs on one day only" for a one-day reminder before today,
// else the next active date after today ("%a, %B %d, %Y"), else
// "More than a year from now".
std::string next_active_text(const Reminder& reminder, Date today);

// The three lines of a row in details mode.
std::string reminder_details_text(const Reminder& reminder, std::string_view row_text, Date today);

inline constexpr Rgba ROW_BLACK{0, 0, 0, 255};
inline constexpr Rgba ROW_DISABLED_GREY{128, 128, 128, 255};
inline constexpr Rgba ROW_PENDING_BLUE{0, 0, 255, 255};

// Grey when disabled, else blue while pending today, else black; always
// black without highlights.
Rgba reminder_row_colour(const Reminder& reminder, bool color_highlights);

// "Copy of " and the first 23 characters of the name.
std::string copy_name(std::string_view name);

// The List's window title: "List of Reminders -- " and the last 61
// characters of the reminder file's path.
std::string reminder_list_title(std::string_view reminder_file);

inline constexpr float ROW_HEIGHT = 16;              // points
inline constexpr float DETAILS_ROW_HEIGHT = 60;      // points
inline constexpr float DETAILS_SEPARATOR_HEIGHT = 6; // points, below each details row

// The distance from one row's top to the next, in points.
float reminder_row_step(bool details);

// The scroll offset that keeps the same row at the top when the rows change
// height (Details>> and Summary): the row under the old offset, times the new
// step.
float scroll_keeping_top_row(float scroll_y, float from_step, float to_step);

//-----------------------------------------------------------------------------
// [SECTION] Export
//-----------------------------------------------------------------------------

inline constexpr const char* EXPORT_TITLE = "Export to Text File";
inline constexpr const char* EXPORT_FILTER_NAME = "Text Files (*.txt)";
inline constexpr const char* EXPORT_EXTENSION = "txt";
inline constexpr const char* EXPORT_PROPOSED_NAME = "reminders.txt";
inline constexpr const char* EXPORT_WRITE_ERROR = "Couldn't write the text file.";

// The text export of the whole list: UTF-8 with line feeds only.
std::string export_text(const std::vector<Reminder>& reminders, Date today);

// "%a, %B %d, %Y": "Mon, January 05, 2026".
std::string long_date_text(Date date);

//-----------------------------------------------------------------------------
// [SECTION] Body
//-----------------------------------------------------------------------------

// The column captions, the list box of rows and the buttons, drawn into the
// current dialog frame.
struct ReminderListView {
    const std::vector<Reminder>& reminders;
    bool details = false;
    bool color_highlights = false;
    Date today{};
};

// Draws the body; changes the selection and gives the button code.
ListButton reminder_list_ui(const ReminderListView& view, std::optional<std::size_t>& selection);

// The list box's scroll area (inside the white box) and its rows. Only the
// rows in sight are laid out and have their texts made: a list of thousands
// costs no more per frame than the rows that show.
void reminder_list_scroll(const Rect& box, const ReminderListView& view, std::optional<std::size_t>& selection,
                          ListButton& code);
void reminder_rows_ui(const ReminderListView& view, std::optional<std::size_t>& selection, ListButton& code);

} // namespace pingwick
