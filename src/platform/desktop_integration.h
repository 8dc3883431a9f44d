// Where the program meets the user's desktop beyond its own windows: starting
// when the user logs on, the applications the desktop offers, and the sound
// recorder. The rules are portable functions over the values given, so tests
// use fixture folders; the parameterless calls read this system's own.
//
// [SECTION] Start with the system
// [SECTION] Application folders
// [SECTION] Sound recorder
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace pingwick::platform {

//-----------------------------------------------------------------------------
// [SECTION] Start with the system
//-----------------------------------------------------------------------------

// Windows: the Run entry through reg (update_run_entry), failing when reg
// cannot start, times out or ends with an exit code other than 0. Linux: the
// XDG autostart entry written or removed.
Status set_start_with_system(bool on);

// One argument of a desktop entry's Exec line: in double quotes, with '"',
// '`', '$' and '\' escaped, then written as a string value ('\' doubled,
// '%' as "%%").
std::string desktop_exec_argument(std::string_view argument);

// The autostart entry that starts `executable_text` with no arguments.
std::string autostart_entry_text(std::string_view executable_text);

// $XDG_CONFIG_HOME/autostart/pingwick.desktop, else ~/.config/autostart/...;
// none without either.
std::optional<std::filesystem::path> autostart_entry_path(const std::optional<std::string>& config_home,
                                                          const std::optional<std::string>& home);

// Writes the entry for `executable_text` at `file` (its folder created), or
// removes it; a missing file counts as removed.
Status update_autostart_entry(const std::filesystem::path& file, bool on, std::string_view executable_text);

//-----------------------------------------------------------------------------
// [SECTION] Application folders
//-----------------------------------------------------------------------------

// $XDG_DATA_HOME/applications (else ~/.local/share/applications), then
// "applications" under each folder of $XDG_DATA_DIRS (else /usr/local/share
// and /usr/share); empty and relative entries skipped.
std::vector<std::filesystem::path> xdg_application_folders(const std::optional<std::string>& data_home,
                                                           const std::optional<std::string>& home,
                                                           const std::optional<std::string>& data_dirs);

// Linux: xdg_application_folders from the environment. Windows: none (its
// Start menu lies under APPDATA and ProgramData).
std::vector<std::filesystem::path> application_folders();

//-----------------------------------------------------------------------------
// [SECTION] Sound recorder
//-----------------------------------------------------------------------------

// The first of `names` that is an executable file in a folder of `path_value`
// (a PATH value), as its full path; none when no folder holds one.
std::optional<std::filesystem::path> find_program_on_path(std::span<const std::string_view> names,
                                                          std::string_view path_value);

// The command actions that open the system's sound recorder, in order.
// Windows: the call-recording link, then the Sound Recorder app. Linux: the
// first of gnome-sound-recorder and audio-recorder found on PATH, or none.
std::vector<std::string> sound_recorder_commands();

// What sound_recorder_commands looks for, to tell the user when it finds none.
std::vector<std::string> sound_recorder_names();

} // namespace pingwick::platform
