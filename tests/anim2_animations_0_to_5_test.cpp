// Timelines 0 to 5, each as a table of (parameters, time) -> frame.
#include <gtest/gtest.h>

#include <vector>

#include "anim2/animation_frame.h"
#include "support/anim2_cases.h"

namespace pingwick {
namespace {

using draw::Colour;
using draw::Line;
using draw::Point;
using test::FrameCase;
using test::FULL_HD;
using test::sprite;
using test::sprite_part;
using test::text;
using test::with_speed;

// A frame lasts 30 ms whatever the speed; speed changes the step alone. x is frame * step - (200 +
// step), so the plane starts one step further out than its own width: 4109 ms is frame 136, at 136
// * 14 - 214 = 1690. From the stopping frame on, both the place and the propeller are frozen.
TEST(Animation0Plane, FliesInFromTheLeftAndStopsWithTheMessage) {
    // step 14 at speed 1; the plane stops at frame floor(1920 / 14) = 137.
    const test::SizeTable sizes{{113, {200, 80}}};
    // Draws are compared in painting order: the plane, its propeller 154 points to the right, then
    // the text box measured from the plane's corner. The propeller picture is 1670 + frame mod 3,
    // so frame 136 has 1671 and frame 137 has 1672.
    const auto plane = [](float x, float y, std::uint16_t propeller) {
        return std::vector<DrawCommand>{sprite(113, 213, x, y),
                                        draw::Sprite{std::nullopt, std::nullopt, x + 154, y, propeller},
                                        text({x + 9, y + 5, x + 226, y + 88})};
    };
    // y is 20 + seed mod 540, so this seed gives 20 + 460 = 480.
    AnimParams seeded = FULL_HD;
    seeded.seed = 1000; // 1000 mod 540 = 460
    // The message goes 20 points right of the plane and 4 below its 80 high bitmap: (1704 + 20, 20
    // + 80 + 4).
    const std::vector<FrameCase> cases{
        {"starts fully off-screen", FULL_HD, 0, plane(-214, 20, 1670)},
        {"frame 3", FULL_HD, 100, plane(-172, 20, 1670)},
        {"frame 4 turns the propeller", FULL_HD, 130, plane(-158, 20, 1671)},
        {"last moving frame", FULL_HD, 4109, plane(1690, 20, 1671)},
        {"stops at frame 137", FULL_HD, 4110, plane(1704, 20, 1672), true, Point{1724, 104}},
        {"stays put", FULL_HD, 60000, plane(1704, 20, 1672), true, Point{1724, 104}},
        {"the seed sets the height", seeded, 0, plane(-214, 480, 1670)},
        // Fast: step clamped to 32, stop at frame 60.
        {"fast", with_speed(FULL_HD, 10), 1800, plane(1920 - 232, 20, 1670), true, Point{1708, 104}},
        // Slow: step raised to 2, stop at frame 960.
        {"slow", with_speed(FULL_HD, 0.1f), 3000, plane(200 - 202, 20, 1671)},
    };
    test::check_cases(0, sizes, cases, {{0, CueSource::Resource, "PLANE"}});
}

TEST(Animation0Plane, WithoutItsBitmapTheTextStillTravels) {
    // With no size for bitmap 113, width and height count as 0: the start is -14 and frame 137
    // lands at 1904. The text box still begins 9 points further right, and the message is at y =
    // 20 + 0 + 4.
    const AnimationFrame frame = test::frame_at(0, 4110, FULL_HD, {});
    ASSERT_EQ(frame.draws.size(), 3u);
    EXPECT_EQ(frame.draws[2], (DrawCommand{text({1913, 25, 2130, 108})})); // x = 1918 - 14
    EXPECT_EQ(frame.message_pos, (Point{1924, 24}));
}

// The cut runs down the left edge, along the bottom, up the right edge and back along the top, 2 *
// (238 + 210) = 896 points in all. At 750 ms it has done 448, which is exactly the first two
// edges. At 1500 ms the outline is closed but the piece is not yet cut out; that needs a time
// strictly later.
TEST(Animation1Saw, CutsThePieceWhichFallsOffTheScreen) {
    // The piece is (855, 421)-(1065, 659); the cut takes 1500 ms at speed 1.
    const std::vector<DrawCommand> hole{
        draw::FillRect{std::nullopt, {855, 421, 1065, 659}, Colour{64, 64, 64, 255}},
        sprite(112, 212, 885, 517),
        draw::Text{std::nullopt, {855, 421, 1065, 529}, Colour{0, 255, 255, 255}},
    };
    // The edges are listed in the order in which the cut draws them, so a partial outline is the
    // beginning of this list, with its last line shortened.
    const auto outline = [](float d) {
        return std::vector<DrawCommand>{
            Line{{855, 421 + d}, {855, 659 + d}, 5},
            Line{{855, 659 + d}, {1065, 659 + d}, 5},
            Line{{1065, 659 + d}, {1065, 421 + d}, 5},
            Line{{1065, 421 + d}, {855, 421 + d}, 5},
        };
    };
    // The hole has to come first in the list: the piece and its outline are painted over it, and
    // its picture and text come into view only as the piece falls away.
    const auto join = [](std::vector<DrawCommand> a, const std::vector<DrawCommand>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The source stays SNAPSHOT_AREA while the target moves down by d, so the piece keeps the same
    // picture during its fall.
    const auto piece = [](float d) {
        return DrawCommand{draw::Snapshot{SNAPSHOT_AREA, {855, 421 + d, 1065, 659 + d}}};
    };
    // The fall counts 30 ms frames from the end of the cut: 1800 is 300 ms later, 10 frames, so d
    // = 60. At 4799 it is frame 109 and the piece's top is 421 + 654 = 1075, still on the screen;
    // frame 110 gives 1081, past 1080, so the piece is dropped while the outline stays in the
    // list.
    const std::vector<FrameCase> cases{
        {"no cut yet", FULL_HD, 0, {piece(0)}},
        // 119 of 896 points: half the left edge.
        {"an eighth of the way", FULL_HD, 199.21875f, {piece(0), Line{{855, 421}, {855, 540}, 5}}},
        {"half: the left and bottom edges",
         FULL_HD,
         750,
         {piece(0), Line{{855, 421}, {855, 659}, 5}, Line{{855, 659}, {1065, 659}, 5}}},
        {"whole outline, not yet cut out", FULL_HD, 1500, join({piece(0)}, outline(0))},
        {"cut out", FULL_HD, 1501, join(join(hole, {piece(0)}), outline(0))},
        {"falls 6 points a frame", FULL_HD, 1800, join(join(hole, {piece(60)}), outline(60))},
        {"last frame on screen", FULL_HD, 4799, join(join(hole, {piece(654)}), outline(654))},
        {"gone: the controls come", FULL_HD, 4800, join(hole, outline(660)), true, Point{925, 633}},
        // At speed 2 the cut takes 750 ms and the piece falls 12 points a frame.
        {"fast", with_speed(FULL_HD, 2), 1050, join(join(hole, {piece(120)}), outline(120))},
    };
    test::check_cases(1, {}, cases, {{0, CueSource::Resource, "SAWSOUND"}});
}

// The reveal step is 100 / 16 + 1 = 7.25, so the first frame shows the rows from 92.75 down. The
// reveal ends at 14 * 45 = 630, and each pose after it lasts 90 ms until pose 7 stays: pose 5
// begins at 630 + 5 * 90 = 1080.
TEST(Animation2RiseAndPanel, FigureRisesThenThePanelSlidesDown) {
    // x = 837, y = 1032 - 283 = 749; bitmap 150 x 100: 14 reveal frames of 45 ms.
    const test::SizeTable sizes{{1460, {150, 100}}};
    // The panel is 224 high and its lower edge is c points below 749, where the clip begins. The
    // rows above 749 are hidden, so the panel seems to slide out downwards. Even at the last c,
    // 215, its top 9 rows are still clipped.
    const auto panel = [](float c) {
        const draw::Rect clip{857, 749, 1046, 749 + c};
        const draw::Rect rect{857, 749 + c - 224, 1046, 749 + c};
        return std::vector<DrawCommand>{draw::FillRect{clip, rect, draw::WHITE}, draw::StrokeRect{clip, rect, 4},
                                        draw::Text{clip, {867, 749 + c - 214, 1036, 749 + c - 10}, std::nullopt}};
    };
    // The figure goes to the front of the list, so it is painted under the panel.
    const auto with = [](DrawCommand first, std::vector<DrawCommand> rest) {
        rest.insert(rest.begin(), std::move(first));
        return rest;
    };
    // The figure is then placed from the screen's bottom instead, at y = 280 - 283 = -3. Pose 0 is
    // drawn 25 lower, at 22, and its first strip at 22 + 92.75 = 114.75.
    AnimParams short_screen = test::screen(1920, 280); // taskbar_line - 283 < 10
    const std::vector<FrameCase> cases{
        {"lower rows first", FULL_HD, 0, {sprite_part(1460, 1560, 840, 866.75f, {0, 92.75f, 150, 100})}},
        {"last reveal frame", FULL_HD, 629, {sprite_part(1460, 1560, 840, 774, {0, 0, 150, 100})}},
        {"pose 0", FULL_HD, 630, {sprite(1460, 1560, 840, 774)}},
        {"pose 1, no panel yet", FULL_HD, 720, {sprite(1461, 1561, 863, 749)}},
        {"pose 2 opens the panel", FULL_HD, 810, with(sprite(1462, 1562, 862, 774), panel(28))},
        {"pose 5", FULL_HD, 1080, with(sprite(1465, 1565, 838, 826), panel(111))},
        {"pose 7: controls", FULL_HD, 1260, with(sprite(1467, 1567, 837, 887), panel(215)), true, Point{867, 979}},
        {"stays in pose 7", FULL_HD, 99999, with(sprite(1467, 1567, 837, 887), panel(215)), true, Point{867, 979}},
        {"short screen", short_screen, 0, {sprite_part(1460, 1560, 840, 114.75f, {0, 92.75f, 150, 100})}},
        // Speed 2: 8 reveal frames of 22.5 ms, poses every 45 ms.
        {"fast", with_speed(FULL_HD, 2), 180 + 45 * 7, with(sprite(1467, 1567, 837, 887), panel(215)), true,
         Point{867, 979}},
    };
    test::check_cases(2, sizes, cases, {{0, CueSource::File, "quipone.wav"}});
}

// A height of 0 gives 0 reveal frames, so pose 0 is due at time 0. Its place is the same as with
// the 100 high bitmap, since it does not depend on the size.
TEST(Animation2RiseAndPanel, WithoutItsBitmapTheRiseTakesNoTime) {
    const AnimationFrame frame = test::frame_at(2, 0, FULL_HD, {});
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0], (DrawCommand{sprite(1460, 1560, 840, 774)}));
}

// A frame is 15 points and 45 ms, and the walk starts at -w: 585 ms is frame 13, at 13 * 15 - 100
// = 95, with picture 1470 + 13 mod 10. Speed shortens the frame and leaves the step alone, so at
// speed 2 the same place is reached at 69 * 22.5 = 1552.5 ms.
TEST(Animation3Walker, WalksInAndStopsOnTheLastFrameOfItsCycle) {
    // w = 100: the first frame ending in 9 with 15 i > 960 is 69.
    const test::SizeTable sizes{{1470, {100, 150}}};
    // The standing picture is drawn 90 points right of the walk's position and 7 below it: 69 * 15
    // - 100 + 90 = 1025.
    const auto stopped = std::vector<DrawCommand>{sprite(1480, 1580, 1025, 277)};
    const Balloon balloon{{1035, 210}, true};
    const std::vector<FrameCase> cases{
        {"enters at the left edge", FULL_HD, 0, {sprite(1470, 1570, -100, 270)}},
        {"frame 13", FULL_HD, 585, {sprite(1473, 1573, 95, 270)}},
        {"frame 68", FULL_HD, 3104, {sprite(1478, 1578, 920, 270)}},
        {"stops at frame 69", FULL_HD, 3105, stopped, true, std::nullopt, balloon},
        {"stays", FULL_HD, 1e7f, stopped, true, std::nullopt, balloon},
        {"fast", with_speed(FULL_HD, 2), 1552.5f, stopped, true, std::nullopt, balloon},
        {"fast, one frame earlier", with_speed(FULL_HD, 2), 1552, {sprite(1478, 1578, 920, 270)}},
    };
    test::check_cases(3, sizes, cases, {});
}

TEST(Animation3Walker, StoppingFrameOnOtherScreens) {
    struct Case {
        float width;
        float bitmap_width;
        float stop_x; // 15 * i* - w
    };
    // The figure's width cancels out of the test for the middle: it moves the stopping place but
    // not the stopping frame. At 1280 wide, frame 39 gives 585, not past 640, and frame 49 gives
    // 735.
    const std::vector<Case> cases{
        {1920, 0, 1035},      // no bitmap: still stops near the middle, at 69
        {1280, 60, 735 - 60}, // 15 i > 640: 49
        {100, 60, 135 - 60},  // the first candidate, 9
        {0, 0, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const AnimationFrame frame = test::frame_at(3, 1e7f, test::screen(c.width, 1000),
                                                    {{1470, {c.bitmap_width, 10}}});
        ASSERT_EQ(frame.draws.size(), 1u);
        EXPECT_EQ(std::get<draw::Sprite>(frame.draws[0]).x, c.stop_x + 90);
    }
    // No frame in range satisfies a screen this wide: the walker never stops.
    const AnimationFrame endless = test::frame_at(3, 1e6f, test::screen(1e9f, 1000), {});
    // 1e6 ms is frame 22222, short of frame 100001, where the scan in the next test ends a walk
    // without a candidate, so the figure is still on its way. With no bitmap w is 0 and x is
    // simply 15 points a frame.
    EXPECT_FALSE(endless.controls_shown);
    EXPECT_EQ(std::get<draw::Sprite>(endless.draws[0]).x, 15.0f * 22222);
}

TEST(Animation3Walker, StoppingFrameMatchesAScanOfEveryCandidate) {
    // The plain definition: the first frame number ending in 9 past the middle.
    const auto scan = [](float screen_width, float w) -> float {
        for (std::uint32_t i = 9; i < 100000; i += 10) {
            // Both sides keep their - w on purpose of exact agreement: in real numbers it cancels,
            // but with floats the rounding can decide a near tie the other way, and the positions
            // are compared exactly.
            if (15.0f * static_cast<float>(i) - w > screen_width / 2.0f - w) return 15.0f * static_cast<float>(i) - w;
        }
        // Reached when no candidate up to 99999 is past the middle. That one stands at 1499985
        // with w = 0, so screens of 2999970 points and more end here.
        return 15.0f * 100001.0f - w;
    };
    // This xorshift generator starts from a fixed state, so it gives the same numbers on each run.
    // The state must not be 0, because shifts and XORs would keep it at 0.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // These pairs sit around the limits: 2999700 asks for 15 i > 1499850, which only the last
    // candidate, 99999, meets; 3000000 and 1e30 find none; -500 is satisfied by the first, 9.
    std::vector<std::pair<float, float>> cases{{0, 0},       {2999999, 0},   {3000000, 0}, {2999700, 17.5f},
                                               {1e7f, 3e6f}, {1e30f, 1e30f}, {-500, 20}};
    for (int i = 0; i < 300; ++i) {
        // Widths reach a little over 3100000, so the random screens can also fall in the range
        // without a candidate. The divisions by 7 and 3 bring in fractions that floats have to
        // round.
        cases.emplace_back(static_cast<float>(next() % 3100000) + static_cast<float>(next() % 100) / 7.0f,
                           static_cast<float>(next() % 5000) / 3.0f);
    }
    for (const auto& [screen_width, w] : cases) {
        SCOPED_TRACE(testing::Message() << screen_width << " wide, figure " << w);
        const AnimationFrame frame = test::frame_at(3, 1e9f, test::screen(screen_width, 1000), {{1470, {w, 10}}});
        const float expected_x = scan(screen_width, w);
        // 1e9 ms is frame 22222222 at speed 1: past any stopping frame.
        ASSERT_TRUE(frame.controls_shown);
        EXPECT_EQ(std::get<draw::Sprite>(frame.draws[0]).x, expected_x + 90);
    }
}

// A frame is 30 ms and 30 points here, and both figures use pose m mod 6: frame 8 has pose 2 and
// frame 36 is back at pose 0. From frame N on, m stays at N, so pose and place are held.
TEST(Animation4Pair, RunsInSideBySideWhateverTheSpeed) {
    // L = (100 + 45) * 1.5 = 217.5; N = floor((960 + 108.75) / 30) + 1 = 36.
    const test::SizeTable sizes{{1420, {100, 120}}, {1426, {80, 100}}};
    const auto pair = [](float m, std::uint16_t k) {
        return std::vector<DrawCommand>{
            sprite(static_cast<std::uint16_t>(1420 + k), static_cast<std::uint16_t>(1520 + k), 30 * m - 217.5f, 122),
            sprite(static_cast<std::uint16_t>(1426 + k), static_cast<std::uint16_t>(1526 + k), 30 * m - 80, 142)};
    };
    const Balloon balloon{{1040, 0}, true};
    const std::vector<FrameCase> cases{
        {"start", FULL_HD, 0, pair(0, 0)},
        {"frame 8", FULL_HD, 250, pair(8, 2)},
        {"frame 35", FULL_HD, 1079, pair(35, 5)},
        {"arrives at frame 36", FULL_HD, 1080, pair(36, 0), true, std::nullopt, balloon},
        {"stays", FULL_HD, 50000, pair(36, 0), true, std::nullopt, balloon},
        {"speed ignored", with_speed(FULL_HD, 10), 250, pair(8, 2)},
        {"speed ignored at the end", with_speed(FULL_HD, 0.1f), 1080, pair(36, 0), true, std::nullopt, balloon},
        // On a narrow screen the balloon goes left of the pair: N = floor((150 + 108.75) / 30) + 1 = 9.
        {"narrow", test::screen(300, 600), 270, pair(9, 3), true, std::nullopt, Balloon{{0, 0}, false}},
    };
    test::check_cases(4, sizes, cases, {{0, CueSource::File, "quiptwo.wav"}});
}

// The lead is (0 + 45) * 1.5 = 67.5: the fixed 45 keeps the start left of the screen even when the
// width is unknown.
TEST(Animation4Pair, WithoutBitmapsTheLeadIsSixtySevenAndAHalf) {
    const AnimationFrame frame = test::frame_at(4, 0, FULL_HD, {});
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(std::get<draw::Sprite>(frame.draws[0]).x, -67.5f);
}

// In hop k the figure is at -100 + 70 k during phase 0 and 20 points further in the later phases.
// Hop 14 begins at 14 * 420 = 5880 and gives -80 + 980 = 900. Arrival is noticed when phase 2
// begins, 200 ms into the hop, hence 6080; the final pose follows 200 ms later.
TEST(Animation5Hopper, HopsUntilItPassesTheMiddle) {
    // w = 100: each hop is 420 ms and 70 points; it arrives in hop 14 at x = 900, Ta = 6080.
    const test::SizeTable sizes{{1440, {100, 90}}};
    const Balloon balloon{{960, 40}, true};
    // At speed 2 the arrival time halves to 3040. The case then allows the full 200 ms before it
    // expects the final pose.
    const std::vector<FrameCase> cases{
        {"phase 0", FULL_HD, 0, {sprite(1440, 1540, -100, 110)}},
        {"phase 1", FULL_HD, 150, {sprite(1441, 1541, -80, 100)}},
        {"phase 2", FULL_HD, 250, {sprite(1442, 1542, -80, 140)}},
        {"phase 3 lasts 120 ms", FULL_HD, 419, {sprite(1443, 1543, -80, 140)}},
        {"next hop", FULL_HD, 420, {sprite(1440, 1540, -30, 110)}},
        {"just before arriving", FULL_HD, 6079, {sprite(1441, 1541, 900, 100)}},
        {"arrived", FULL_HD, 6080, {sprite(1444, 1544, 900, 140)}},
        {"final pose", FULL_HD, 6280, {sprite(1445, 1545, 900, 140)}, true, std::nullopt, balloon},
        {"stays", FULL_HD, 1e6f, {sprite(1445, 1545, 900, 140)}, true, std::nullopt, balloon},
        {"twice as fast, same distances",
         with_speed(FULL_HD, 2),
         3040 + 200,
         {sprite(1445, 1545, 900, 140)},
         true,
         std::nullopt,
         balloon},
        {"twice as fast, phase 1", with_speed(FULL_HD, 2), 75, {sprite(1441, 1541, -80, 100)}},
    };
    test::check_cases(5, sizes, cases, {});
}

// The start is -w, so 0 here. It ends at 1000 where the 100 wide figure ends at 900: in both runs
// x plus the width is 1000 in hop 14, past 960, and was 930 one hop earlier.
TEST(Animation5Hopper, WithoutItsBitmapItHopsFromZero) {
    const AnimationFrame start = test::frame_at(5, 0, FULL_HD, {});
    EXPECT_EQ(std::get<draw::Sprite>(start.draws[0]).x, 0.0f);
    // Phase 2 positions are 20 + 70 k; it passes 960 in hop 14.
    const AnimationFrame end = test::frame_at(5, 1e6f, FULL_HD, {});
    EXPECT_EQ(std::get<draw::Sprite>(end.draws[0]), sprite(1445, 1545, 1000, 140));
}

// Four phase changes make a hop, so the limit equals 25000 hops of 70 points. 1e9 ms would hold
// about 9.5 million changes; past the limit, more time no longer moves the figure.
TEST(Animation5Hopper, TheWalkIsBounded) {
    // Never arrives on this screen: after 100000 phase changes it shows phase 1's pose.
    const AnimationFrame frame = test::frame_at(5, 1e9f, test::screen(1e9f, 1000), {});
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0], (DrawCommand{sprite(1441, 1541, 25000 * 70.0f, 100)}));
    EXPECT_FALSE(frame.controls_shown);
}

} // namespace
} // namespace pingwick
