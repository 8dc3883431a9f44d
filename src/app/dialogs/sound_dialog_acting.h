// What the Sound dialog's buttons do to the application state.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "base/result.h"
#include "dialogs/sound_dialog.h"

namespace pingwick {

// Starts a command action without waiting (platform::start_command).
using CommandStarter = std::function<Status(std::string_view command, bool minimized)>;

inline constexpr const char* NO_RECORDER_TITLE = "Pingwick--Record Sound";

// "No sound recorder was found. Pingwick looked for: a, b."
std::string no_recorder_text(const std::vector<std::string>& names);

// Ok stores the name in the open editor's reminder; Test plays it (the beep
// when nothing plays), sound output setting or not; Record starts the sound
// recorder, or queues a notice naming the recorders looked for when there is
// none. Browse is started by the dialog manager once the name is back in the
// state (browse_sound_file). True while the dialog stays open.
bool act_on_sound_dialog(AppState& state, const std::string& name, SoundButton button, const CommandStarter& start);

} // namespace pingwick
