// Questions and notices put to the user while the program runs. They are
// queued in AppState::message_boxes, first in, first out; the per-frame update
// shows only the front entry and removes it once it is answered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/reminder.h"

namespace pingwick {

enum class MessageBoxType : std::uint8_t {
    Notice = 0,        // "OK" alone
    ConfirmMissed = 1, // "Yes", "No"; Yes fires the reminder Scheduled
    ConfirmDelete = 2, // "Yes", "No"; Yes deletes the reminder
    ConfirmClose = 3,  // "Yes", "No"; Yes closes the program
};

// The kind and, for ConfirmMissed and ConfirmDelete, the reminder it names.
// The position alone goes stale when a reminder in front is deleted or the
// file is reloaded before the answer, so the reminder's run-time id travels
// with it and decides.
struct MessageBoxKind {
    MessageBoxType type = MessageBoxType::Notice;
    std::size_t reminder_index = 0; // ConfirmMissed and ConfirmDelete only
    std::uint64_t reminder_id = 0;  // ConfirmMissed and ConfirmDelete only

    bool operator==(const MessageBoxKind&) const = default;
};

struct MessageBoxRequest {
    std::string title;
    std::string text; // shown wrapped; may hold line feeds
    MessageBoxKind kind;

    bool operator==(const MessageBoxRequest&) const = default;
};

using MessageBoxQueue = std::deque<MessageBoxRequest>;

MessageBoxKind notice_kind();
MessageBoxKind confirm_missed_kind(std::size_t reminder_index, std::uint64_t reminder_id);
MessageBoxKind confirm_delete_kind(std::size_t reminder_index, std::uint64_t reminder_id);
MessageBoxKind confirm_close_kind();

// True for the kinds that name a reminder.
bool names_reminder(const MessageBoxKind& kind);

// The current position of the reminder a request names: the stored position
// when the reminder there still has the id, else wherever the id now is.
// None when the reminder is gone (the request is then dropped without
// effect) or when the kind names no reminder.
std::optional<std::size_t> resolve_request_reminder(const MessageBoxKind& kind, const std::vector<Reminder>& reminders);

// "Pingwick--Confirm Missed Reminder" for the reminder at `index`.
MessageBoxRequest confirm_missed_request(const Reminder& reminder, std::size_t index);

// True when a ConfirmClose is queued anywhere; only one may wait at a time.
bool has_confirm_close(const MessageBoxQueue& queue);

} // namespace pingwick
