// The whole windowed program under a real (virtual) display: screenshot mode,
// a normal start in an empty application-data folder, and the refusal to run
// without a display.
#include "app/app_window.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"
#include "ui/window_host.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// Pixels lie row by row from the top left, four bytes each with no padding, so `rgba` holds width
// * height * 4 bytes.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::array<std::uint8_t, 4> at(int x, int y) const {
        // With a width of 380, at(12, 12) starts at byte (12 * 380 + 12) * 4 = 18288. Nothing
        // checks the range, so x must stay below `width` and y below `height`.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// An unreadable file and one that stb cannot decode both give nullopt, so callers check for a
// value before they touch pixels.
std::optional<Pixels> read_png(const fs::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file stores. `channels` receives the file's
    // own count, which must not be used to size the buffer.
    stbi_uc* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (data == nullptr) return std::nullopt;
    // The pixels are copied out here because stb owns `data` until it is freed just below.
    Pixels p{w, h,
             std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    stbi_image_free(data);
    return p;
}

class AppWindowTest : public ::testing::Test {
protected:
    // The guards are constructed before the body changes any variable. SDL_VIDEODRIVER is guarded
    // but left alone here, since only the test without a display sets it.
    AppWindowTest() : appdata_guard_("APPDATA"), audio_guard_("SDL_AUDIODRIVER"), video_guard_("SDL_VIDEODRIVER") {
        platform::set_env("APPDATA", platform::path_text(folder_.path() / "appdata"));
        platform::set_env("SDL_AUDIODRIVER", std::string("dummy"));
    }

    // The fixture only names this folder, so a test can tell from its existence whether the
    // program wrote there.
    fs::path appdata() const { return folder_.path() / "appdata"; }

    // Declared first, so the path is ready when the constructor body uses it, and the folder
    // outlives the guards.
    test::TempFolder folder_{"appwindow"};
    test::EnvGuard appdata_guard_;
    test::EnvGuard audio_guard_;
    test::EnvGuard video_guard_;
};

TEST_F(AppWindowTest, ScreenshotShowsTheMainWindowAndExitsWithZero) {
    // The test does not create "new folder", so the run itself has to make it before the picture
    // can be read back.
    const fs::path shot = folder_.path() / "new folder" / "main.png";
    const std::vector<std::string> args{"--screenshot", platform::path_text(shot)};
    StartupOptions options{platform::path_text(shot), std::nullopt};
    ASSERT_EQ(run_window_mode(options, args), 0);

    const auto png = read_png(shot);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 380);
    // The window asks for a height of 167.2, which comes out as 167 whole pixels.
    EXPECT_EQ(png->height, 167);
    using Px = std::array<std::uint8_t, 4>;
    EXPECT_EQ(png->at(1, 1), (Px{192, 192, 192, 255})); // the silver frame
    // The last pixel of a 380 by 167 picture, so the frame must reach the far corner.
    EXPECT_EQ(png->at(379, 166), (Px{192, 192, 192, 255}));
    EXPECT_EQ(png->at(12, 12), (Px{255, 255, 160, 255})); // the yellow clock panel
    EXPECT_EQ(png->at(240, 120), (Px{255, 255, 160, 255}));
    EXPECT_EQ(png->at(5, 40), (Px{128, 128, 128, 255})); // the panel's outline, one sharp line
    // The face is white past the hands, between two ticks.
    EXPECT_EQ(png->at(75, 29), (Px{255, 255, 255, 255}));
    // Starting at 3 in steps of 4 visits each alpha byte. ASSERT stops at the first bad one
    // instead of reporting up to 63460 pixels.
    for (std::size_t i = 3; i < png->rgba.size(); i += 4) ASSERT_EQ(png->rgba[i], 255);

    // Screenshot mode reads and writes nothing of the user's.
    EXPECT_FALSE(fs::exists(appdata()));
}

TEST_F(AppWindowTest, UnknownPageShowsTheMainWindow) {
    const fs::path shot = folder_.path() / "page.png";
    StartupOptions options{platform::path_text(shot), std::string("Edit")};
    ASSERT_EQ(run_window_mode(options, {}), 0);
    const auto png = read_png(shot);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 380);
    EXPECT_EQ(png->height, 167);
}

TEST_F(AppWindowTest, RefusesToRunWithoutADisplay) {
    // SDL's dummy driver starts without a screen, so the program has to recognise it and refuse.
    platform::set_env("SDL_VIDEODRIVER", std::string("dummy"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_window_mode(StartupOptions{}, {}), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(appdata() / "Pingwick" / "myevents.evt"));
}

// A first start writes the samples and the settings, keeps running, and on
// the system's quit saves and ends with 0.
TEST_F(AppWindowTest, NormalStartKeepsRunningUntilTheSystemQuits) {
    std::atomic<bool> ended{false};
    const auto started = std::chrono::steady_clock::now();
    // run_window_mode blocks this thread until the program ends, so the quit has to come from a
    // second one.
    std::thread quitter([&] {
        while (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(1500)) continue;
            // Before SDL's event subsystem is up there is no queue to take the quit, so the loop
            // tries again 100 ms later.
            if (SDL_WasInit(SDL_INIT_EVENTS) == 0) continue;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            // The loop goes on pushing a quit about every 100 ms until `ended` is set, so the run
            // does not depend on a single event getting through.
            SDL_PushEvent(&quit);
        }
    });
    const int code = run_window_mode(StartupOptions{}, {});
    // Must be set before the join, or the quitter would loop forever and the join would never
    // return.
    ended = true;
    quitter.join();
    EXPECT_EQ(code, 0);
    // The first quit is pushed no sooner than 1500 ms in, so a shorter time means the program
    // stopped by itself.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));

    const auto events = platform::read_file(appdata() / "Pingwick" / "myevents.evt");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->size(), 5u * 258u);
    const Settings settings = load_settings(appdata() / "Pingwick" / "settings.json");
    EXPECT_EQ(settings.last_started, format_local_time("%Y-%m-%d", platform::local_now()));
}

TEST(MainWindowOptions, ScreenshotModeStaysBehindAndTakesNoFocus) {
    const WindowOptions normal = main_window_options(StartupOptions{});
    EXPECT_EQ(normal.title, "Pingwick");
    EXPECT_FLOAT_EQ(normal.width, 380.0f);
    EXPECT_FLOAT_EQ(normal.height, 167.2f);
    EXPECT_FALSE(normal.resizable);
    EXPECT_FALSE(normal.maximise_button);
    EXPECT_TRUE(normal.minimise_button);
    EXPECT_TRUE(normal.activate);
    EXPECT_EQ(normal.level, WindowLevel::Normal);
    ASSERT_TRUE(normal.icon.has_value());
    EXPECT_EQ(normal.icon->rgba.size(), 32u * 32u * 4u);

    // Setting the screenshot path is the only difference from the options above, so it alone turns
    // activation off and lowers the window level.
    const WindowOptions shot = main_window_options(StartupOptions{"x.png", std::nullopt});
    EXPECT_FALSE(shot.activate);
    EXPECT_EQ(shot.level, WindowLevel::AlwaysAtBottom);
}

} // namespace
} // namespace pingwick
