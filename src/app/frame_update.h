// The program's heartbeat: what happens on every frame of the main window.
// The logic here knows no window system; it talks to the windows through
// `FrameShell`, which the GUI implements over the window host and tests
// implement with a fake.
//
// [SECTION] Shell seam
// [SECTION] Frame update
// [SECTION] Pieces of the frame
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/alerts/alert_window_seam.h"
#include "app/app_state.h"
#include "base/local_time.h"
#include "base/rgba_image.h"
#include "platform/clock.h"
#include "ui/dialog_frame.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Shell seam
//-----------------------------------------------------------------------------

// What the main window reports for this frame.
struct FrameInput {
    float pixels_per_point = 1;
    MonitorSize monitor{0, 0};              // as reported; ignored unless wider than 100 points
    bool close_requested = false;           // the main window's close box, or the system
    bool quit_requested = false;            // the system ends the whole program (logoff, a signal)
    std::optional<RgbaImage> screenshot;    // the capture asked for in an earlier frame
    std::span<const std::string> arguments; // the command line, without the program's path
    platform::SteadyTime now;               // the frame's time: platform::steady_now(), or a test's
};

// What the frame asks of the windows, the alert windows among them.
// Commands take effect after the frame.
class FrameShell : public AlertWindows {
public:
    virtual ~FrameShell() = default;
    // The main window's content: the clock panel and its buttons.
    virtual void draw_main_window(AppState& state) = 0;
    // The dialog manager's frame; `embedded` draws the dialogs inside the
    // main window (screenshot pages).
    virtual void show_dialogs(AppState& /*state*/, bool /*embedded*/) {}
    // Shows the front request in the message-box window; its answer this
    // frame. A dismissed window answers No.
    virtual ConfirmAnswer show_message_box(const MessageBoxRequest& request) = 0;
    virtual void restore_and_focus_main_window() = 0;
    // Shows the message-box window again (restored and raised) when it next
    // draws, as after a close request while it was hidden.
    virtual void show_message_box_again() {}
    // Ends the program once this frame is done, with exit status 0.
    virtual void close_main_window() = 0;
    virtual void request_repaint(int after_ms) = 0;
    virtual void request_screenshot() = 0;
    // Encodes the image as PNG; failures are ignored.
    virtual void write_png(const std::filesystem::path& path, const RgbaImage& image) = 0;
    virtual void exit_process(int code) = 0;
};

//-----------------------------------------------------------------------------
// [SECTION] Frame update
//-----------------------------------------------------------------------------

inline constexpr int IDLE_REPAINT_MS = 1000;
inline constexpr int ALERT_REPAINT_MS = 30;
inline constexpr std::uint32_t SCREENSHOT_CAPTURE_FRAME = 120;
inline constexpr std::uint32_t SCREENSHOT_GIVE_UP_FRAME = 600;

inline constexpr const char* TICK_LOG_VARIABLE = "PINGWICK_TICK_LOG";

inline constexpr const char* CLOSE_TITLE = "Closing Pingwick";
inline constexpr const char* CLOSE_TEXT =
    "Closing Pingwick will prevent any reminders from executing.  Are you sure this is what you want to do?";

void frame_update(AppState& state, FrameShell& shell, const FrameInput& input);

// The clear colour of every window: opaque magenta, the pop-ups' colour key.
std::array<float, 4> background_colour();

//-----------------------------------------------------------------------------
// [SECTION] Pieces of the frame
//-----------------------------------------------------------------------------

// The start-up work of the first normal frame: first start of the day,
// `last_started`, the new-day refresh, the startup firings, the startup tick
// and the `--test-pop` pop-up.
void first_frame_work(AppState& state, std::span<const std::string> arguments);

// Carries out a Yes (or OK) to `request`.
void apply_message_box_yes(AppState& state, const MessageBoxRequest& request);

// Yes to "Closing Pingwick": fires the shutdown reminders and sets `closing`.
void start_closing(AppState& state);

// Saves the settings and the reminder file, then closes the main window.
// Every way out of a normal run goes through here.
void save_and_close(AppState& state, FrameShell& shell);

// "21:07:05.042\n": the frame's local time to the millisecond.
std::string tick_log_line(const LocalDateTime& now);

// The image with every pixel's alpha set to 255.
RgbaImage opaque_image(RgbaImage image);

} // namespace pingwick
