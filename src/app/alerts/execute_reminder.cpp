#include "app/alerts/execute_reminder.h"

#include "alerts/desktop_snapshot.h"
#include "app/alerts/command_launches.h"
#include "media/sound_lookup.h"
#include "model/random.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/screen_capture.h"

namespace pingwick {

SoundSink app_sounds(AppState& state) {
    SoundSink sounds;
    sounds.play_named = [&state](std::string_view name) {
        return play_sound_by_name(state.audio, state.sound_cache, state.settings.sound_dir, state.media_folder, name);
    };
    sounds.play_tones = [&state](std::span<const ToneNote> notes) { play_tones(state.audio, notes); };
    return sounds;
}

namespace {

void run_command_action(AppState& state, const Reminder& reminder) {
    if (state.settings.sound_enabled) play_command_sound(app_sounds(state), reminder);
    // A command never makes an alert; a failed start is told in a notice.
    start_command_action(state, reminder.action, reminder.minimized);
}

} // namespace

void take_desktop_snapshot(Alert& alert, float monitor_width, float monitor_height, float scale) {
    const PixelArea area = snapshot_area(monitor_width, monitor_height, scale);
    auto capture = platform::capture_screen_area(area.x, area.y, area.width, area.height);
    if (capture) attach_snapshot(alert, std::move(capture->pixels), capture->width, capture->height);
}

void execute_reminder(AppState& state, const Reminder& reminder, std::optional<std::size_t> index, FireKind kind) {
    const ParsedAction parsed = parse_action(reminder.action);
    if (parsed.kind == ActionKind::Command) {
        run_command_action(state, reminder);
        return;
    }

    Alert alert;
    if (parsed.kind == ActionKind::Popup) alert.popup = resolve_popup(state.libraries, parsed.tag, random_draw());
    alert.text = message_text(reminder.action);
    if (alert.popup && alert.popup->kind == PopupKind::Saying) {
        alert.text = text_with_saying(state.libraries, std::move(alert.text), random_draw());
    }
    const bool first_cue_heard = state.settings.sound_enabled &&
                                 play_creation_sound(app_sounds(state), reminder, alert.popup);

    alert.id = state.next_alert_id++;
    alert.title = alert_title(reminder.name, kind, platform::local_now());
    alert.reminder_index = index;
    // The id follows the reminder wherever the list moves it meanwhile.
    if (index) alert.reminder_id = reminder.id;
    alert.reminder = copy_reminder(reminder);
    alert.created = state.frame_time;
    alert.seed = alert_seed(random_draw());
    if (alert.popup && alert.popup->kind == PopupKind::Cartoon && first_cue_heard) alert.cue_played.assign(1, 1);
    // Taken before the overlay exists, so it shows the desktop as it was.
    alert.snapshot_due = alert.popup && alert.popup->kind == PopupKind::Cartoon &&
                         alert.popup->index == SAWING_ANIMATION;
    state.alerts.push_back(std::move(alert));
}

void run_executor(AppState& state, const Reminder& reminder, std::optional<std::size_t> index, FireKind kind) {
    if (state.executor) {
        state.executor(state, reminder, index, kind);
    } else {
        execute_reminder(state, reminder, index, kind);
    }
}

} // namespace pingwick
