// The user's preferences and their file, settings.json in the application-data
// folder. Reading is strict and never fails: anything but a well-formed file
// of the right shape gives the defaults.
//
// [SECTION] Settings record
// [SECTION] Folders
// [SECTION] Reading and writing
// [SECTION] Remembered messages
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Settings record
//-----------------------------------------------------------------------------

// Fields in the order of their keys in the file.
struct Settings {
    std::string reminder_file; // default: app_data_dir() / "myevents.evt"
    std::string log_file;      // empty = no event log
    std::string sound_dir;     // default: app_data_dir() / "sounds"
    bool sound_enabled = true;
    bool color_highlights = true;
    bool start_with_windows = false;
    std::uint32_t anim_speed = 100;           // percent
    std::string last_started;                 // "%Y-%m-%d"; empty before the first start
    std::vector<std::string> stored_messages; // newest first, at most 20 kept by add_stored_message
    bool confirm_close = true;                // kept and written back; closing always asks
    std::uint32_t version = 2;                // always 2 once loaded

    bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t MAX_STORED_MESSAGES = 20;
inline constexpr std::uint32_t SETTINGS_VERSION = 2;

Settings default_settings();

// An independent copy (Edit Preferences edits one).
Settings copy_settings(const Settings& settings);

//-----------------------------------------------------------------------------
// [SECTION] Folders
//-----------------------------------------------------------------------------

// platform::app_data_root() / "Pingwick"; created only when something is
// written into it.
std::filesystem::path app_data_dir();

// app_data_dir() / "settings.json".
std::filesystem::path settings_path();

//-----------------------------------------------------------------------------
// [SECTION] Reading and writing
//-----------------------------------------------------------------------------

// The file's bytes as settings, or none when they break any rule: not UTF-8,
// a byte-order mark, malformed JSON, a wrong type (null included), a number
// that is not an unsigned 32-bit integer, a duplicate key, trailing text, or
// a top-level array longer than the key list. Unknown members are skipped;
// missing keys keep their defaults. `version` is returned as read.
std::optional<Settings> parse_settings(std::span<const std::uint8_t> bytes);

// Reads the file; any failure gives default_settings(). `version` is 2 either
// way. Nothing is reported and nothing is written.
Settings load_settings(const std::filesystem::path& path);

// A settings file that exists but did not read.
struct DamagedSettings {
    std::filesystem::path file;
    std::optional<std::filesystem::path> kept; // where it was kept; none when it could not be
    std::string keep_error;                    // why not, when it could not be
};

struct LoadedSettings {
    Settings settings;
    std::optional<DamagedSettings> damaged;
};

// settings.damaged.json for n = 1, settings.damaged-2.json for 2, and so on,
// beside `path`.
std::filesystem::path damaged_settings_path(const std::filesystem::path& path, unsigned n);

// load_settings, but a file that is there and does not read is first kept
// beside it under the first free damaged_settings_path (an earlier kept copy
// is never replaced), so that the next save of the defaults loses nothing.
LoadedSettings load_settings_keeping_damaged(const std::filesystem::path& path);

// The file's text: pretty-printed, keys in record order, no final line feed.
// Invalid UTF-8 inside a text is written as U+FFFD, so the file always reads
// back instead of falling back to the defaults.
std::string settings_json_text(const Settings& settings);

// Creates the folder when missing and replaces the file atomically; failures
// are ignored and the settings in memory stay as they are.
void save_settings(const Settings& settings, const std::filesystem::path& path);

//-----------------------------------------------------------------------------
// [SECTION] Remembered messages
//-----------------------------------------------------------------------------

// Puts the trimmed text first in stored_messages, dropping equal entries and
// those beyond the twentieth. False (and nothing changed) when the trimmed
// text is empty.
bool remember_message(Settings& settings, std::string_view text);

// remember_message, then save_settings when it changed anything.
void add_stored_message(Settings& settings, std::string_view text, const std::filesystem::path& path);

} // namespace pingwick
