#include "app/reminder_storage.h"

#include "app/app_state.h"
#include "model/reminder_file.h"
#include "platform/files.h"

namespace pingwick {

void load_reminders(AppState& state) {
    ReminderLoad load = load_reminder_list(platform::to_path(state.settings.reminder_file), legacy_install_disk_dir(),
                                           state.today, state.screenshot_path.has_value());
    state.reminders = std::move(load.reminders);
    if (load.error) state.save_error = std::move(load.error);
    if (load.save_now) save_reminders(state);
}

void save_reminders(AppState& state) {
    auto error = save_reminder_list(platform::to_path(state.settings.reminder_file), state.reminders,
                                    state.screenshot_path.has_value());
    if (error) state.save_error = std::move(error); // a success leaves an earlier text standing
}

} // namespace pingwick
