// Building the one AppState of the process, before the first frame. Every
// step has its own fallback, so construction always yields a usable state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "media/audio_player.h"
#include "model/settings.h"

namespace pingwick {

// Opens the audio output; a player without an output when none opens.
using AudioOpener = std::function<AudioPlayer()>;

inline constexpr const char* SETTINGS_RESET_TITLE = "Pingwick--Settings Reset";

// The notice of a settings file that did not read: where it was, that the
// settings are the defaults now, and where the old file is kept.
std::string settings_reset_text(const DamagedSettings& damaged);

// In order: the settings (defaults on any failure, version 2; outside
// screenshot mode a damaged file is kept beside it and a notice says so) and, outside
// screenshot mode, the removal of temporary files that dead processes left
// beside settings.json and the reminder file; the pop-up
// libraries (installed and loaded unless screenshot mode has no page),
// today, the audio (never in screenshot mode), then the reminders.
std::unique_ptr<AppState> build_app_state(std::optional<std::string> screenshot_path,
                                          std::optional<std::string> screenshot_page, const AudioOpener& open_audio);

} // namespace pingwick
