// Windows clips a capture to the virtual screen: the part on it is read, the
// rest is black. (X11 refuses such a read, as the portable tests accept.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/screen_capture.h"

namespace pingwick::platform {
namespace {

TEST(ScreenCaptureWin32, AnAreaPartlyOffTheScreenIsReadWhereItOverlapsAndBlackElsewhere) {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("capture corner", 0, 0, 40, 40, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    for (int i = 0; i < 20; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {}
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface != nullptr) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0));
            SDL_UpdateWindowSurface(window);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto capture = capture_screen_area(-10, -10, 30, 30);
    SDL_DestroyWindow(window);
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->width, 30u);
    ASSERT_EQ(capture->height, 30u);
    auto at = [&](int x, int y) {
        return capture->pixels[static_cast<std::size_t>(y) * 30 + static_cast<std::size_t>(x)];
    };
    EXPECT_EQ(at(2, 2), 0xFF000000u);   // off the screen
    EXPECT_EQ(at(15, 2), 0xFF000000u);  // above it
    EXPECT_EQ(at(20, 20), 0xFF0000FFu); // the window: red, green, blue, 255 in memory
}

} // namespace
} // namespace pingwick::platform
