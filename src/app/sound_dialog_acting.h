// What the Sound dialog's buttons do to the application state.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "base/result.h"
#include "dialogs/sound_dialog.h"

namespace pingwick {

// The native open-file dialog for a WAV file, starting in the sound folder
// when it is not empty; none when the user cancels.
using SoundFilePicker = std::function<std::optional<std::filesystem::path>(std::string_view sound_dir)>;
// Starts a command action without waiting (platform::start_command).
using CommandStarter = std::function<Status(std::string_view command, bool minimized)>;

struct SoundDialogServices {
    SoundFilePicker pick_file;
    CommandStarter start;
};

// Ok stores the name in the open editor's reminder; Browse replaces the name
// with the picked file's; Test plays it (the beep when nothing plays), sound
// output setting or not; Record starts the sound recorder. True while the
// dialog stays open.
bool act_on_sound_dialog(AppState& state, std::string& name, SoundButton button, const SoundDialogServices& services);

} // namespace pingwick
