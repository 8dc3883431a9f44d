// The alert windows of every frame: each open alert shown in its own window
// by its body, what the user did collected as commands during the pass and
// applied after it, so no alert goes while the list is walked.
//
// [SECTION] Window seam
// [SECTION] Commands
// [SECTION] Pass
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "alerts/alert.h"
#include "alerts/cartoon_overlay.h"
#include "alerts/popup_layout.h"
#include "app/app_state.h"
#include "media/bitmap_texture.h"

namespace pingwick {

// [SECTION] Window seam

// What an alert's window reported this frame: the body's action slot and
// whether the window was closed (its close box).
struct AlertWindowResult {
    AlertActionSlot slot;
    bool dismissed = false;
};

// The body that shows an alert, by its pop-up's kind.
enum class AlertBody : std::uint8_t { MessageAlert = 0, PopupWindow = 1, CartoonOverlay = 2 };
AlertBody alert_body(const Alert& alert);

// The windows the pass draws into; the GUI implements them over the window
// host, tests with a fake. Each call shows one alert's window this frame.
class AlertWindows {
public:
    virtual ~AlertWindows() = default;
    // Titled with the alert's title, 300.25 x 162 points, always on top,
    // without minimise and maximise buttons.
    virtual AlertWindowResult show_message_alert(const Alert& alert) = 0;
    // "Pingwick pop-up {id}" at `bounds` (screen points): no decorations, no
    // taskbar button, always on top, magenta keyed. The body writes into
    // `scene.action`. A fake that shows nothing keeps this default.
    virtual AlertWindowResult show_popup_window(const Alert&, PopupScene&, const Rect& /*bounds*/) { return {}; }
    // "Pingwick pop-up {id}", `width` x `height` points at (0, 0), otherwise as the pop-up window.
    virtual AlertWindowResult show_cartoon_overlay(const Alert&, CartoonOverlay&, float /*width*/, float /*height*/) {
        return {};
    }
    // Makes the alert's pop-up or overlay window, shown this frame, see-through
    // where it is magenta; true once that is in effect.
    virtual bool apply_colour_key(const Alert&) { return false; }
    // Uploads library bitmaps and snapshots; null where nothing is drawn.
    virtual TextureUploader* textures() { return nullptr; }
};

// "Pingwick pop-up {id}": the title of an alert's pop-up or overlay window.
std::string popup_window_title(std::uint64_t alert_id);

// [SECTION] Commands

struct AlertCommand {
    std::uint64_t id = 0; // the alert's
    AlertAction action = AlertAction::None;
    std::uint32_t minutes = 0; // Snooze only
};

inline constexpr const char* CONFIRM_DELETE_TITLE = "Confirm Event Deletion";

// "Are you sure you wish to delete the current event "{name}"?"
std::string confirm_delete_text(std::string_view name);

// Where the alert's reminder stands now: its position at firing when the
// reminder there is still the same one, else wherever its id has gone. None
// for a test alert or a reminder that is gone.
std::optional<std::size_t> alert_reminder_position(const Alert& alert, const std::vector<Reminder>& reminders);

// Applies the commands in order. One whose alert has gone does nothing.
// Snooze, Edit and Delete act on the alert's own reminder, found by its id,
// and only close the alert when that reminder is gone. Play Again keeps the
// alert; every other command removes it. The last alert's removal stops the
// sound.
void apply_alert_commands(AppState& state, std::span<const AlertCommand> commands);

// [SECTION] Pass

// The speed of the pop-ups' movements: anim_speed percent, never below 0.1.
float alert_speed_factor(std::uint32_t anim_speed);

// Shows every open alert and applies what the user did.
void show_alerts(AppState& state, AlertWindows& windows);

} // namespace pingwick
