#include "app/reminder_storage.h"

#include "app/app_state.h"
#include "media/file_lookup.h"
#include "model/reminder_file.h"
#include "platform/files.h"

namespace pingwick {

void load_reminders(AppState& state) {
    ReminderLoad load = load_reminder_list(platform::to_path(state.settings.reminder_file), state.folders.install_disk,
                                           read_file_maybe_kwaj, state.today, state.screenshot.path.has_value());
    state.reminders = std::move(load.reminders);
    state.unreadable_reminder_file.reset();
    if (load.error) {
        state.save_error = std::move(load.error);
        state.unreadable_reminder_file = state.settings.reminder_file;
    }
    if (load.save_now) save_reminders(state);
}

void save_reminders(AppState& state) {
    if (state.screenshot.path) return;
    // The import or the samples must not replace reminders that could not be
    // read (a locked file may read again later): the user picks a new name.
    if (state.unreadable_reminder_file == state.settings.reminder_file) {
        state.save_error = std::string(REMINDER_READ_ERROR_TEXT);
        return;
    }
    auto error = save_reminder_list(platform::to_path(state.settings.reminder_file), state.reminders, false);
    if (error) state.save_error = std::move(error); // a success leaves an earlier text standing
}

} // namespace pingwick
