// What the List of Reminders' buttons do to the application state, and the
// text export behind "E&xport...".
#pragma once

#include <cstdint>
#include <filesystem>

#include "app/app_state.h"
#include "dialogs/reminder_list.h"

namespace pingwick {

inline constexpr const char* LIST_DELETE_TITLE = "Confirm Deletion";

// After the List's body: writes back the selection, closes the List on Close
// or dismissal, then acts on the code. `owner` is the List window's native
// handle for the export's save dialog.
void act_on_list(AppState& state, ListButton code, bool dismissed, std::optional<std::size_t> selection,
                 std::uintptr_t owner);

// Keeps `list_selection` on the reminder it named when the List last saw it:
// after an earlier row was deleted or the file reloaded, it follows that
// reminder's id (none when it is gone). A selection someone else set is taken
// as it stands.
void resolve_list_selection(AppState& state);

// Opens the editor on the List's selected reminder (Edit); nothing without a
// valid selection.
void edit_selected_reminder(AppState& state);

// Writes the export of the whole list to `path`; a failure sets the save
// error box's text and leaves an earlier file whole.
void export_reminders(AppState& state, const std::filesystem::path& path);

// The request behind "E&xport...".
platform::FileDialogRequest export_dialog_request(std::uintptr_t owner);

} // namespace pingwick
