/*
 * Builds the queued questions and finds the reminder an answer applies to. A confirm kind stores
 * position and id together, and resolve_request_reminder later checks that pair against the
 * current list.
 */
#include "app/dialogs/message_box.h"

#include <algorithm>

#include <fmt/format.h>

namespace pingwick {

MessageBoxKind notice_kind() { return {MessageBoxType::Notice, 0, 0}; }

MessageBoxKind confirm_missed_kind(std::size_t reminder_index, std::uint64_t reminder_id) {
    return {MessageBoxType::ConfirmMissed, reminder_index, reminder_id};
}

MessageBoxKind confirm_delete_kind(std::size_t reminder_index, std::uint64_t reminder_id) {
    return {MessageBoxType::ConfirmDelete, reminder_index, reminder_id};
}

MessageBoxKind confirm_close_kind() { return {MessageBoxType::ConfirmClose, 0, 0}; }

bool names_reminder(const MessageBoxKind& kind) {
    return kind.type == MessageBoxType::ConfirmMissed || kind.type == MessageBoxType::ConfirmDelete;
}

std::optional<std::size_t> resolve_request_reminder(const MessageBoxKind& kind,
                                                    const std::vector<Reminder>& reminders) {
    if (!names_reminder(kind)) return std::nullopt;
    // The bound is tested first, as the list may have shrunk. With ids 7, 8, 9 and a request for
    // index 2, id 9, deleting the first row leaves size 2, so this fails and the search by id
    // gives 1.
    if (kind.reminder_index < reminders.size() && reminders[kind.reminder_index].id == kind.reminder_id) {
        return kind.reminder_index;
    }
    return find_reminder(reminders, kind.reminder_id);
}

MessageBoxRequest confirm_missed_request(const Reminder& reminder, std::size_t index) {
    return {
        "Pingwick--Confirm Missed Reminder",
        fmt::format("The reminder '{}' has been missed.\nDo you want to execute it now?", reminder.name),
        confirm_missed_kind(index, reminder.id),
    };
}

// Looks past the front entry, since a close question may wait behind others; an empty queue gives
// false.
bool has_confirm_close(const MessageBoxQueue& queue) {
    return std::any_of(queue.begin(), queue.end(),
                       [](const MessageBoxRequest& r) { return r.kind.type == MessageBoxType::ConfirmClose; });
}

} // namespace pingwick
