// Loading and saving the reminder list: the reminder file, the import of the
// legacy reminder file from the legacy install disk, and the samples. Paths
// and modes are parameters so that tests work in temporary folders; the
// application state's load_reminders / save_reminders pass the real ones.
//
// [SECTION] Texts
// [SECTION] Loading
// [SECTION] Saving
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Texts
//-----------------------------------------------------------------------------

// Two spaces after "file.", as the save-error box has always shown it.
inline constexpr std::string_view REMINDER_SAVE_ERROR_TEXT =
    "Error writing to the event file.  Choose a new reminder file name in Preferences and try again.";

// The reminder file exists but could not be read; it is left untouched.
inline constexpr std::string_view REMINDER_READ_ERROR_TEXT =
    "Error reading the event file.  Choose a new reminder file name in Preferences and try again.";

//-----------------------------------------------------------------------------
// [SECTION] Loading
//-----------------------------------------------------------------------------

// How the legacy files are read: their bytes, expanded when the file is
// KWAJ-compressed; none when the file cannot be read or does not expand. The
// app passes read_file_maybe_kwaj, so that the model knows no KWAJ itself.
using LegacyFileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::filesystem::path&)>;

// The reminders of the legacy reminder file on the install disk: the first of
// "MYEVENTS.EV_" and "myevents.evt" that `read` gives and that holds at least
// one record. Empty when neither does.
std::vector<Reminder> import_legacy_reminders(const std::filesystem::path& install_disk, const LegacyFileReader& read);

// Imported reminders start today; a one-day reminder ends today, any other
// today + 7300 days.
void move_to_present(std::vector<Reminder>& reminders, Date today);

struct ReminderLoad {
    std::vector<Reminder> reminders;
    bool save_now = false;            // write the import or the samples at once
    std::optional<std::string> error; // the text for the save-error box
};

// Screenshot mode: the five samples, enabled, without touching any file. Else
// the reminder file's records; when it cannot be read, the import moved to
// the present, else the disabled samples, to be saved at once unless a file
// exists under that name (one that exists but does not read is never
// overwritten: the list then lives in memory and `error` says so).
ReminderLoad load_reminder_list(const std::filesystem::path& reminder_file, const std::filesystem::path& install_disk,
                                const LegacyFileReader& read_legacy, Date today, bool screenshot_mode);

//-----------------------------------------------------------------------------
// [SECTION] Saving
//-----------------------------------------------------------------------------

// Writes the whole list atomically (temporary file and rename), creating the
// folder first. None on success (and always in screenshot mode), else
// REMINDER_SAVE_ERROR_TEXT.
std::optional<std::string> save_reminder_list(const std::filesystem::path& reminder_file,
                                              std::span<const Reminder> reminders, bool screenshot_mode);

} // namespace pingwick
