// Where pop-up windows stand and what they hold: the bounds table, the
// slide-in of the built-in drawings and the reveal of the characters.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <utility>

#include "alerts/popup_layout.h"

namespace pingwick {
namespace {

// The native number serves here only as a mark by which a test tells which bitmap a layout picked;
// nothing is uploaded.
TextureHandle texture(std::uint32_t w, std::uint32_t h, std::uint64_t native = 1) {
    return std::make_shared<const Texture>(Texture{native, w, h, "t"});
}

PopupEntry entry(PopupKind kind, std::int64_t index = 0) {
    PopupEntry e;
    e.kind = kind;
    e.index = index;
    return e;
}

// A library holding the given bitmaps; records every request.
struct FakeLibrary {
    std::map<std::uint16_t, TextureHandle> bitmaps;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> asked;
    // The request is noted before the search, so misses are recorded too. The returned function
    // captures this, so the FakeLibrary must outlive it.
    PopupTextureLookup lookup() {
        return [this](std::uint16_t id, std::uint16_t mask) -> std::optional<TextureHandle> {
            asked.emplace_back(id, mask);
            const auto found = bitmaps.find(id);
            if (found == bitmaps.end()) return std::nullopt;
            return found->second;
        };
    }
};

TEST(PopupAge, CountsSecondsFromCreationAndNeverGoesBelowZero) {
    const auto created = std::chrono::steady_clock::time_point(std::chrono::hours(1000));
    EXPECT_FLOAT_EQ(alert_age_seconds(created, created + std::chrono::milliseconds(1250)), 1.25f);
    EXPECT_EQ(alert_age_seconds(created, created - std::chrono::seconds(1)), 0.0f);
    // Days open keep a precision finer than a frame.
    const float days = alert_age_seconds(created, created + std::chrono::hours(72) + std::chrono::milliseconds(30));
    // Around 259200 seconds neighbouring floats are 1/64 s apart, about 0.016, so a tolerance of
    // 0.02 allows for the rounding and little more.
    EXPECT_NEAR(days, 72 * 3600.0f + 0.03f, 0.02f);
}

TEST(PopupLayout, BuiltInStandsLeftOfCentreAboveTheTaskbarAndSlidesUp) {
    const PopupWindowLayout at0 = popup_window_layout(entry(PopupKind::BuiltIn, 3), 0, 1.0f, 1280, 720, {});
    // The bounds are the drawing's rectangle united with the balloon grown by 6 on each side: the
    // top is 382 - 6 = 376, the right edge 840 + 6 = 846, while the left and bottom edges are the
    // drawing's own 450 and 662.
    EXPECT_EQ(at0.bounds, (Rect{450, 376, 450 + 396, 376 + 286}));
    ASSERT_EQ(at0.items.size(), 1u);
    const auto& drawing = std::get<PopupProcedural>(at0.items[0]);
    EXPECT_EQ(drawing.rect, (Rect{450, 502, 610, 662}));
    EXPECT_EQ(drawing.number, 3u);
    EXPECT_EQ(at0.balloon_rect, (Rect{600, 382, 840, 532}));
    EXPECT_TRUE(at0.tail_left);
    EXPECT_FALSE(at0.balloon_texture);

    struct Case {
        float t, speed, slide;
        bool appeared;
    };
    // The slide falls evenly from 170 to 0 over 0.5 s divided by the speed: 0.5 s at 0.1 is a
    // tenth of the way, 170 - 17 = 153. At exactly 0.5 s the drawing has arrived but does not yet
    // count as appeared; that takes a moment more.
    const Case cases[] = {{0, 1, 170, false},      {0.25f, 1, 85, false}, {0.5f, 1, 0, false},
                          {0.51f, 1, 0, true},     {3, 1, 0, true},       {0.5f, 0.1f, 153, false},
                          {0.1f, 2.5f, 85, false}, {0.25f, 2.5f, 0, true}};
    for (const Case& c : cases) {
        const PopupWindowLayout l = popup_window_layout(entry(PopupKind::BuiltIn), c.t, c.speed, 1280, 720, {});
        EXPECT_FLOAT_EQ(l.slide, c.slide) << c.t << " s at " << c.speed;
        EXPECT_EQ(l.appeared, c.appeared) << c.t << " s at " << c.speed;
        EXPECT_EQ(l.bounds, at0.bounds); // the window stays; the drawing rises into it
    }
}

// The entry's index, 4 here, is ignored and drawing 0 is used. At age 0 a built-in drawing would
// still be 170 points down and not appeared.
TEST(PopupLayout, SayingAndRandomShowTheAlarmClockStillAndAtOnce) {
    for (PopupKind kind : {PopupKind::Saying, PopupKind::Random}) {
        const PopupWindowLayout l = popup_window_layout(entry(kind, 4), 0, 1.0f, 1280, 720, {});
        ASSERT_EQ(l.items.size(), 1u);
        EXPECT_EQ(std::get<PopupProcedural>(l.items[0]).number, 0u);
        EXPECT_EQ(l.slide, 0.0f);
        EXPECT_TRUE(l.appeared);
    }
}

TEST(PopupLayout, WindowNeverLeavesTheScreenAboveTheTaskbar) {
    // A screen too small for the drawing and its balloon.
    const PopupWindowLayout l = popup_window_layout(entry(PopupKind::BuiltIn), 0, 1.0f, 300, 250, {});
    // With the offsets of the 1280 x 720 case the left edge would lie at 150 - 190 = -40 and the
    // balloon would start above the screen, so left, top and right are all cut to the screen.
    EXPECT_EQ(l.bounds.x0, 0.0f);
    EXPECT_EQ(l.bounds.y0, 0.0f);
    EXPECT_EQ(l.bounds.x1, 300.0f);
    EXPECT_EQ(l.bounds.y1, 192.0f); // the drawing's bottom, above the line at 202
}

TEST(PopupLayout, CharacterStandsCentredOnTheTaskbarLineWithItsBalloon) {
    FakeLibrary library;
    library.bitmaps[1420] = texture(100, 180);
    library.bitmaps[301] = texture(226, 135, 2);
    PopupEntry figure = entry(PopupKind::Character, 40); // balloon 40 above the figure
    figure.bitmap_id = 1420;
    figure.x_offset = 60;
    // The taskbar line is at 720 - 48 = 672. The figure, 100 x 180, is centred at 640 and stands
    // on that line, giving 590 and 492. The balloon starts at 590 + 60 = 650 and 492 - 40 = 452
    // and takes its bitmap's size. An age of 0.35 s is half of the 0.7 s reveal.
    const PopupWindowLayout l = popup_window_layout(figure, 0.35f, 1.0f, 1280, 720, library.lookup());
    ASSERT_EQ(l.items.size(), 1u);
    const auto& image = std::get<PopupImage>(l.items[0]);
    EXPECT_EQ(image.rect, (Rect{590, 492, 690, 672}));
    EXPECT_FLOAT_EQ(image.progress, 0.5f);
    EXPECT_EQ(l.balloon_rect, (Rect{650, 452, 876, 587}));
    ASSERT_TRUE(l.balloon_texture);
    EXPECT_EQ((*l.balloon_texture)->native, 2u);
    EXPECT_TRUE(l.tail_left);
    EXPECT_FALSE(l.appeared);
    EXPECT_EQ(l.slide, 0.0f);
    EXPECT_EQ(l.bounds, (Rect{590, 446, 882, 672}));
    // The second number is the mask's id: the figure's lies 100 above its bitmap, the balloon's
    // directly after it. The figure is requested first.
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> asked{{1420, 1520}, {301, 302}};
    EXPECT_EQ(library.asked, asked);
}

TEST(PopupLayout, CharacterComesIntoViewOverTwentyFramesAtNormalSpeed) {
    struct Case {
        float speed;
        float reveal_ms;
    };
    // The reveal does not simply scale with the speed: a speed of 0.1 only doubles the 700 ms, and
    // a speed of 10 shortens them to a fifth, not a tenth.
    for (const Case& c : {Case{1.0f, 700}, Case{0.1f, 1400}, Case{10.0f, 140}}) {
        EXPECT_FLOAT_EQ(character_progress(c.reveal_ms / 2000.0f, c.speed), 0.5f) << c.speed;
        // One millisecond before the end the figure must still be incomplete, which pins the
        // duration from below; the next check pins it from above.
        EXPECT_LT(character_progress(c.reveal_ms / 1000.0f - 0.001f, c.speed), 1.0f) << c.speed;
        EXPECT_FLOAT_EQ(character_progress(c.reveal_ms / 1000.0f, c.speed), 1.0f) << c.speed;
        EXPECT_FLOAT_EQ(character_progress(60, c.speed), 1.0f) << c.speed;
    }
}

TEST(PopupLayout, NegativeOffsetPutsTheBalloonLeftWithItsOtherBitmap) {
    FakeLibrary library;
    library.bitmaps[303] = texture(226, 135, 3);
    PopupEntry figure = entry(PopupKind::Character, 1000); // lifted far above the screen's top
    figure.bitmap_id = 1400;
    figure.x_offset = -200;
    const PopupWindowLayout l = popup_window_layout(figure, 5, 1.0f, 1280, 720, library.lookup());
    // The figure is missing: no image, placed as 140 x 200.
    EXPECT_TRUE(l.items.empty());
    EXPECT_EQ(l.balloon_rect, (Rect{370, 0, 596, 135}));
    EXPECT_FALSE(l.tail_left);
    ASSERT_TRUE(l.balloon_texture);
    EXPECT_EQ((*l.balloon_texture)->native, 3u);
    EXPECT_EQ(library.asked.back(), (std::pair<std::uint16_t, std::uint16_t>{303, 304}));
    EXPECT_TRUE(l.appeared);
}

TEST(PopupLayout, CharacterOfARemovedLibraryKeepsItsBalloonDrawnInCode) {
    PopupEntry figure = entry(PopupKind::Character);
    figure.bitmap_id = 1420;
    const PopupTextureLookup nothing = [](std::uint16_t, std::uint16_t) { return std::optional<TextureHandle>(); };
    // Both a lookup that finds nothing and a default-constructed one with no function in it must
    // work. The balloon keeps the 226 x 135 size of the library bitmap although there is no
    // texture to measure.
    for (const PopupTextureLookup& lookup : {nothing, PopupTextureLookup{}}) {
        const PopupWindowLayout l = popup_window_layout(figure, 1, 1.0f, 1280, 720, lookup);
        EXPECT_TRUE(l.items.empty());
        EXPECT_FALSE(l.balloon_texture);
        EXPECT_EQ(l.balloon_rect, (Rect{570, 472, 796, 607}));
    }
}

TEST(PopupBounds, UniteTheGrownBalloonWithEveryItem) {
    const std::vector<PopupItem> items{PopupProcedural{{100, 300, 260, 460}, 0},
                                       PopupImage{nullptr, {50, 200, 70, 220}, 1}};
    // The balloon grown by 6 is {194, 94, 306, 156}; the items widen it to 50 on the left and 460
    // at the bottom. In the next check the same union passes every edge and is cut to the 280 x
    // 400 limits.
    EXPECT_EQ(popup_bounds({200, 100, 300, 150}, items, 1000, 700), (Rect{50, 94, 306, 460}));
    EXPECT_EQ(popup_bounds({-20, -30, 300, 150}, items, 280, 400), (Rect{0, 0, 280, 400}));
}

TEST(PopupBalloon, ButtonsStandUnderTheTextOfEitherBalloon) {
    const Rect library{100, 200, 326, 335};
    const float library_h = popup_text_height(library, true);
    // The text starts 12 below the balloon's top and is 62 high here, 82 in the painted balloon;
    // the buttons follow 4 lower, at 12 + 62 + 4 = 78 and 12 + 82 + 4 = 98. A change in text
    // height therefore moves the buttons with it.
    EXPECT_EQ(popup_ok_rect(library, library_h), (Rect{155, 278, 207, 296})); // 78 below the top
    EXPECT_EQ(popup_snooze_rect(library, library_h), (Rect{217, 278, 273, 296}));
    EXPECT_EQ(popup_text_rect(library, library_h), (Rect{124, 212, 302, 274}));
    const Rect painted{0, 0, 240, 150};
    const float painted_h = popup_text_height(painted, false);
    EXPECT_EQ(popup_ok_rect(painted, painted_h), (Rect{62, 98, 114, 116})); // 98 below the top
    EXPECT_EQ(popup_text_rect(painted, painted_h), (Rect{24, 12, 216, 94}));
}

} // namespace
} // namespace pingwick
