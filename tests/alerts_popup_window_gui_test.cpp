// The pop-up window's body painted into a real window and read back: the
// character's reveal, the balloon only once appeared, and the magenta panel.
#include <gtest/gtest.h>

#include <imgui.h>

#include "alerts/cartoon_overlay.h"
#include "alerts/popup_window.h"
#include "support/window_host_suite.h"
#include "ui/gl_texture.h"

namespace pingwick {
namespace {

using test::Pixel;
using test::pixel_at;

bool is(const Pixel& p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; }

class PopupWindowTest : public test::WindowHostSuite {
protected:
    // Two frames of a 300 x 200 window at (100, 100) running `body`; the second is read back.
    static RgbaImage paint(const std::string& id, const std::function<void()>& body) {
        WindowOptions o;
        o.title = "Popup body";
        o.width = 300;
        o.height = 200;
        o.x = 100;
        o.y = 100;
        o.decorated = false;
        for (int i = 0; i < 2; ++i) {
            host_->begin_frame();
            host_->window(id, o, [&](WindowFrame& f) {
                body();
                f.capture = i == 1;
            });
            host_->end_frame(0);
        }
        auto shot = host_->take_capture();
        EXPECT_TRUE(shot);
        return shot.value_or(RgbaImage{});
    }

    // A 40 x 20 texture: red left half, blue right half.
    static TextureHandle halves() {
        TextureImage image{"halves", 40, 20, std::vector<std::uint32_t>(800)};
        for (std::size_t y = 0; y < 20; ++y) {
            for (std::size_t x = 0; x < 40; ++x) image.pixels[y * 40 + x] = x < 20 ? 0xFF0000FFu : 0xFFFF0000u;
        }
        GlTextureUploader uploader;
        return uploader.upload(image);
    }
};

TEST_F(PopupWindowTest, CharacterComesIntoViewFromTheLeftUndistorted) {
    const TextureHandle texture = halves();
    ASSERT_TRUE(texture);
    for (float progress : {0.5f, 0.0f, 1.0f}) {
        PopupScene scene;
        scene.origin = {1000, 500}; // screen points: the item stands at (20, 30) in the window
        scene.items.push_back(PopupImage{texture, {1020, 530, 1100, 570}, progress});
        const RgbaImage shot = paint("reveal", [&] { popup_window_frame(scene); });
        ASSERT_GT(shot.width, 0);
        // The bitmap's left half fills the rectangle's left half at 0.5.
        EXPECT_EQ(is(pixel_at(shot, 30, 50), 255, 0, 0), progress > 0) << progress;
        EXPECT_EQ(is(pixel_at(shot, 70, 50), 0, 0, 255), progress >= 1) << progress;
        EXPECT_EQ(is(pixel_at(shot, 70, 50), 255, 0, 255), progress < 1) << progress;
        EXPECT_EQ(is(pixel_at(shot, 110, 50), 255, 0, 255), true) << "past the rectangle";
        EXPECT_TRUE(is(pixel_at(shot, 5, 5), 255, 0, 255)) << "the panel is magenta to its edge";
    }
}

TEST_F(PopupWindowTest, BalloonAndButtonsShowOnlyOnceAppeared) {
    for (bool appeared : {false, true}) {
        PopupScene scene;
        scene.origin = {0, 0};
        scene.items.push_back(PopupProcedural{{10, 40, 170, 200}, 2}); // the sticky note
        scene.balloon_rect = {40, 10, 280, 160};
        scene.appeared = appeared;
        scene.text = "Hello";
        const RgbaImage shot = paint("appear", [&] { popup_window_frame(scene); });
        ASSERT_GT(shot.width, 0);
        // Inside the painted balloon's box, clear of the text and the note.
        EXPECT_EQ(is(pixel_at(shot, 260, 40), 255, 255, 255), appeared);
        // OK from (102, 108) to (154, 126): a grey face.
        const Pixel ok = pixel_at(shot, 106, 112);
        EXPECT_EQ(ok.r == ok.g && ok.g == ok.b && ok.r < 250, appeared) << ok.r << " " << ok.g << " " << ok.b;
        // The note's paper is drawn in every frame, without blending at its edge.
        EXPECT_TRUE(is(pixel_at(shot, 90, 150), 255, 240, 110));
    }
}

TEST_F(PopupWindowTest, OverlayStrokeLiesInsideItsRectangleAndItsClip) {
    CartoonOverlay overlay;
    overlay.items.push_back(cartoon::FilledRect{{0, 0, 300, 200}, {255, 255, 255, 255}, std::nullopt});
    overlay.items.push_back(cartoon::StrokedRect{{50, 50, 150, 100}, 4, std::nullopt});
    overlay.items.push_back(cartoon::FilledRect{{200, 20, 280, 180}, {0, 128, 0, 255}, Rect{200, 20, 240, 60}});
    const RgbaImage shot = paint("overlay", [&] { cartoon_overlay_frame(overlay); });
    ASSERT_GT(shot.width, 0);
    EXPECT_TRUE(is(pixel_at(shot, 51, 75), 0, 0, 0));       // the stroke's outer edge
    EXPECT_TRUE(is(pixel_at(shot, 53, 75), 0, 0, 0));       // and its inner one
    EXPECT_TRUE(is(pixel_at(shot, 49, 75), 255, 255, 255)); // nothing outside the rectangle
    EXPECT_TRUE(is(pixel_at(shot, 56, 75), 255, 255, 255));
    EXPECT_TRUE(is(pixel_at(shot, 220, 40), 0, 128, 0));      // the fill inside its clip
    EXPECT_TRUE(is(pixel_at(shot, 260, 100), 255, 255, 255)); // and cut outside it
}

} // namespace
} // namespace pingwick
