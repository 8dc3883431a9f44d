// A minimised window: its frames go on, nothing is rendered. Minimising
// takes a window manager (openbox on Linux, the system's own on Windows).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "support/window_host_suite.h"
#include "ui/window_host.h"

namespace pingwick {
namespace {

class MinimisedWindowTest : public test::WindowHostSuite {
protected:
    // Frames of one window, 20 ms apart, until `done` holds; false after 20 s.
    static bool run_frames_until(const WindowOptions& options, const std::function<void(WindowFrame&)>& draw,
                                 const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            host_->begin_frame();
            host_->window("minimised", options, draw);
            host_->end_frame(20);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(MinimisedWindowTest, FramesGoOnButNothingIsRenderedUntilTheWindowIsRestored) {
    WindowOptions options;
    options.title = "Minimised";
    options.width = 200;
    options.height = 120;
    int frames = 0;
    const auto count = [&](WindowFrame&) { ++frames; };
    ASSERT_TRUE(run_frames_until(options, count, [&] { return host_->frames_shown("minimised") >= 3; }));

    // Minimised once 20 frames in a row run without one being shown. The
    // request is made again while frames are still shown: a window manager
    // that has not yet taken the new window on drops it.
    std::uint64_t shown = 0;
    int unshown_frames = 0;
    const auto minimise = [&](WindowFrame& frame) {
        ++frames;
        frame.minimise = unshown_frames == 0;
    };
    ASSERT_TRUE(run_frames_until(options, minimise, [&] {
        const std::uint64_t now = host_->frames_shown("minimised");
        unshown_frames = now == shown ? unshown_frames + 1 : 0;
        shown = now;
        return unshown_frames >= 20;
    })) << "the window kept being rendered";
    const int frames_before = frames;
    ASSERT_TRUE(run_frames_until(options, count, [&] { return frames >= frames_before + 30; }));
    EXPECT_EQ(host_->frames_shown("minimised"), shown) << "a minimised window was rendered";

    bool restored = false;
    const auto restore = [&](WindowFrame& frame) {
        frame.restore_and_focus = !restored;
        restored = true;
    };
    EXPECT_TRUE(run_frames_until(options, restore, [&] { return host_->frames_shown("minimised") > shown; }))
        << "a restored window was not rendered again";
}

} // namespace
} // namespace pingwick
