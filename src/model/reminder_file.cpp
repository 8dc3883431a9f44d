#include "model/reminder_file.h"

#include <chrono>
#include <system_error>

#include "model/event_record.h"
#include "platform/files.h"

namespace pingwick {

namespace {

// True also when the question cannot be answered (a folder on the way that
// denies access): only a name known to be free may be written by the import.
bool may_exist(const std::filesystem::path& path) {
    // symlink_status does not follow a link, so a link with a missing target still counts as
    // existing. With the error code, a refused query gives some type other than not_found instead
    // of throwing.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    return true;
}

} // namespace

std::vector<Reminder> import_legacy_reminders(const std::filesystem::path& install_disk, const LegacyFileReader& read) {
    for (const char* name : {"MYEVENTS.EV_", "myevents.evt"}) {
        const auto bytes = read(install_disk / name);
        if (!bytes) continue;
        auto reminders = parse_event_file(*bytes);
        if (!reminders.empty()) return reminders;
    }
    return {};
}

void move_to_present(std::vector<Reminder>& reminders, Date today) {
    using namespace std::chrono;
    const Date far_end{sys_days{today} + days{7300}};
    for (Reminder& reminder : reminders) {
        // Must be read before the dates change, because is_one_day compares them.
        const bool one_day = reminder.is_one_day();
        // occurs_on counts day, week and month intervals from start_date, so "every 3 days" starts
        // afresh today.
        reminder.start_date = today;
        reminder.end_date = one_day ? today : far_end;
    }
}

ReminderLoad load_reminder_list(const std::filesystem::path& reminder_file, const std::filesystem::path& install_disk,
                                const LegacyFileReader& read_legacy, Date today, bool screenshot_mode) {
    ReminderLoad load;
    if (screenshot_mode) {
        load.reminders = sample_reminders();
        for (Reminder& reminder : load.reminders) reminder.disabled = false;
        return load;
    }
    if (const auto bytes = platform::read_file(reminder_file)) {
        load.reminders = parse_event_file(*bytes);
        return load;
    }
    load.reminders = import_legacy_reminders(install_disk, read_legacy);
    if (!load.reminders.empty()) {
        move_to_present(load.reminders, today);
    } else {
        load.reminders = sample_reminders();
    }
    // A file that exists but did not read holds the user's reminders:
    // writing the import or the samples over it would lose them.
    if (may_exist(reminder_file)) {
        load.error = std::string(REMINDER_READ_ERROR_TEXT);
    } else {
        load.save_now = true;
    }
    return load;
}

std::optional<std::string> save_reminder_list(const std::filesystem::path& reminder_file,
                                              std::span<const Reminder> reminders, bool screenshot_mode) {
    // None means success to the caller, so the enabled samples of screenshot mode never replace
    // the stored list.
    if (screenshot_mode) return std::nullopt;
    if (reminder_file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(reminder_file.parent_path(), ec); // the write reports a failure
    }
    const std::vector<std::uint8_t> image = build_event_file(reminders);
    if (!platform::write_file_atomic(reminder_file, image)) return std::string(REMINDER_SAVE_ERROR_TEXT);
    return std::nullopt;
}

} // namespace pingwick
