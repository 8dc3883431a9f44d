#include "app/dialogs/preferences_acting.h"

#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "app/reminder_storage.h"
#include "media/file_lookup.h"
#include "model/reminder_file.h"
#include "model/schedule_rules.h"
#include "model/settings.h"
#include "platform/files.h"

namespace pingwick {

namespace {

// Something is there when its file-system entry can be read, even a file
// that will not load.
bool something_exists(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(platform::to_path(path), ec);
    return !ec && std::filesystem::exists(status);
}

void reload_reminders(AppState& state) {
    ReminderLoad load = load_reminder_list(platform::to_path(state.settings.reminder_file), state.folders.install_disk,
                                           read_file_maybe_kwaj, state.today, state.screenshot.path.has_value());
    if (load.error) {
        // The file is there but unreadable: its reminders may read again
        // later, so the list in memory stays and nothing is written over it.
        state.save_error = std::move(load.error);
        state.unreadable_reminder_file = state.settings.reminder_file;
        return;
    }
    state.unreadable_reminder_file.reset();
    state.reminders = std::move(load.reminders);
    for (Reminder& r : state.reminders) r.pending_today = !r.disabled && occurs_on(r, state.today);
    // Positions into the old list mean nothing now. An open editor keeps its
    // working copy: its reminder's id is not in the new list, so OK adds it.
    state.dialogs.list_selection.reset();
    state.dialogs.list_selection_anchor.reset();
    state.dialogs.actions_dialog.reset();
    state.dialogs.sound_dialog.reset();
    if (load.save_now) save_reminders(state);
}

std::uint64_t video_rating_ms() {
    const auto first = std::chrono::steady_clock::now();
    const auto second = std::chrono::steady_clock::now();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(second - first).count());
}

} // namespace

std::string run_entry_failure_text(std::string_view reason) {
    return fmt::format("The Run entry that starts Pingwick with Windows could not be changed ({}). "
                       "The setting stays as chosen; choose it again in Preferences to retry.",
                       reason);
}

void apply_preferences(AppState& state, PrefsState& prefs, const StartWithSystemChanger& change_start) {
    prefs.settings.anim_speed = parse_speed_text(prefs.speed_text);
    const bool file_changed = prefs.settings.reminder_file != state.settings.reminder_file;
    const bool start_changed = prefs.settings.start_with_windows != state.settings.start_with_windows;

    // The fields the dialog does not show (stored messages, last start) may
    // have changed while it was open: the current values stay.
    Settings& s = state.settings;
    s.reminder_file = prefs.settings.reminder_file;
    s.log_file = prefs.settings.log_file;
    s.sound_dir = prefs.settings.sound_dir;
    s.sound_enabled = prefs.settings.sound_enabled;
    s.color_highlights = prefs.settings.color_highlights;
    s.start_with_windows = prefs.settings.start_with_windows;
    s.anim_speed = prefs.settings.anim_speed;
    if (!state.screenshot.path) save_settings(s, settings_path());

    if (file_changed) {
        if (something_exists(s.reminder_file)) {
            reload_reminders(state);
        } else {
            save_reminders(state);
        }
    }

    if (start_changed && change_start) {
        const Status changed = change_start(s.start_with_windows);
        if (!changed) {
            state.message_boxes.push_back({RUN_ENTRY_TITLE, run_entry_failure_text(changed.error()), notice_kind()});
        }
    }
}

bool act_on_preferences(AppState& state, PrefsState& prefs, PrefsButton button,
                        const StartWithSystemChanger& change_start) {
    switch (button) {
    case PrefsButton::None: return true;
    case PrefsButton::Ok: apply_preferences(state, prefs, change_start); return false;
    case PrefsButton::Cancel: return false;
    case PrefsButton::Help: state.dialogs.help_text = HelpTopic::General; return true;
    case PrefsButton::VideoTest: prefs.video_result = video_result_text(video_rating_ms()); return true;
    }
    return true;
}

} // namespace pingwick
