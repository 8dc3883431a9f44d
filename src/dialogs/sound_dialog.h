// The Sound dialog: the name of the sound that plays with the reminder being
// edited. Its state is the name alone (AppState's `sound_dialog`).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pingwick {

enum class SoundButton : std::uint8_t { None = 0, Ok = 1, Cancel = 2, Browse = 3, Test = 4, Record = 5 };

inline constexpr std::size_t SOUND_NAME_MAX_CHARS = 63;

// The name a picked file gives: its bare name when it lies in the sound folder
// (compared component by component) or its path is 64 bytes or longer, else
// the whole path.
std::string sound_name_for_picked(const std::filesystem::path& picked, std::string_view sound_dir);

// The name field and the five buttons, at their rectangles in dialog units
// inside the current dialog frame; the button pressed this frame.
SoundButton sound_dialog_ui(std::string& name);

} // namespace pingwick
