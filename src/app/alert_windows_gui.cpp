/*
 * Shows a message alert through the window host, in a window keyed by the alert's id. The body run
 * inside it fills in the chosen action and whether the window was dismissed, and both go back to
 * the caller.
 */
#include "app/alert_windows_gui.h"

#include <fmt/format.h>

#include "alerts/message_alert.h"
#include "ui/dialog_frame.h"

namespace pingwick {

WindowOptions message_alert_window_options(const Alert& alert) {
    WindowOptions options = dialog_window_options(alert.title, kMessageAlertWidth, kMessageAlertHeight);
    options.level = WindowLevel::AlwaysOnTop;
    return options;
}

std::string message_alert_window_id(std::uint64_t alert_id) { return fmt::format("alert:message:{}", alert_id); }

AlertWindowResult HostAlertWindows::show_message_alert(const Alert& alert) {
    AlertWindowResult result;
    // False for an alert without a reminder position, such as a test alert.
    const bool has_reminder = alert.reminder_index.has_value();
    host_.window(message_alert_window_id(alert.id), message_alert_window_options(alert), [&](WindowFrame& frame) {
        result.dismissed = message_alert_frame(frame.input, [&] {
            message_alert_ui(kAlertUnitX, kAlertUnitY, alert.text, result.slot, has_reminder);
        });
    });
    return result;
}

} // namespace pingwick
