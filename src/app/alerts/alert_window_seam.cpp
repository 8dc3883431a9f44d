/*
 * Chooses an alert's body from its pop-up, with the message alert for none, and builds the pop-up
 * title.
 */
#include "app/alerts/alert_window_seam.h"

#include <fmt/format.h>

namespace pingwick {

AlertBody alert_body(const Alert& alert) {
    if (!alert.popup) return AlertBody::MessageAlert;
    return alert.popup->kind == PopupKind::Cartoon ? AlertBody::CartoonOverlay : AlertBody::PopupWindow;
}

std::string popup_window_title(std::uint64_t alert_id) { return fmt::format("Pingwick pop-up {}", alert_id); }

} // namespace pingwick
