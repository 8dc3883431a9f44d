// The List of Reminders' body: the column captions, the list box of rows and
// the buttons. Draws into the current dialog frame and reports its code.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "dialogs/reminder_list.h"

namespace pingwick {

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
