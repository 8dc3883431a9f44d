// The alert windows over the window host: each alert body in a native window
// of its own, identified by the alert's id.
#pragma once

#include <string>

#include "app/alert_pass.h"
#include "ui/window_host.h"

namespace pingwick {

// The message alert's window: its title, 300.25 x 162 points, always on top,
// not resizable, no minimise or maximise button.
WindowOptions message_alert_window_options(const Alert& alert);

// "alert:message:{id}": one window per alert and body.
std::string message_alert_window_id(std::uint64_t alert_id);

class HostAlertWindows final : public AlertWindows {
public:
    explicit HostAlertWindows(WindowHost& host) : host_(host) {}
    AlertWindowResult show_message_alert(const Alert& alert) override;

private:
    WindowHost& host_;
};

} // namespace pingwick
