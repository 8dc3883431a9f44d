#include "app/app_window.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "app/alerts/alert_windows.h"
#include "app/app_build.h"
#include "app/dialogs/dialog_manager.h"
#include "app/frame_update.h"
#include "app/main_window.h"
#include "app/png_writer.h"
#include "app/single_instance.h"
#include "media/sdl_audio_output.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/native_window.h"
#include "platform/session.h"
#include "ui/dialog_frame.h"
#include "ui/window_host.h"

namespace pingwick {

namespace {

constexpr const char* MAIN_WINDOW_ID = "main";
// One window identity shared by every queued message box.
constexpr const char* MESSAGE_BOX_ID = "message-box";

// The per-frame commands of the main window, carried out by the host.
class HostShell final : public FrameShell {
public:
    explicit HostShell(WindowHost& host) : host_(host), alerts_(host) {}

    // Must run before frame_update in every pass, because several overrides dereference the stored
    // frame. The pointer is meant for the duration of the window closure only. Resetting the delay
    // keeps a short one, asked for in an earlier frame, from lasting.
    void begin(WindowFrame& frame) {
        frame_ = &frame;
        repaint_ms_ = IDLE_REPAINT_MS;
    }

    void draw_main_window(AppState& state) override { draw_main_window_content(state, *frame_); }

    void show_dialogs(AppState& state, bool embedded) override {
        // A false value leaves the embedding as it is; it does not switch it off.
        if (embedded) set_embed_dialogs(true);
        // The qualification is needed: the plain name would find this override and not the free
        // function.
        pingwick::show_dialogs(state, host_);
    }

    ConfirmAnswer show_message_box(const MessageBoxRequest& request) override {
        WindowOptions options;
        options.title = request.title;
        options.width = 420;
        options.height = 130;
        options.resizable = false;
        options.minimise_button = false;
        options.maximise_button = false;
        options.level = WindowLevel::AlwaysOnTop;
        options.dialog = true;
        const bool ok_only = request.kind.type == MessageBoxType::Notice;
        ConfirmAnswer answer = ConfirmAnswer::None;
        host_.window(MESSAGE_BOX_ID, options, [&](WindowFrame& frame) {
            // The request is cleared inside the closure, so it stays pending until a message box
            // is really drawn.
            if (show_box_again_) frame.restore_and_focus = true;
            show_box_again_ = false;
            const auto result = dialog_frame(frame.input,
                                             [&] { return confirm_box_contents(request.text, ok_only, 0); });
            // A button clicked in the frame of an Escape still counts.
            answer = result.value;
            // Dismissing the box without a button answers No, so closing a delete question never
            // confirms it. None goes back to the caller while the box is still waiting.
            if (answer == ConfirmAnswer::None && result.dismissed) answer = ConfirmAnswer::No;
        });
        return answer;
    }

    void restore_and_focus_main_window() override { frame_->restore_and_focus = true; }
    void show_message_box_again() override { show_box_again_ = true; }
    // Only sets a flag: the running frame is still completed and ended before the loop tests it.
    void close_main_window() override { finished_ = true; }
    // The last request of a frame wins, even when an earlier one asked for a shorter delay.
    void request_repaint(int after_ms) override { repaint_ms_ = after_ms; }
    void request_screenshot() override { frame_->capture = true; }

    void write_png(const std::filesystem::path& path, const RgbaImage& image) override {
        // The exit status stays 0 as documented; the reason goes to standard error.
        const auto written = write_png_file(path, image.width, image.height, image.rgba);
        if (!written) {
            // The underlying cause is preferred; the general error text stands in when there is
            // none.
            const std::string& why = written.cause().empty() ? written.error() : written.cause();
            std::fprintf(stderr, "Pingwick: cannot write the screenshot %s: %s\n", platform::path_text(path).c_str(),
                         why.c_str());
        }
    }

    void exit_process(int code) override {
        // Does not end the process here. The code travels back through run_window_mode, so the
        // state and the host are destroyed in the usual order.
        exit_code_ = code;
        finished_ = true;
    }

    AlertWindowResult show_message_alert(const Alert& alert) override { return alerts_.show_message_alert(alert); }
    AlertWindowResult show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) override {
        return alerts_.show_popup_window(alert, scene, bounds);
    }
    AlertWindowResult show_cartoon_overlay(const Alert& alert, CartoonOverlay& overlay, float width,
                                           float height) override {
        return alerts_.show_cartoon_overlay(alert, overlay, width, height);
    }
    bool apply_colour_key(const Alert& alert) override { return alerts_.apply_colour_key(alert); }
    TextureUploader* textures() override { return alerts_.textures(); }
    bool program_windows_drawn() override { return alerts_.program_windows_drawn(); }

    bool finished() const { return finished_; }
    int exit_code() const { return exit_code_; }
    // A message box waiting to be brought back overrides the requested delay with 0, so the next
    // frame does not wait out the idle time.
    int repaint_ms() const { return show_box_again_ ? 0 : repaint_ms_; }

private:
    WindowHost& host_;
    HostAlertWindows alerts_;
    WindowFrame* frame_ = nullptr;
    int repaint_ms_ = IDLE_REPAINT_MS;
    bool finished_ = false;
    int exit_code_ = 0;
    bool show_box_again_ = false; // restore the message box when it next draws
};

// SDL runs on these without any display; a reminder program nobody can see
// would fire its alerts into the void.
bool is_invisible_video_driver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// A second instance says so on standard error and, where it can open a
// window, in a box of its own; it touches no file and ends with status 0.
int report_already_running(WindowHost& host, bool started) {
    // Printed with an explicit length, so the text need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(ALREADY_RUNNING_TEXT.size()), ALREADY_RUNNING_TEXT.data());
    // The host is already running when the lock turned out to be taken, and not yet when the early
    // check found the other instance. A failed start still gives status 0, as the message is
    // already on standard error.
    if (!started && !host.start()) return 0;
    // Without a visible window nobody could answer the box, and the loop below would go on
    // waiting.
    if (is_invisible_video_driver(host.video_driver())) return 0;
    WindowOptions options = dialog_window_options("Pingwick", 420, 130);
    options.level = WindowLevel::AlwaysOnTop;
    options.dialog = true; // of no window: there is no main window
    const auto pixels = window_icon_pixels();
    options.icon = RgbaImage{ICON_SIZE, ICON_SIZE, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    bool answered = false;
    while (!answered && !host.quit_requested()) {
        host.begin_frame();
        host.window(MESSAGE_BOX_ID, options, [&](WindowFrame& frame) {
            const auto result = dialog_frame(frame.input,
                                             [&] { return confirm_box_contents(ALREADY_RUNNING_TEXT, true, 0); });
            // Either the button or a dismissal ends the loop; a request to quit ends it as well.
            answered = result.value != ConfirmAnswer::None || result.dismissed;
        });
        host.end_frame(IDLE_REPAINT_MS);
    }
    return 0;
}

} // namespace

WindowOptions main_window_options(const StartupOptions& options) {
    WindowOptions window;
    window.title = "Pingwick";
    const WindowSize size = main_window_size(options);
    window.width = size.width;
    window.height = size.height;
    window.resizable = false;
    window.minimise_button = true;
    window.maximise_button = false;
    const auto pixels = window_icon_pixels();
    window.icon = RgbaImage{ICON_SIZE, ICON_SIZE, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    if (options.screenshot_path) {
        window.activate = false;
        window.level = WindowLevel::AlwaysAtBottom;
    }
    return window;
}

std::unique_ptr<AppState> create_app(StartupOptions options) {
    const auto clear = background_colour();
    set_background_colour(clear[0], clear[1], clear[2], clear[3]);
    // The options are taken by value so that their strings can be moved into the state.
    return build_app_state(std::move(options.screenshot_path), std::move(options.screenshot_page), open_audio_player);
}

int run_window_mode(const StartupOptions& options, const std::vector<std::string>& arguments) {
    // The host outlives the state: the state's textures live in its OpenGL context.
    WindowHost host;
    const bool normal = !options.screenshot_path; // screenshot mode takes no lock
    // Before anything can fail for want of a display: a second instance ends
    // with 0 wherever it runs.
    if (normal && another_instance_runs()) return report_already_running(host, false);
    // A copy: on Windows SDL_getenv hands out one buffer that its next call reuses.
    const char* found = SDL_getenv("SDL_VIDEODRIVER");
    const std::string wanted = found != nullptr ? found : "";
    if (!options.screenshot_path && !wanted.empty() && is_invisible_video_driver(wanted)) {
        std::fprintf(stderr, "Pingwick: no display to show the window on (video driver \"%s\")\n", wanted.c_str());
        return 1;
    }
    if (auto started = host.start(); !started) {
        std::fprintf(stderr, "Pingwick: cannot open a window: %s\n", started.error().c_str());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.screenshot_path && driver != nullptr && is_invisible_video_driver(driver)) {
        // Nobody chose this driver: SDL fell back to it when the display did not open.
        std::fprintf(stderr, "Pingwick: %s\n", platform::unopened_display_text().c_str());
        return 1;
    }
    platform::treat_hangup_as_terminate();
    std::optional<platform::InstanceLock> lock;
    if (normal) {
        lock.emplace(take_instance_lock());
        if (lock->state() == platform::InstanceLock::State::HeldByAnother) return report_already_running(host, true);
    }

    host.set_main_window(MAIN_WINDOW_ID);
    std::unique_ptr<AppState> state = create_app(options);
    const WindowOptions main_options = main_window_options(options);
    HostShell shell(host);
    while (!shell.finished()) {
        host.begin_frame();
        std::optional<RgbaImage> capture = host.take_capture();
        bool drawn = false;
        host.window(MAIN_WINDOW_ID, main_options, [&](WindowFrame& frame) {
            drawn = true;
            shell.begin(frame);
            FrameInput input;
            input.pixels_per_point = frame.pixels_per_point;
            input.monitor = {frame.monitor_width, frame.monitor_height};
            input.close_requested = frame.input.close_requested;
            input.quit_requested = host.quit_requested();
            input.arguments = arguments;
            input.now = platform::steady_now();
            input.screenshot = std::move(capture);
            frame_update(*state, shell, input);
        });
        if (!drawn) {
            std::fprintf(stderr, "Pingwick: cannot open the main window: %s\n", SDL_GetError());
            return 1;
        }
        host.end_frame(shell.repaint_ms());
    }
    return shell.exit_code();
}

} // namespace pingwick
