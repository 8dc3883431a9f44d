// The alert windows' painting helpers, painted into a real window and read
// back pixel by pixel.
#include <gtest/gtest.h>

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/painting.h"
#include "ui/window_host.h"
#include "support/window_host_suite.h"

namespace pingwick {
namespace {

using test::Pixel;
using test::pixel_at;

bool is_dark(const Pixel& p) { return p.r < 128 && p.g < 128 && p.b < 128; }
bool is_white(const Pixel& p) { return p.r == 255 && p.g == 255 && p.b == 255; }
bool is_magenta(const Pixel& p) { return p.r == 255 && p.g == 0 && p.b == 255; }

// The dark pixels' bounding box within a region.
struct Ink {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

Ink ink_in(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!is_dark(pixel_at(image, x, y))) continue;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x + 1);
            ink.y1 = std::max(ink.y1, y + 1);
        }
    }
    return ink;
}

// Runs of rows holding ink: one per laid-out line of text.
int ink_bands(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    int bands = 0;
    bool inside = false;
    for (int y = y0; y < y1; ++y) {
        bool row = false;
        for (int x = x0; x < x1 && !row; ++x) row = is_dark(pixel_at(image, x, y));
        if (row && !inside) ++bands;
        inside = row;
    }
    return bands;
}

class PaintingTest : public test::WindowHostSuite {
protected:
    // Two frames of one window painting `paint` on its foreground; the second is read back.
    static std::optional<RgbaImage> paint(const std::string& id, bool white_ground,
                                          const std::function<void(ImDrawList&)>& paint, bool colour_key = false) {
        WindowOptions o;
        o.colour_key = colour_key;
        o.title = "Paint";
        o.width = 280;
        o.height = 180;
        o.x = 300;
        o.y = 300;
        std::optional<RgbaImage> shot;
        for (int i = 0; i < 2; ++i) {
            host_->begin_frame();
            host_->window(id, o, [&](WindowFrame& f) {
                ImDrawList& painter = *ImGui::GetForegroundDrawList();
                if (white_ground) painter.AddRectFilled(ImVec2(0, 0), ImVec2(280, 180), IM_COL32_WHITE);
                paint(painter);
                f.capture = i == 1;
            });
            host_->end_frame(0);
        }
        shot = host_->take_capture();
        return shot;
    }
};

TEST_F(PaintingTest, CaptionIsCentredOnItsRectangleWithItsTopTwoPointsBelow) {
    const auto image = paint("caption-centre", true, [](ImDrawList& painter) {
        paint_caption(painter, "WWW", {40, 30, 200, 80}, std::nullopt);
    });
    ASSERT_TRUE(image);
    const Ink ink = ink_in(*image, 0, 0, 280, 180);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 120.0, 2.0); // the rectangle's centre
    // The line box starts at 32; the capitals start a little below it.
    EXPECT_GE(ink.y0, 32);
    EXPECT_LE(ink.y0, 36);
}

// A window keyed on magenta draws its text with hard edges: a caption over
// the magenta ground leaves no blended pink pixel for the key to keep.
TEST_F(PaintingTest, TextInAColourKeyedWindowHasNoBlendedEdge) {
    const auto image = paint(
        "caption-keyed", false,
        [](ImDrawList& painter) {
            painter.AddRectFilled(ImVec2(0, 0), ImVec2(280, 180), IM_COL32(255, 0, 255, 255));
            paint_caption(painter, "Time for the weekly staff meeting!", {20, 30, 260, 120}, std::nullopt);
        },
        true);
    ASSERT_TRUE(image);
    int ink = 0;
    int blended = 0;
    for (int y = 30; y < 120; ++y) {
        for (int x = 20; x < 260; ++x) {
            const Pixel p = pixel_at(*image, x, y);
            if (is_magenta(p)) continue;
            ++ink;
            if (!(p.r == 0 && p.g == 0 && p.b == 0)) ++blended;
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(blended, 0) << "of " << ink << " drawn pixels";
}

TEST_F(PaintingTest, NarrowCaptionStillWrapsAtTenPoints) {
    // "lll" fits 10 points but not 6: wrapped at 10 each word stays whole on
    // a line of its own; at 6 the words would break.
    const auto image = paint("caption-narrow", true, [](ImDrawList& painter) {
        paint_caption(painter, "lll lll", {100, 20, 106, 120}, std::nullopt);
    });
    ASSERT_TRUE(image);
    EXPECT_EQ(ink_bands(*image, 90, 0, 120, 180), 2);
}

TEST_F(PaintingTest, CaptionFillCoversTheRectangleAloneAndTheExtraClipCutsIt) {
    const auto image = paint("caption-clip", true, [](ImDrawList& painter) {
        paint_caption(painter, "", {20, 20, 180, 60}, Rgba{0, 0, 255, 255}, Rect{0, 0, 100, 180});
    });
    ASSERT_TRUE(image);
    const Pixel inside = pixel_at(*image, 60, 40);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_TRUE(is_white(pixel_at(*image, 150, 40))) << "past the extra clip";
    EXPECT_TRUE(is_white(pixel_at(*image, 19, 40))) << "the fill stays in the rectangle, not its grown clip";
    EXPECT_TRUE(is_white(pixel_at(*image, 60, 61)));
}

TEST_F(PaintingTest, SpeechBubbleTailOpensIntoTheBoxAndCastsNoShadow) {
    // Rectangle (10, 10) to (250, 160): the box ends at 134, the tail's base
    // runs from x 38 to 62 at y 132 and its tip is at (22, 158).
    const auto image = paint("bubble-left", false, [](ImDrawList& painter) {
        paint_speech_bubble(painter, {10, 10, 250, 160}, true);
    });
    ASSERT_TRUE(image);
    EXPECT_TRUE(is_white(pixel_at(*image, 50, 133))) << "the tail covers the box's outline";
    EXPECT_TRUE(is_white(pixel_at(*image, 50, 134)));
    EXPECT_TRUE(is_dark(pixel_at(*image, 100, 133))) << "the outline beside the tail";
    EXPECT_TRUE(is_white(pixel_at(*image, 35, 145))) << "inside the tail";
    // Where a shadow of the tail, 4 points down and right, would fall.
    EXPECT_TRUE(is_magenta(pixel_at(*image, 40, 150)));
    const Pixel shadow = pixel_at(*image, 252, 80);
    EXPECT_EQ(shadow.r, 64);
    EXPECT_EQ(shadow.g, 64);
    EXPECT_EQ(shadow.b, 64);
    // Rounded corners of radius 22: the rectangle's very corner stays clear.
    EXPECT_TRUE(is_magenta(pixel_at(*image, 13, 13)));
}

TEST_F(PaintingTest, SpeechBubbleTailToTheRightHangsBelowTheRightEnd) {
    const auto image = paint("bubble-right", false, [](ImDrawList& painter) {
        paint_speech_bubble(painter, {10, 10, 250, 160}, false);
    });
    ASSERT_TRUE(image);
    EXPECT_TRUE(is_white(pixel_at(*image, 210, 134))) << "the base centre at x 210";
    EXPECT_TRUE(is_white(pixel_at(*image, 224, 145))) << "towards the tip at (238, 158)";
    EXPECT_FALSE(is_white(pixel_at(*image, 35, 145))) << "nothing on the left";
}

} // namespace
} // namespace pingwick
