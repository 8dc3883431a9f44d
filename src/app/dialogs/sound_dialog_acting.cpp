/*
 * Turns one button press in the Sound dialog into its effect on the shared AppState, and returns
 * false just for Ok and Cancel, the two that close the dialog.
 */
#include "app/dialogs/sound_dialog_acting.h"

#include "media/audio_player.h"
#include "media/sound_lookup.h"
#include "platform/desktop_integration.h"

namespace pingwick {

std::string no_recorder_text(const std::vector<std::string>& names) {
    std::string list;
    // The separator depends on the list built so far, so "a" and "b" give "a, b" with no leading
    // comma.
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return "No sound recorder was found. Pingwick looked for: " + list + ".";
}

bool act_on_sound_dialog(AppState& state, const std::string& name, SoundButton button, const CommandStarter& start) {
    switch (button) {
    case SoundButton::None: return true;
    case SoundButton::Ok:
        // With no editor open the name is dropped, yet Ok still closes the dialog.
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
            const std::vector<std::string> commands = platform::sound_recorder_commands();
            // With no starter this is never reached, so no notice is queued either.
            if (commands.empty()) {
                state.message_boxes.push_back(
                    {NO_RECORDER_TITLE, no_recorder_text(platform::sound_recorder_names()), notice_kind()});
            }
            for (const std::string& command : commands) (void)start(command, false);
        }
        return true;
    }
    return true;
}

} // namespace pingwick
