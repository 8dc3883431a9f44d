#include "app/dialogs/sound_dialog_acting.h"

#include "media/audio_player.h"
#include "media/sound_lookup.h"
#include "platform/desktop_integration.h"

namespace pingwick {

bool act_on_sound_dialog(AppState& state, const std::string& name, SoundButton button, const CommandStarter& start) {
    switch (button) {
    case SoundButton::None: return true;
    case SoundButton::Ok:
        if (state.dialogs.editor) state.dialogs.editor->reminder.sound = name;
        return false;
    case SoundButton::Cancel: return false;
    case SoundButton::Browse: return true;
    case SoundButton::Test:
        if (!play_sound_by_name(state.audio, state.sound_cache, state.settings.sound_dir, state.media_folder, name)) {
            play_tones(state.audio, DEFAULT_BEEP);
        }
        return true;
    case SoundButton::Record:
        // Each is started on its own; failures are the system's business.
        if (start) {
            for (const std::string& command : platform::sound_recorder_commands()) (void)start(command, false);
        }
        return true;
    }
    return true;
}

} // namespace pingwick
