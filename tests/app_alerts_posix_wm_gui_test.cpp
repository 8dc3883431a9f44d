// The alert windows as a user meets them, on a display with a window manager
// (focus and key presses need one): the message alert's buttons, the Snooze
// menu in a window of its own with every entry, a snooze firing again on the
// set clock, Enter closing and Escape not. The user's hand is xdotool, which
// drives X11 windows: Linux only.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "alerts/builtin_popups.h"
#include "alerts/message_alert.h"
#include "app/alerts/alert_windows.h"
#include "app/frame_update.h"
#include "app/reminder_storage.h"
#include "model/reminder_file.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"
#include "support/window_host_suite.h"

namespace pingwick {
namespace {

using namespace std::chrono;
using std::chrono::year;

constexpr Date MONDAY{year{2026}, December, day{21}};

// A command's standard output, trailing line feeds removed.
std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The first X window whose name matches the regular expression; empty when none.
std::string x_window(const std::string& name_regex) {
    const std::string ids = output_of("xdotool search --onlyvisible --name '" + name_regex + "' 2>/dev/null");
    return ids.substr(0, ids.find('\n'));
}

int xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()); }

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry geometry_of(const std::string& window) {
    Geometry g;
    std::istringstream lines(output_of("xdotool getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

// The frame shell of the program without its main window: the alerts go to
// real windows, message boxes wait unanswered.
class AlertsOnlyShell final : public FrameShell {
public:
    explicit AlertsOnlyShell(WindowHost& host) : alerts(host) {}
    void draw_main_window(AppState&) override {}
    ConfirmAnswer show_message_box(const MessageBoxRequest&) override { return ConfirmAnswer::None; }
    void restore_and_focus_main_window() override {}
    void close_main_window() override {}
    void request_repaint(int) override {}
    void request_screenshot() override {}
    void write_png(const std::filesystem::path&, const RgbaImage&) override {}
    void exit_process(int) override {}
    AlertWindowResult show_message_alert(const Alert& alert) override { return alerts.show_message_alert(alert); }
    AlertWindowResult show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) override {
        return alerts.show_popup_window(alert, scene, bounds);
    }

    HostAlertWindows alerts;
};

class AlertWindowsTest : public test::WindowHostSuite {
protected:
    AlertWindowsTest() : appdata_guard_("APPDATA"), shell_(*host_) {
        platform::set_env("APPDATA", platform::path_text(folder_.path()));
        set_time({MONDAY, 8, 30, 0});
        state_.today = MONDAY;
        state_.settings = default_settings();
        state_.settings.reminder_file = platform::path_text(folder_.path() / "myevents.evt");
        state_.settings.sound_enabled = false;
        state_.libraries.push_back(builtin_library());
    }
    ~AlertWindowsTest() override {
        state_.alerts.clear();
        frames(2); // the windows go with their alerts
        platform::set_test_clock(nullptr);
    }

    void set_time(LocalDateTime t) {
        clock_.local = t;
        const auto days = sys_days{t.date}.time_since_epoch().count();
        clock_.unix_nanos = (static_cast<std::int64_t>(days) * 86400 + t.hour * 3600 + t.minute * 60) * 1'000'000'000;
        platform::set_test_clock(&clock_);
    }

    // A reminder file holding one enabled reminder that fires at every start.
    void write_startup_reminder(const std::string& name, const std::string& action) {
        Reminder r = default_reminder();
        r.name = name;
        r.action = action;
        r.time_kind = TimeKind::AtStartup;
        r.start_date = MONDAY;
        r.end_date = Date{sys_days{MONDAY} + days{3000}};
        r.disabled = false;
        const Reminder list[] = {r};
        ASSERT_FALSE(save_reminder_list(platform::to_path(state_.settings.reminder_file), list, false).has_value());
        load_reminders(state_);
        ASSERT_EQ(state_.reminders.size(), 1u);
    }

    // One frame at the test's steady time, which then moves on by the
    // program's repaint interval: the alerts move by frames, not by how long
    // a frame takes here.
    void frame() {
        host_->begin_frame();
        FrameInput input;
        input.arguments = arguments_;
        input.now = now_;
        frame_update(state_, shell_, input);
        host_->end_frame(0);
        now_ += milliseconds(ALERT_REPAINT_MS);
    }

    // Frames that give the window manager and xdotool a moment between them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            std::this_thread::sleep_for(milliseconds(10));
        }
    }

    // Runs frames until `done` holds; false after 20 seconds.
    template <typename Condition>
    bool frames_until(Condition done) {
        const auto deadline = steady_clock::now() + seconds(20);
        while (steady_clock::now() < deadline) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    std::string window_titled(const std::string& regex) {
        std::string id;
        frames_until([&] { return !(id = x_window(regex)).empty(); });
        return id;
    }

    RgbaImage capture_alert() {
        shell_.alerts.capture_next = true;
        frame();
        auto image = host_->take_capture();
        EXPECT_TRUE(image.has_value());
        return image ? std::move(*image) : RgbaImage{};
    }

    // Pixels inside a control's rectangle that are not the silver panel.
    static int marked_pixels(const RgbaImage& image, const Rect& r) {
        const float origin = 2; // the frame's margin
        int marked = 0;
        for (int y = static_cast<int>(origin + r.y0); y < static_cast<int>(origin + r.y1); ++y) {
            for (int x = static_cast<int>(origin + r.x0); x < static_cast<int>(origin + r.x1); ++x) {
                if (x >= image.width || y >= image.height) continue;
                const test::Pixel p = test::pixel_at(image, x, y);
                if (p.r != 192 || p.g != 192 || p.b != 192) ++marked;
            }
        }
        return marked;
    }

    test::TempFolder folder_{"alertwindows"};
    test::EnvGuard appdata_guard_;
    platform::TestClock clock_;
    platform::SteadyTime now_{hours(1000)};
    AppState state_;
    AlertsOnlyShell shell_;
    std::vector<std::string> arguments_;
};

TEST_F(AlertWindowsTest, ATestPopUpThatNamesNothingShowsTheMessageWithOkAndPlayAgainOnly) {
    arguments_ = {"--test-pop", "nosuchid"};
    const std::string window = window_titled("^Pingwick - Test  \\(Mon Dec 21 08:30:00 2026\\)$");
    ASSERT_FALSE(window.empty());
    const Geometry g = geometry_of(window);
    EXPECT_EQ(g.width, 300);
    EXPECT_EQ(g.height, 162);
    const RgbaImage image = capture_alert();
    EXPECT_GT(marked_pixels(image, message_text_rect()), 200); // the text
    EXPECT_GT(marked_pixels(image, message_alert_rect(AlertControl::Ok)), 0);
    EXPECT_GT(marked_pixels(image, message_alert_rect(AlertControl::PlayAgain)), 0);
    EXPECT_EQ(marked_pixels(image, message_alert_rect(AlertControl::Snooze)), 0);
    EXPECT_EQ(marked_pixels(image, message_alert_rect(AlertControl::Delete)), 0);
    EXPECT_EQ(marked_pixels(image, message_alert_rect(AlertControl::Edit)), 0);
}

TEST_F(AlertWindowsTest, AStartupReminderFromTheFileShowsEveryButton) {
    write_startup_reminder("Plants", "<message>Water the plants.");
    ASSERT_FALSE(window_titled("^Pingwick - Plants  \\(").empty());
    const RgbaImage image = capture_alert();
    for (const AlertControl control : message_alert_controls(true)) {
        EXPECT_GT(marked_pixels(image, message_alert_rect(control)), 0) << message_alert_label(control);
    }
}

TEST_F(AlertWindowsTest, TheSnoozeMenuShowsAllEntriesAndTwoMinutesBringsTheReminderBackOnTheClock) {
    write_startup_reminder("Plants", "<message>Water the plants.");
    const std::string alert = window_titled("^Pingwick - Plants  \\(");
    ASSERT_FALSE(alert.empty());
    const Rect snooze = message_alert_rect(AlertControl::Snooze);
    xdotool("mousemove --window " + alert + " " + std::to_string(static_cast<int>(2 + snooze.x0 + 20)) + " " +
            std::to_string(static_cast<int>(2 + snooze.y0 + 10)) + " click 1");
    const std::string menu = window_titled("^Snooze$");
    ASSERT_FALSE(menu.empty()) << "no menu window";
    // The window manager places it in its own time.
    Geometry g;
    frames_until([&] {
        g = geometry_of(menu);
        return g.height >= 18 * 11.5 && g.y >= 0 && g.y + g.height <= 1080;
    });
    // Eighteen entries of 11.5 points each, and all of it on the screen.
    EXPECT_GE(g.height, 18 * 11.5);
    EXPECT_GE(g.width, 110);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.y + g.height, 1080);
    if (const char* shot = std::getenv("PINGWICK_ALERT_SHOT")) {
        (void)std::system(("xwd -root -silent -out '" + std::string(shot) + "'").c_str());
    }
    // "2 Minutes" is the second entry.
    xdotool("mousemove --window " + menu + " 30 21 click 1");
    ASSERT_TRUE(frames_until([&] { return state_.alerts.empty(); })) << "the choice did not close the alert";
    EXPECT_EQ(state_.reminders[0].snooze_minutes, 2u);
    EXPECT_TRUE(frames_until([&] { return x_window("^Snooze$").empty(); }));

    set_time({MONDAY, 8, 31, 0});
    frames(3);
    EXPECT_TRUE(state_.alerts.empty());
    set_time({MONDAY, 8, 32, 0});
    EXPECT_FALSE(window_titled("^Pingwick Snoozed Reminder - Plants$").empty());
}

TEST_F(AlertWindowsTest, TheSnoozeMenuClosesOnEscapeOnCancelAndOnAClickElsewhereAndTheAlertStays) {
    write_startup_reminder("Plants", "<message>Water the plants.");
    const std::string alert = window_titled("^Pingwick - Plants  \\(");
    ASSERT_FALSE(alert.empty());
    const Rect snooze = message_alert_rect(AlertControl::Snooze);
    const std::string on_snooze = std::to_string(static_cast<int>(2 + snooze.x0 + 20)) + " " +
                                  std::to_string(static_cast<int>(2 + snooze.y0 + 10));
    auto open_menu = [&] {
        xdotool("mousemove --window " + alert + " " + on_snooze + " click 1");
        return window_titled("^Snooze$");
    };
    auto menu_gone = [&] { return frames_until([&] { return x_window("^Snooze$").empty(); }); };

    std::string menu = open_menu();
    ASSERT_FALSE(menu.empty());
    frames(5);
    xdotool("windowactivate --sync " + menu);
    xdotool("key --clearmodifiers Escape");
    EXPECT_TRUE(menu_gone()) << "Escape";

    menu = open_menu();
    ASSERT_FALSE(menu.empty());
    frames(5);
    xdotool("mousemove --window " + menu + " 30 6 click 1"); // the first "<Cancel>"
    EXPECT_TRUE(menu_gone()) << "<Cancel>";

    ASSERT_FALSE(open_menu().empty());
    frames(5);
    xdotool("mousemove --window " + alert + " 150 40 click 1"); // the message
    EXPECT_TRUE(menu_gone()) << "a click elsewhere";

    frames(5);
    ASSERT_EQ(state_.alerts.size(), 1u);
    EXPECT_EQ(state_.reminders[0].snooze_minutes, 0u);
}

TEST_F(AlertWindowsTest, EnterClosesTheMessageAlertAndEscapeDoesNot) {
    write_startup_reminder("Plants", "<message>Water the plants.");
    const std::string alert = window_titled("^Pingwick - Plants  \\(");
    ASSERT_FALSE(alert.empty());
    xdotool("windowactivate --sync " + alert);
    ASSERT_TRUE(frames_until([&] { return !state_.alerts.empty(); }));
    xdotool("key --clearmodifiers Escape");
    frames(40);
    ASSERT_EQ(state_.alerts.size(), 1u) << "Escape closed the alert";
    xdotool("key --clearmodifiers Return");
    EXPECT_TRUE(frames_until([&] { return state_.alerts.empty(); })) << "Enter did not close the alert";
}

// The owl of a stored reminder: Escape while its Snooze menu is open closes
// the menu only (the alert is not dismissed unanswered); then Escape closes it.
TEST_F(AlertWindowsTest, EscapeWithThePopUpsSnoozeMenuOpenClosesTheMenuOnly) {
    write_startup_reminder("Owl", "<owl>Lunch time!");
    const std::string popup = window_titled("^Pingwick pop-up [0-9]+$");
    ASSERT_FALSE(popup.empty());
    frames(70);                                                  // slid in and appeared: the balloon with OK and Snooze
    xdotool("mousemove --window " + popup + " 301 113 click 1"); // "Snooze"
    const std::string menu = window_titled("^Snooze$");
    ASSERT_FALSE(menu.empty()) << "no menu window";
    frames(5);
    xdotool("windowactivate --sync " + popup);
    frames(5);
    ASSERT_FALSE(x_window("^Snooze$").empty()) << "the menu closed when its pop-up took the focus";
    xdotool("key --clearmodifiers Escape");
    EXPECT_TRUE(frames_until([&] { return x_window("^Snooze$").empty(); })) << "Escape left the menu open";
    frames(20);
    ASSERT_EQ(state_.alerts.size(), 1u) << "the Escape that closed the menu closed the pop-up too";
    xdotool("key --clearmodifiers Escape");
    EXPECT_TRUE(frames_until([&] { return state_.alerts.empty(); })) << "Escape did not close the pop-up";
    EXPECT_EQ(state_.reminders[0].snooze_minutes, 0u);
}

} // namespace
} // namespace pingwick
