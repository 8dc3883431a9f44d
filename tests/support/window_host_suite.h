// Window tests: one started window host shared by a whole test suite, and
// reading back the pixels of a captured window.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "ui/window_host.h"

namespace pingwick::test {

struct Pixel {
    int r, g, b;
};

inline Pixel pixel_at(const RgbaImage& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

// Opening the video and baking the fonts once per suite, not per test.
class WindowHostSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = new WindowHost();
        const Status started = host_->start();
        ASSERT_TRUE(started) << started.error();
    }
    static void TearDownTestSuite() {
        delete host_;
        host_ = nullptr;
    }

    static inline WindowHost* host_ = nullptr;
};

} // namespace pingwick::test
