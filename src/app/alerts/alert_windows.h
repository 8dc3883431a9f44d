// The alert windows over the window host: each alert body in a native window
// of its own, identified by the alert's id.
#pragma once

#include <string>

#include "app/alerts/alert_window_seam.h"
#include "ui/gl_texture.h"
#include "ui/window_host.h"

namespace pingwick {

// The message alert's window: its title, 300.25 x 162 points, always on top,
// not resizable, no minimise or maximise button.
WindowOptions message_alert_window_options(const Alert& alert);

// "alert:message:{id}": one window per alert and body.
std::string message_alert_window_id(std::uint64_t alert_id);
std::string popup_window_id(std::uint64_t alert_id);   // "alert:popup:{id}"
std::string cartoon_window_id(std::uint64_t alert_id); // "alert:cartoon:{id}"

// The pop-up and overlay windows: undecorated, no taskbar button, always on
// top, magenta keyed, at `bounds` in screen points.
WindowOptions popup_window_options(const Alert& alert, const Rect& bounds);

class HostAlertWindows final : public AlertWindows {
public:
    explicit HostAlertWindows(WindowHost& host) : host_(host) {}
    AlertWindowResult show_message_alert(const Alert& alert) override;
    AlertWindowResult show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) override;
    AlertWindowResult show_cartoon_overlay(const Alert& alert, CartoonOverlay& overlay, float width,
                                           float height) override;
    bool apply_colour_key(const Alert& alert) override;
    bool program_windows_drawn() override { return host_.every_window_shown(); }
    TextureUploader* textures() override { return &uploader_; }

    // Reads the next alert window drawn back into WindowHost::take_capture.
    bool capture_next = false;

private:
    WindowHost& host_;
    GlTextureUploader uploader_;
};

} // namespace pingwick
