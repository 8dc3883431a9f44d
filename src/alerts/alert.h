// One open alert and the action codes its window writes. The alert owns a copy
// of its reminder, so edits and deletions in the list never change it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/texture.h"
#include "media/cartoon_library.h"
#include "model/reminder.h"

namespace pingwick {

// Set when an animation with a closing sequence is asked to close or snooze.
struct AlertEnding {
    float ending_start_ms = 0.0f;
    std::uint32_t deferred_snooze_minutes = 0;
};

struct Alert {
    std::uint64_t id = 0; // unique for the process, from AppState::next_alert_id
    // Position of the fired reminder at firing time, and its run-time id; the
    // position goes stale when the list changes, so the id is looked up again
    // (find_reminder) before acting. Both none for test runs.
    std::optional<std::size_t> reminder_index;
    std::optional<std::uint64_t> reminder_id;
    Reminder reminder; // independent copy
    std::string title;
    std::string text;
    std::optional<PopupEntry> popup; // none for a message alert
    std::chrono::steady_clock::time_point created{};
    std::uint32_t seed = 0;               // below 2^30, for the animation player
    std::vector<std::uint8_t> cue_played; // one flag per sound cue
    // Desktop under animation 1: rows from the top, bytes red, green, blue, alpha.
    std::optional<std::vector<std::uint32_t>> snapshot;
    bool snapshot_due = false; // taken once every window of the program has drawn
    std::uint64_t snapshot_width = 0;
    std::uint64_t snapshot_height = 0;
    std::optional<TextureHandle> snapshot_texture;
    std::optional<AlertEnding> ending;
    bool color_key_applied = false;
};

// What the user did in an alert window this frame.
enum class AlertAction : std::uint32_t {
    None = 0,
    Close = 1,     // remove the alert
    Snooze = 2,    // set the reminder's snooze_minutes, remove the alert
    Edit = 3,      // open the List and the editor on the reminder, remove the alert
    Delete = 4,    // queue a deletion confirmation, remove the alert
    PlayAgain = 5, // play the sound again; the alert stays
};

// Every alert body gets one slot per frame and writes into it.
struct AlertActionSlot {
    AlertAction action = AlertAction::None;
    std::uint32_t minutes = 0; // Snooze only
};

} // namespace pingwick
