/*
 * Implements the alert windows over the window host. Each show call opens a window under an id
 * made from the body and the alert's id, runs the body inside it, and returns the action and
 * dismissal for that frame. Pop-ups and overlays share one set of options, and colour keying later
 * finds them by the same title or id they were shown with.
 */
#include "app/alerts/alert_windows.h"

#include <fmt/format.h>

#include "alerts/message_alert.h"
#include "alerts/popup_window.h"
#include "platform/colour_key.h"
#include "ui/dialog_frame.h"

namespace pingwick {

WindowOptions message_alert_window_options(const Alert& alert) {
    WindowOptions options = dialog_window_options(alert.title, MESSAGE_ALERT_WIDTH, MESSAGE_ALERT_HEIGHT);
    options.level = WindowLevel::AlwaysOnTop;
    return options;
}

std::string message_alert_window_id(std::uint64_t alert_id) { return fmt::format("alert:message:{}", alert_id); }
std::string popup_window_id(std::uint64_t alert_id) { return fmt::format("alert:popup:{}", alert_id); }
std::string cartoon_window_id(std::uint64_t alert_id) { return fmt::format("alert:cartoon:{}", alert_id); }

WindowOptions popup_window_options(const Alert& alert, const Rect& bounds) {
    WindowOptions options;
    options.title = popup_window_title(alert.id);
    options.x = bounds.x0;
    options.y = bounds.y0;
    options.width = bounds.width();
    options.height = bounds.height();
    options.resizable = false;
    options.minimise_button = false;
    options.decorated = false;
    options.level = WindowLevel::AlwaysOnTop;
    // Requests the colour key from the host; apply_colour_key reports whether it has taken effect.
    options.colour_key = true;
    return options;
}

AlertWindowResult HostAlertWindows::show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) {
    AlertWindowResult result;
    host_.window(popup_window_id(alert.id), popup_window_options(alert, bounds),
                 [&](WindowFrame&) { result.dismissed = popup_window_frame(scene); });
    // The body writes its action into the scene, not the result, so it is copied once the window
    // call has returned.
    result.slot = scene.action;
    return result;
}

AlertWindowResult HostAlertWindows::show_cartoon_overlay(const Alert& alert, CartoonOverlay& overlay, float width,
                                                         float height) {
    AlertWindowResult result;
    // An overlay uses the pop-up options with its corner at (0, 0), so width and height are also
    // its right and bottom edges.
    host_.window(cartoon_window_id(alert.id), popup_window_options(alert, {0, 0, width, height}),
                 [&](WindowFrame&) { result.dismissed = cartoon_overlay_frame(overlay); });
    result.slot = overlay.action;
    return result;
}

bool HostAlertWindows::apply_colour_key(const Alert& alert) {
    // Windows keys the window found by its title; X11 has the toolkit cut
    // the window to its drawing instead.
    const std::string id = alert_body(alert) == AlertBody::CartoonOverlay ? cartoon_window_id(alert.id)
                                                                          : popup_window_id(alert.id);
    // The host is asked only when keying by title fails. The title must match the one set in
    // popup_window_options, and the id the one passed when the window was shown.
    return platform::apply_color_key(popup_window_title(alert.id)) || host_.colour_key_shaped(id);
}

AlertWindowResult HostAlertWindows::show_message_alert(const Alert& alert) {
    AlertWindowResult result;
    const bool has_reminder = alert.reminder_index.has_value();
    host_.window(message_alert_window_id(alert.id), message_alert_window_options(alert), [&](WindowFrame& frame) {
        // Cleared inside the body, so a request waits until a message alert is drawn and then
        // captures one frame only.
        if (capture_next) {
            frame.capture = true;
            capture_next = false;
        }
        result.dismissed = message_alert_frame(
            frame.input, [&] { message_alert_ui(ALERT_UNIT_X, ALERT_UNIT_Y, alert.text, result.slot, has_reminder); });
    });
    return result;
}

} // namespace pingwick
