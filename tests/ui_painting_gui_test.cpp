// The alert windows' painting helpers, painted into a real window and read
// back pixel by pixel.
#include <gtest/gtest.h>

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/fonts.h"
#include "ui/painting.h"
#include "ui/shape_geometry.h"
#include "ui/theme.h"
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

// The shape of the ink in a cell: its pieces (8-connected) and the holes
// they close (4-connected ground not reaching the cell's edge). A dropped
// stroke shows as a piece more ("n" falling into two stems) or a hole less
// ("o" opened).
struct Topology {
    int pieces = 0;
    int holes = 0;
    bool operator==(const Topology&) const = default;
};

Topology topology_of(const RgbaImage& image, int x0, int y0, int x1, int y1, bool (*ink)(const Pixel&)) {
    const int w = x1 - x0;
    const int h = y1 - y0;
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    auto at = [&](int x, int y) { return static_cast<std::size_t>((y - y0) * w + (x - x0)); };
    auto flood = [&](int sx, int sy, bool want_ink, bool eight) {
        bool edge = false;
        std::vector<std::pair<int, int>> todo{{sx, sy}};
        seen[at(sx, sy)] = 1;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1) edge = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || seen[at(nx, ny)] != 0) continue;
                    if (ink(pixel_at(image, nx, ny)) != want_ink) continue;
                    seen[at(nx, ny)] = 1;
                    todo.emplace_back(nx, ny);
                }
            }
        }
        return edge;
    };
    Topology t;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[at(x, y)] != 0) continue;
            const bool is_ink = ink(pixel_at(image, x, y));
            const bool edge = flood(x, y, is_ink, is_ink);
            if (is_ink) ++t.pieces;
            else if (!edge) ++t.holes;
        }
    }
    return t;
}

bool is_black_ink(const Pixel& p) { return !is_magenta(p) && is_dark(p); }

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

// Text on colour-keyed windows has no grey to draw a thin stroke with: each
// glyph of the labels drawn there (the buttons at 11.5 points, the messages
// and captions at 13) must keep the shape it has large and smooth.
TEST_F(PaintingTest, HardEdgedGlyphsKeepEveryStrokeAtEverySizeOfTheKeyedWindows) {
    struct Case {
        std::string glyphs;
        float size;
    };
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?&";
    const std::vector<Case> cases{{"SnoozeOK", theme::BODY_TEXT_SIZE}, {letters, CAPTION_TEXT_SIZE}};
    constexpr int CELL = 40;    // points per glyph: glyphs never touch
    constexpr int PER_ROW = 12; // glyphs per row of cells
    constexpr float REFERENCE_SIZE = 30;
    auto cell_origin = [](std::size_t i) {
        return ImVec2(static_cast<float>(10 + CELL * static_cast<int>(i % PER_ROW)),
                      static_cast<float>(10 + CELL * static_cast<int>(i / PER_ROW)));
    };
    auto draw_cells = [&](const std::string& glyphs, float size, bool keyed) {
        WindowOptions o;
        o.colour_key = keyed;
        o.title = "Glyphs";
        o.width = 20 + CELL * PER_ROW;
        o.height = 20 + CELL * 7;
        o.x = 100;
        o.y = 100;
        for (int i = 0; i < 2; ++i) {
            host_->begin_frame();
            host_->window(keyed ? "glyphs-keyed" : "glyphs-smooth", o, [&](WindowFrame& f) {
                ImDrawList& painter = *ImGui::GetForegroundDrawList();
                painter.AddRectFilled(ImVec2(0, 0), ImVec2(o.width, o.height),
                                      keyed ? IM_COL32(255, 0, 255, 255) : IM_COL32_WHITE);
                ImFont* font = font_for(FontFamily::Proportional, size);
                for (std::size_t g = 0; g < glyphs.size(); ++g) {
                    painter.AddText(font, size, cell_origin(g), IM_COL32_BLACK, &glyphs[g], &glyphs[g] + 1);
                }
                f.capture = i == 1;
            });
            host_->end_frame(0);
        }
        return host_->take_capture();
    };
    for (const Case& c : cases) {
        const auto reference = draw_cells(c.glyphs, REFERENCE_SIZE, false);
        const auto keyed = draw_cells(c.glyphs, c.size, true);
        ASSERT_TRUE(reference && keyed);
        for (std::size_t g = 0; g < c.glyphs.size(); ++g) {
            const ImVec2 o = cell_origin(g);
            const int x0 = static_cast<int>(o.x) - 4;
            const int y0 = static_cast<int>(o.y) - 4;
            const Topology want = topology_of(*reference, x0, y0, x0 + CELL, y0 + CELL, is_dark);
            const Topology got = topology_of(*keyed, x0, y0, x0 + CELL, y0 + CELL, is_black_ink);
            EXPECT_EQ(got.pieces, want.pieces) << "'" << c.glyphs[g] << "' at " << c.size << " points";
            EXPECT_EQ(got.holes, want.holes) << "'" << c.glyphs[g] << "' at " << c.size << " points";
        }
    }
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
