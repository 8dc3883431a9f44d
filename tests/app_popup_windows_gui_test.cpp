// Pop-up windows and cartoon overlays drawn by the alert pass into real
// windows, read back from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "alerts/builtin_popups.h"
#include "app/alerts/alert_pass.h"
#include "app/alerts/alert_windows.h"
#include "app/alerts/popup_alerts.h"
#include "app/frame_update.h"
#include "media/offline_audio_output.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/screen_capture.h"
#include "support/library_fixture.h"
#include "support/window_host_suite.h"

namespace pingwick {
namespace {

using namespace std::chrono;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::optional<Rgb> screen_pixel(int x, int y) {
    const auto shot = platform::capture_screen_area(x, y, 1, 1);
    if (!shot) return std::nullopt;
    const std::uint32_t p = shot->pixels[0];
    return Rgb{static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p >> 16 & 0xFF)};
}

// The host's windows, with a click of the overlay's OK given when asked for.
class ClickingWindows final : public AlertWindows {
public:
    explicit ClickingWindows(WindowHost& host) : real(host) {}
    AlertWindowResult show_message_alert(const Alert& alert) override { return real.show_message_alert(alert); }
    AlertWindowResult show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) override {
        return real.show_popup_window(alert, scene, bounds);
    }
    AlertWindowResult show_cartoon_overlay(const Alert& alert, CartoonOverlay& overlay, float w, float h) override {
        if (overlay.controls_shown) controls_seen = true;
        AlertWindowResult result = real.show_cartoon_overlay(alert, overlay, w, h);
        if (std::exchange(click_ok, false)) result.slot = {AlertAction::Close, 0};
        return result;
    }
    bool apply_colour_key(const Alert& alert) override { return real.apply_colour_key(alert); }
    TextureUploader* textures() override { return real.textures(); }

    HostAlertWindows real;
    bool click_ok = false; // on the next overlay frame
    bool controls_seen = false;
};

class PopupWindowsTest : public test::WindowHostSuite {
protected:
    PopupWindowsTest() {
        state.settings = default_settings();
        state.settings.sound_enabled = false;
        state.libraries.push_back(builtin_library());
        CartoonLibrary library2;
        library2.name = "Library #2";
        library2.module = parse_ne_module(test::build_library2(test::default_library2()));
        state.libraries.push_back(std::move(library2));
        state.audio.output = std::make_unique<OfflineAudioOutput>();
        state.frame_time = start;
    }

    Alert& open(PopupKind kind, std::int64_t index, std::uint64_t library_index) {
        Alert alert;
        alert.id = state.next_alert_id++;
        alert.popup = PopupEntry{};
        alert.popup->kind = kind;
        alert.popup->index = index;
        alert.popup->library_index = library_index;
        alert.text = "Time for the weekly staff meeting!";
        alert.created = state.frame_time;
        state.alerts.push_back(std::move(alert));
        return state.alerts.back();
    }

    // One frame of the program at the time the test has set, then the
    // program's repaint 30 ms on in that time. The monitor is the one the
    // windows open on.
    void frame(ClickingWindows& windows, milliseconds step = milliseconds(ALERT_REPAINT_MS)) {
        host_->begin_frame();
        host_->window("probe", probe_options(), [&](WindowFrame& f) {
            if (f.monitor_width > 0) state.monitor_size = {f.monitor_width, f.monitor_height};
        });
        show_alerts(state, windows);
        host_->end_frame(0);
        state.frame_time += step;
    }

    // Frames with the clock held until `done` holds: the scene stays as it
    // is while the display catches up. False after 20 seconds.
    template <typename Condition>
    bool held_frames_until(ClickingWindows& windows, Condition done) {
        const auto deadline = steady_clock::now() + seconds(20);
        while (steady_clock::now() < deadline) {
            frame(windows, milliseconds(0));
            if (done()) return true;
        }
        return false;
    }

    static WindowOptions probe_options() {
        WindowOptions o;
        o.title = "probe";
        o.width = 10;
        o.height = 10;
        o.x = 0;
        o.y = 0;
        o.decorated = false;
        return o;
    }

    AppState state;
    const platform::SteadyTime start = platform::SteadyTime(hours(1000));
};

TEST_F(PopupWindowsTest, BuiltInPopUpShowsItsDrawingAndBalloonAndLetsTheDesktopThrough) {
    ClickingWindows windows(*host_);
    frame(windows); // learns the monitor
    const float W = state.monitor_size.width;
    const float base = state.monitor_size.height - 48;
    // Inside the window's bounds, beside the drawing and its balloon.
    const int beside_x = static_cast<int>(W / 2 + 150), beside_y = static_cast<int>(base - 40);
    const std::optional<Rgb> desktop_before = screen_pixel(beside_x, beside_y);
    open(PopupKind::BuiltIn, 5, 0);
    while (state.frame_time - state.alerts[0].created < milliseconds(900)) frame(windows);
    // The owl's body and the balloon's white box.
    const int body_x = static_cast<int>(W / 2 - 110), body_y = static_cast<int>(base - 50);
    const int box_x = static_cast<int>(W / 2 + 170), box_y = static_cast<int>(base - 262);
    held_frames_until(windows, [&] {
        return screen_pixel(body_x, body_y) == Rgb{160, 110, 60} && screen_pixel(box_x, box_y) == Rgb{255, 255, 255};
    });
    EXPECT_EQ(screen_pixel(body_x, body_y), (Rgb{160, 110, 60}));
    EXPECT_EQ(screen_pixel(box_x, box_y), (Rgb{255, 255, 255}));
    // Keyed (shaped on X11): what was there before shows; else the magenta panel.
    const std::optional<Rgb> beside = screen_pixel(beside_x, beside_y);
    if (state.alerts[0].color_key_applied) EXPECT_EQ(beside, desktop_before);
    else EXPECT_EQ(beside, (Rgb{255, 0, 255}));
    EXPECT_TRUE(host_->has_window("alert:popup:1"));
}

TEST_F(PopupWindowsTest, CartoonAnimationPlaysFullScreenAndClosesWhenItsEndingFinishes) {
    state.settings.anim_speed = 250; // a shorter ending
    ClickingWindows windows(*host_);
    open(PopupKind::Cartoon, 7, 1);
    // Twenty seconds of the animation's time at most, however long frames take here.
    const auto played = [&] { return state.frame_time - start; };
    while (!windows.controls_seen && played() < seconds(20)) frame(windows);
    ASSERT_TRUE(windows.controls_seen) << "the message box never came";
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_TRUE(host_->has_window("alert:cartoon:1"));
    // The message box stands over the figure's place, in screen coordinates:
    // a spot left of its OK button.
    const float W = state.monitor_size.width;
    const float H = state.monitor_size.height;
    const float X = std::max(W - 348 < W / 2 - 87 ? W - 504 : W / 2 - 87, 0.0f);
    const auto box = [&] { return screen_pixel(static_cast<int>(X - 90), static_cast<int>(H - 346)); };
    held_frames_until(windows, [&] { return box() == Rgb{192, 192, 192}; });
    EXPECT_EQ(box(), (Rgb{192, 192, 192}));

    const platform::SteadyTime clicked = state.frame_time;
    windows.click_ok = true;
    platform::SteadyTime closed = clicked;
    while (!state.alerts.empty() && played() < seconds(20)) {
        closed = state.frame_time;
        frame(windows);
    }
    EXPECT_TRUE(state.alerts.empty()) << "the animation never finished";
    // OK started the closing sequence (1.9 s of fixed steps at least), not a close.
    EXPECT_GT(closed - clicked, milliseconds(1900));
    frame(windows);
    EXPECT_FALSE(host_->has_window("alert:cartoon:1"));
}

} // namespace
} // namespace pingwick
