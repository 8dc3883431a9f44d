// The screen capture reads what a window shows, under a real (virtual) display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/screen_capture.h"

namespace pingwick::platform {
namespace {

// A window at (x, y) painted in four coloured quarters.
class PatternWindow {
public:
    PatternWindow(int x, int y, int w, int h) : w_(w), h_(h) {
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("capture pattern", x, y, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    }
    ~PatternWindow() {
        // Video stays up: quitting it unloads drivers whose allocations would show as leaks.
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }
    bool ok() const { return window_ != nullptr; }

    void paint() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        const SDL_Rect quarters[4] = {{0, 0, w_ / 2, h_ / 2},
                                      {w_ / 2, 0, w_ - w_ / 2, h_ / 2},
                                      {0, h_ / 2, w_ / 2, h_ - h_ / 2},
                                      {w_ / 2, h_ / 2, w_ - w_ / 2, h_ - h_ / 2}};
        const Uint8 colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 200, 10}};
        for (int i = 0; i < 4; ++i) {
            SDL_FillRect(surface, &quarters[i],
                         SDL_MapRGB(surface->format, colours[i][0], colours[i][1], colours[i][2]));
        }
        SDL_UpdateWindowSurface(window_);
    }

    // Events pumped and the pattern painted again until the server shows its
    // top-left pixel red, for at most 20 s.
    void settle(int x, int y) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            SDL_Event event;
            while (SDL_PollEvent(&event) == 1) {}
            paint();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto corner = capture_screen_area(x, y, 1, 1);
            if (corner && corner->pixels[0] == 0xFF0000FFu) return;
        }
    }

private:
    SDL_Window* window_ = nullptr;
    int w_, h_;
};

std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | 0xFF000000u;
}

TEST(ScreenCapture, ReadsTheScreenRowsFromTheTopAsRedGreenBlue) {
    PatternWindow window(200, 150, 80, 60);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
    window.settle(200, 150);
    // The area straddles the window: 10 pixels of the desktop left of and above it.
    const auto capture = capture_screen_area(190, 140, 60, 50);
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->width, 60u);
    ASSERT_EQ(capture->height, 50u);
    ASSERT_EQ(capture->pixels.size(), 60u * 50u);
    auto at = [&](int x, int y) {
        return capture->pixels[static_cast<std::size_t>(y) * 60 + static_cast<std::size_t>(x)];
    };
    EXPECT_EQ(at(10, 10), rgba(255, 0, 0));    // window's top-left quarter
    EXPECT_EQ(at(55, 12), rgba(0, 255, 0));    // top-right
    EXPECT_EQ(at(12, 45), rgba(0, 0, 255));    // bottom-left
    EXPECT_EQ(at(55, 45), rgba(250, 200, 10)); // bottom-right
    EXPECT_NE(at(5, 5), rgba(255, 0, 0));      // the desktop outside it
}

TEST(ScreenCapture, RefusedReadFailsWithoutEndingTheProgram) {
    // Beyond the screen: the server refuses the read with an error that Xlib's
    // own handler would end the program for.
    EXPECT_FALSE(capture_screen_area(100000, 100000, 50, 50));
    EXPECT_FALSE(capture_screen_area(-300, -300, 50, 50));
    EXPECT_FALSE(capture_screen_area(0, 0, 0, 10));
    EXPECT_FALSE(capture_screen_area(0, 0, 10, -1));
    EXPECT_FALSE(capture_screen_area(0, 0, 1 << 20, 1 << 20)); // more than any screen holds
    // And the display still serves a good read afterwards.
    EXPECT_TRUE(capture_screen_area(0, 0, 4, 4));
}

} // namespace
} // namespace pingwick::platform
