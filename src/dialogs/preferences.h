// Edit Preferences: the dialog's copy of the settings and the rules of its
// fields. Nothing takes effect until OK, which the dialog manager applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/settings.h"

namespace pingwick {

struct PrefsState {
    Settings settings;                       // a copy taken when the dialog opened
    std::string speed_text;                  // the animation speed factor as typed, percent
    std::optional<std::string> video_result; // the last video test's text
};

enum class PrefsButton : std::uint8_t { None = 0, Ok = 1, Cancel = 2, Help = 3, VideoTest = 4 };

// The three file rows, each with its Browse button.
enum class PrefsBrowse : std::uint8_t { ReminderFile = 0, LogFile = 1, SoundDir = 2 };

inline constexpr std::size_t PREFS_PATH_MAX_CHARS = 260;
inline constexpr std::size_t SPEED_MAX_CHARS = 3;
inline constexpr std::uint32_t DEFAULT_SPEED = 100;
inline constexpr std::uint32_t MIN_SPEED = 10;
inline constexpr std::uint32_t MAX_SPEED = 1000;

PrefsState prefs_dialog_from_settings(const Settings& settings);

// The trimmed text as an unsigned 32-bit decimal (an optional "+"), limited
// to 10..1000; anything else gives 100.
std::uint32_t parse_speed_text(std::string_view text);

// The two lines the video test shows for a rating in milliseconds (at least 1).
std::string video_result_text(std::uint64_t rating_ms);

// The three file rows, the check boxes and the speed field, writing into
// the copy; `browse` is set to the row whose Browse button was clicked (the
// dialog manager starts the native file dialog).
PrefsButton preferences_ui(PrefsState& prefs, std::optional<PrefsBrowse>& browse);

} // namespace pingwick
