// The seam between the alert pass and the windows it draws into: what one
// alert's window reports each frame, and the windows themselves, which the
// GUI implements over the window host and tests with a fake.
#pragma once

#include <cstdint>
#include <string>

#include "alerts/alert.h"
#include "alerts/cartoon_overlay.h"
#include "alerts/popup_layout.h"
#include "base/geometry.h"
#include "base/texture.h"

namespace pingwick {

// What an alert's window reported this frame: the body's action slot and
// whether the window was closed (its close box).
struct AlertWindowResult {
    AlertActionSlot slot;
    bool dismissed = false;
};

// The body that shows an alert, by its pop-up's kind.
enum class AlertBody : std::uint8_t { MessageAlert = 0, PopupWindow = 1, CartoonOverlay = 2 };
AlertBody alert_body(const Alert& alert);

// Each call shows one alert's window this frame.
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
    // Whether every window of the program has drawn its first frame (the
    // desktop is worth photographing).
    virtual bool program_windows_drawn() { return true; }
    // Uploads library bitmaps and snapshots; null where nothing is drawn.
    virtual TextureUploader* textures() { return nullptr; }
};

// "Pingwick pop-up {id}": the title of an alert's pop-up or overlay window.
std::string popup_window_title(std::uint64_t alert_id);

} // namespace pingwick
