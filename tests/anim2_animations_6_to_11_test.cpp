// Timelines 6 to 11, each as a table of (parameters, time) -> frame, and
// animation 7's ending as its own table.
#include <gtest/gtest.h>

#include <vector>

#include "anim2/animation_frame.h"
#include "support/anim2_cases.h"

namespace pingwick {
namespace {

using draw::ClassicBox;
using draw::Line;
using draw::Point;
using draw::Rect;
using test::FrameCase;
using test::FULL_HD;
using test::sprite;
using test::sprite_part;
using test::text;
using test::with_speed;

// After the reveal the whole figure is held for 150 ms, then a new pose comes every 80 ms: pose 6
// starts at 1200 + 150 + 6 * 80 = 1830. The picture number follows the pose, but the mask does
// not: a mask of 1550 + pose would be wrong from pose 2 on.
TEST(Animation6SlideIn, SlidesInFromTheEdgeThenGestures) {
    // 120 x 200: 15 reveal frames of 80 ms (step 8.5), so the reveal ends at 1200.
    const test::SizeTable sizes{{1450, {120, 200}}};
    // 80 is the figure's right edge, 120, less 40, and 140 is its top less 100. On the 200 wide
    // screen the balloon does not fit there, and the place on the left, 0 + 40 - 226, is raised to
    // 0.
    const Balloon balloon{{80, 140}, true};
    // The first strip is the bitmap's last 8.5 columns, 111.5 to 120, drawn at x = 0, so the
    // figure seems to come out of the screen's left edge.
    const std::vector<FrameCase> cases{
        {"right-hand part first", FULL_HD, 0, {sprite_part(1450, 1550, 0, 240, {111.5f, 0, 120, 200})}},
        {"last reveal frame", FULL_HD, 1199, {sprite_part(1450, 1550, 0, 240, {0, 0, 120, 200})}},
        {"whole", FULL_HD, 1200, {sprite(1450, 1550, 0, 240)}},
        {"still whole", FULL_HD, 1349, {sprite(1450, 1550, 0, 240)}},
        {"pose 0 keeps its mask", FULL_HD, 1350, {sprite(1450, 1550, 0, 240)}},
        {"later poses share mask 1551", FULL_HD, 1430, {sprite(1451, 1551, 0, 240)}},
        {"pose 6: balloon", FULL_HD, 1830, {sprite(1456, 1551, 0, 240)}, true, std::nullopt, balloon},
        {"stays", FULL_HD, 1e8f, {sprite(1456, 1551, 0, 240)}, true, std::nullopt, balloon},
        {"narrow: balloon on the left",
         test::screen(200, 600),
         1830,
         {sprite(1456, 1551, 0, 240)},
         true,
         std::nullopt,
         Balloon{{0, 140}, false}},
        // Speed 2 only shortens the reveal: 8 frames (step 16), frames still 80 ms.
        {"fast reveal", with_speed(FULL_HD, 2), 640, {sprite(1450, 1550, 0, 240)}},
        {"fast, pose 6",
         with_speed(FULL_HD, 2),
         640 + 150 + 480,
         {sprite(1456, 1551, 0, 240)},
         true,
         std::nullopt,
         balloon},
    };
    test::check_cases(6, sizes, cases, {{0, CueSource::File, "quipthree.wav"}});
}

// The figure is centred, 960 - 87 = 873, and the box is placed from it: 110 points to its left,
// with the top 462 above the screen's bottom.
TEST(Animation7FallingBox, RisesWithItsMessageBox) {
    // X = 873 and the box is (763, 618, 1026, 744); 16 reveal frames of 30 ms (step 16.75).
    const test::SizeTable sizes{{1711, {174, 252}}, {1712, {174, 252}}};
    const ClassicBox box{{763, 618, 1026, 744}, true};
    // The source is the top r rows, drawn so that they end at the screen's bottom: the picture
    // itself moves up. Animations 2, 8 and 10 differ: their picture stands still and is uncovered
    // from its lowest rows upwards.
    const auto figure = [](float r) {
        return draw::Sprite{Rect{0, 0, 174, r}, std::uint16_t{1712}, 873, 1080 - r, 1711};
    };
    // The rise ends at 16 * 30 = 480, and the box and the controls come in that same frame. Speed
    // 10 gives a step of 252 / 4 + 1 = 64, so the rise ends at 4 * 30 = 120.
    const std::vector<FrameCase> cases{
        {"top rows first", FULL_HD, 0, {figure(16.75f)}},
        {"last reveal frame", FULL_HD, 479, {figure(252)}},
        {"box and controls", FULL_HD, 480, {figure(252), box}, true},
        {"stays", FULL_HD, 1e6f, {figure(252), box}, true},
        {"fast", with_speed(FULL_HD, 10), 120, {figure(252), box}, true}, // 4 frames of 64
    };
    test::check_cases(7, sizes, cases, {{0, CueSource::File, "quipseven.wav"}});
}

// The switch lies at 522: there 174 is not less than 174, so the figure stays centred. At 521, 173
// is less than 173.5 and x jumps to 521 - 504 = 17. At 400 the result is -104 and becomes 0.
TEST(Animation7FallingBox, PlacementAndMask) {
    struct Case {
        float width;
        float x;
    };
    // X = W / 2 - 87 unless W - 348 < W / 2 - 87, then W - 504; never below 0.
    const std::vector<Case> cases{{1920, 873}, {1280, 553}, {522, 174}, {521, 17}, {510, 6}, {400, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const AnimationFrame frame = test::frame_at(7, 1000, test::screen(c.width, 1000), {});
        ASSERT_EQ(frame.draws.size(), 2u);
        EXPECT_EQ(std::get<draw::Sprite>(frame.draws[0]).x, c.x);
        // The box follows the figure sideways, even past the screen's left edge: with x = 0 it
        // starts at -110.
        EXPECT_EQ(std::get<ClassicBox>(frame.draws[1]).rect, (Rect{c.x - 110, 538, c.x + 153, 664}));
    }
    // A mask of another size than the figure is not used: the painter takes 1811.
    const AnimationFrame other = test::frame_at(7, 0, FULL_HD, {{1711, {174, 252}}, {1712, {170, 252}}});
    EXPECT_EQ(std::get<draw::Sprite>(other.draws[0]).mask, std::nullopt);
    // Both missing compare equal, so the missing figure names 1712.
    const AnimationFrame missing = test::frame_at(7, 0, FULL_HD, {});
    EXPECT_EQ(std::get<draw::Sprite>(missing.draws[0]).mask, std::uint16_t{1712});
}

// The ending has five parts, counted from its own start: the box drops until 420, rises until 420
// + 1410 = 1830, the figure gets up in ten frames of 120 ms until 3030, stands for 700 ms until
// 3730, and the box falls past until 3730 + 1650 = 5380.
TEST(Animation7FallingBox, EndingDropsTheBoxAndFinishes) {
    // Speed 1 on 1920 x 1080: step 22; a = 47, b = 14, c = 55; Db = 420, Da = 1410, Dc = 1650.
    const test::SizeTable sizes{{1711, {174, 252}}, {1712, {174, 252}}};
    constexpr float START = 10000;
    // Cues are a schedule of start times, not events. The full list, with the opening sound, is
    // expected in every ending frame, from te = 0 to after the finish. The second DROPBOMB is due
    // 480 ms into the last fall: 3730 + 480 = 4210.
    const std::vector<SoundCue> cues{{0, CueSource::File, "quipseven.wav"},
                                     {START, CueSource::Resource, "DROPBOMB"},
                                     {START + 4210, CueSource::Resource, "DROPBOMB"}};
    const draw::Sprite whole{std::nullopt, std::uint16_t{1712}, 873, 828, 1711};
    // 1033 is also 907 + 126, the lower edge of the box when its rise begins, so the box rests on
    // the squashed figure.
    const draw::Sprite squashed = sprite(1610, 1710, 873, 1033);
    const draw::Sprite standing = sprite(1600, 1700, 915, 828);
    // The box's flag is false throughout the ending, while the opening draws the same box with
    // true.
    const auto box = [](float top) { return ClassicBox{{763, top, 1026, top + 126}, false}; };
    struct Case {
        const char* what;
        float te;
        std::vector<DrawCommand> draws;
        bool finished = false;
    };
    // The counts are distances divided by 22 and rounded up. The drop covers 907 - 618 = 289
    // points, 14 frames; the rise takes the lower edge from 1033 to above the screen, 47 frames;
    // the last fall covers 1080 + 126 = 1206 points, 55 frames. After the drop the box is set to
    // 907 and not to 618 + 14 * 22 = 926.
    const std::vector<Case> cases{
        {"the box starts to drop", 0, {whole, box(618)}},
        {"last drop frame", 419, {whole, box(618 + 13 * 22)}},
        {"squashed; the box rises", 420, {squashed, box(907)}},
        {"rising", 720, {squashed, box(907 - 220)}},
        {"last rising frame", 1829, {squashed, box(907 - 46 * 22)}},
        {"gets up from frame 9", 1830, {sprite(1609, 1709, 910, 968)}},
        {"frame 6", 2190, {sprite(1606, 1706, 896, 902)}},
        {"frame 0", 2910, {sprite(1600, 1700, 915, 828)}},
        {"still frame 0", 3029, {sprite(1600, 1700, 915, 828)}},
        {"stands", 3030, {standing}},
        {"the box falls through from above", 3730, {standing, box(-126)}},
        {"falling", 4330, {standing, box(440 - 126)}},
        {"last falling frame", 5379, {standing, box(54 * 22 - 126)}},
        {"finished", 5380, {}, true},
        {"stays finished", 1e6f, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " at te = " << c.te);
        // The frame time stays absolute and the ending's start is passed separately, so te has to
        // be added to START.
        const AnimationFrame frame = test::frame_at(7, START + c.te, FULL_HD, sizes, true, START);
        EXPECT_EQ(frame.draws, c.draws);
        EXPECT_EQ(frame.finished, c.finished);
        EXPECT_EQ(frame.cues, cues);
        EXPECT_FALSE(frame.controls_shown);
        EXPECT_FALSE(frame.message_pos);
        EXPECT_FALSE(frame.balloon);
    }
}

TEST(Animation7FallingBox, EndingFrameCountsAreCapped) {
    // At speed 0.1 the step is 2.2 points: every count hits 64 frames (1920 ms).
    const AnimParams slow = with_speed(FULL_HD, 0.1f);
    const AnimationFrame start = test::frame_at(7, 500, slow, {}, true, 500);
    ASSERT_EQ(start.cues.size(), 3u);
    // The 2380 is 1200 for getting up, 700 for standing and 480 of the last fall. Speed does not
    // change these, while the two counts before it are at their cap.
    EXPECT_EQ(start.cues[2].start_ms, 500 + 1920 + 1920 + 2380);
    EXPECT_FALSE(test::frame_at(7, 500 + 7659, slow, {}, true, 500).finished);
    // 1920 + 1920 + 1200 + 700 + 1920 = 7660, so one millisecond earlier the ending is still
    // running.
    EXPECT_TRUE(test::frame_at(7, 500 + 7660, slow, {}, true, 500).finished);
    // A screen too short for the rise gives it no frames at all.
    const AnimationFrame tiny = test::frame_at(7, 0, test::screen(400, 40), {}, true, 0);
    // The lower edge of the resting box would be 40 - 47 = -7, already above the screen, so there
    // is nothing to rise. The drop keeps its 14 frames, 420 ms, because its 289 points do not
    // depend on the screen's height.
    EXPECT_EQ(tiny.cues[2].start_ms, 420 + 2380);
}

// After the reveal, at 15 * 30 = 450, a pose lasts 60 ms, so pose 7 starts at 450 + 7 * 60 = 870
// and stays.
TEST(Animation8RiseAboveTaskbar, RisesThenTurnsToTheBalloon) {
    // 150 x 200 at x = 885, y = 1032 - 200 = 832: 15 reveal frames of 30 ms (step 13.5).
    const test::SizeTable sizes{{1630, {150, 200}}};
    const Balloon balloon{{995, 732}, true};
    // In the slow case n is held at 40, which makes the step 200 / 40 + 1 = 6. 449 ms is frame 14,
    // the fifteenth, so 15 * 6 = 90 rows are showing. The tiny screen has no room above the
    // taskbar, and y = 150 - 200 = -50 is kept although it is negative.
    const std::vector<FrameCase> cases{
        {"lower rows first", FULL_HD, 0, {sprite_part(1630, 1730, 885, 1018.5f, {0, 186.5f, 150, 200})}},
        {"last reveal frame", FULL_HD, 449, {sprite_part(1630, 1730, 885, 832, {0, 0, 150, 200})}},
        {"pose 0", FULL_HD, 450, {sprite(1630, 1730, 885, 832)}},
        {"pose 3", FULL_HD, 630, {sprite(1633, 1733, 885, 832)}},
        {"pose 7: balloon", FULL_HD, 870, {sprite(1637, 1737, 885, 832)}, true, std::nullopt, balloon},
        {"stays", FULL_HD, 1e7f, {sprite(1637, 1737, 885, 832)}, true, std::nullopt, balloon},
        // Too short for the taskbar line: y = H - h; narrow: x = 0 and the balloon top is 0.
        {"tiny screen",
         test::screen(200, 150),
         1e7f,
         {sprite(1637, 1737, 0, -50)},
         true,
         std::nullopt,
         Balloon{{0, 0}, false}},
        {"slow reveal",
         with_speed(FULL_HD, 0.1f),
         449,
         {sprite_part(1630, 1730, 885, 832 + 200 - 90, {0, 110, 150, 200})}},
    };
    test::check_cases(8, sizes, cases, {{0, CueSource::File, "quipfour.wav"}});
}

// The cases pass no bitmap sizes, so the layout rests on the fixed width: x = 960 - 128. After two
// spells of 300 ms for the lines, a picture lasts 50 ms. 1641 is shown twice, before and after
// 1642, so the picture number cannot be counted up from the time.
TEST(Animation9TwoLines, LinesThenTheFigureFrames) {
    // x = 832, y = 812; the figure counts as 256 wide.
    const Line first{{958, 842}, {958, 871}, 1};
    const Line second{{958, 837}, {958, 881}, 2};
    const Balloon balloon{{1048, 712}, true};
    // On the 300 high screen the taskbar line gives 252 - 220 = 32, which is under 92, so y
    // becomes 80 and the first line starts 30 lower, at 110.
    const std::vector<FrameCase> cases{
        {"one line", FULL_HD, 0, {first}},
        {"two lines", FULL_HD, 300, {first, second}},
        {"still two lines", FULL_HD, 599, {first, second}},
        {"frame 1640", FULL_HD, 600, {sprite(1640, 1740, 832, 812)}},
        {"frame 1641", FULL_HD, 650, {sprite(1641, 1741, 832, 812)}},
        {"frame 1642", FULL_HD, 700, {sprite(1642, 1742, 832, 812)}},
        {"frame 1641 again", FULL_HD, 750, {sprite(1641, 1741, 832, 812)}},
        {"frame 1643 with the balloon", FULL_HD, 800, {sprite(1643, 1743, 832, 812)}, true, std::nullopt, balloon},
        {"stays", FULL_HD, 1e7f, {sprite(1643, 1743, 832, 812)}, true, std::nullopt, balloon},
        {"speed ignored", with_speed(FULL_HD, 10), 750, {sprite(1641, 1741, 832, 812)}},
        // TB - 220 < 92: y = H - 220.
        {"short screen", test::screen(1920, 300), 0, {Line{{958, 110}, {958, 139}, 1}}},
    };
    test::check_cases(9, {}, cases, {{0, CueSource::File, "quipfive.wav"}});
}

// A gesture frame lasts 30 ms, so the board comes at 450 + 32 * 30 = 1410. Speed leaves that
// length alone and lowers the number of frames: at speed 10 the board comes at 4 * 30 + 2 * 30 =
// 180.
TEST(Animation10MessageBoard, RisesGesturesAndShowsTheBoard) {
    // 100 x 150 at x = 910, y = 882: 15 reveal frames (step 10.375), then 32 gesture frames.
    const test::SizeTable sizes{{1650, {100, 150}}};
    // The order matters: the board covers the figure from 910 to 924, and a fill painted after the
    // text would hide it.
    const std::vector<DrawCommand> board{
        sprite(1651, 1751, 910, 882),
        draw::FillRect{std::nullopt, {717, 881, 924, 988}, draw::WHITE},
        draw::StrokeRect{std::nullopt, {717, 881, 924, 988}, 1},
        text({729, 886, 912, 981}),
    };
    const std::vector<FrameCase> cases{
        {"lower rows first", FULL_HD, 0, {sprite_part(1650, 1750, 910, 1021.625f, {0, 139.625f, 100, 150})}},
        {"gesture 0", FULL_HD, 450, {sprite(1651, 1751, 910, 882)}},
        {"gesture 5", FULL_HD, 600, {sprite(1652, 1752, 910, 882)}},
        {"gesture 31", FULL_HD, 1409, {sprite(1654, 1754, 910, 882)}},
        {"board", FULL_HD, 1410, board, true, Point{750, 994}},
        {"stays", FULL_HD, 1e7f, board, true, Point{750, 994}},
        // Speed 10: 4 reveal frames and 2 gesture frames.
        {"fast gestures", with_speed(FULL_HD, 10), 120 + 59, {sprite(1652, 1752, 910, 882)}},
        {"fast board", with_speed(FULL_HD, 10), 120 + 60, board, true, Point{750, 994}},
    };
    test::check_cases(10, sizes, cases, {{0, CueSource::File, "quipsix.wav"}});
}

TEST(Animation10MessageBoard, NeverLeftOfTwoHundred) {
    struct Case {
        AnimParams params;
        test::SizeTable sizes;
        Point figure;
    };
    // At 300 wide, centring gives 150 - 50 = 100, which is raised to 200. At 160 high, the taskbar
    // line gives 112 - 150 = -38, so the figure stands on the screen's bottom edge, at 160 - 150 =
    // 10.
    const std::vector<Case> cases{
        {test::screen(300, 1080), {{1650, {100, 150}}}, {200, 882}},
        {test::screen(1920, 1080), {}, {960, 1032}},                // no bitmap
        {test::screen(1920, 160), {{1650, {100, 150}}}, {910, 10}}, // TB - h < 20: y = H - h
    };
    for (const auto& c : cases) {
        const AnimationFrame frame = test::frame_at(10, 1e7f, c.params, c.sizes);
        const auto& figure = std::get<draw::Sprite>(frame.draws[0]);
        EXPECT_EQ((Point{figure.x, figure.y}), c.figure);
    }
}

// The panel rests 40 points above the bottom, 1080 - 200 - 40 = 840, and so travels 240. The last
// of the 18 steps would reach 243 and is cut to 240. The picture changes 100 ms after the rise,
// and the figure and the controls come 450 ms after it.
TEST(Animation11RisingPanel, PanelRisesAndAFigureLooksOver) {
    // h = 200, w = 300: n = 16, step 13.5, k = ceil(240 / 13.5) = 18 frames of 100 ms; rest top 840.
    const test::SizeTable sizes{{1660, {300, 200}}, {1662, {60, 80}}};
    // The expected draws are built with push_message_panel itself, so these cases check place,
    // clip, picture and timing. What the panel consists of is checked by the PushMessagePanel
    // test.
    const auto panel = [](float top, Rect clip, std::uint16_t bitmap) {
        std::vector<DrawCommand> draws;
        push_message_panel(0, 300, 200, draws, top, clip, bitmap);
        return draws;
    };
    // During the rise the clip begins at the panel's top; at rest it covers the screen's full
    // height. Its right edge is 300 * 1.5 = 450.
    const Rect full_clip{0, 0, 450, 1080};
    auto with_figure = panel(840, full_clip, 1661);
    with_figure.push_back(sprite(1662, 1762, 230, 780));
    const std::vector<FrameCase> cases{
        {"first frame", FULL_HD, 0, panel(1066.5f, {0, 1066.5f, 450, 1080}, 1660)},
        {"last rise frame", FULL_HD, 1799, panel(840, {0, 840, 450, 1080}, 1660)},
        {"at rest", FULL_HD, 1800, panel(840, full_clip, 1660)},
        {"changes picture", FULL_HD, 1900, panel(840, full_clip, 1661)},
        {"before the figure", FULL_HD, 2249, panel(840, full_clip, 1661)},
        {"figure and controls", FULL_HD, 2250, with_figure, true, Point{20, 940}},
        {"stays", FULL_HD, 1e7f, with_figure, true, Point{20, 940}},
    };
    test::check_cases(11, sizes, cases, {{0, CueSource::File, "quiptwo.wav"}});
}

TEST(Animation11RisingPanel, WithoutBitmapsOnlyTheControlsRemain) {
    // step 1 and k = 40: the empty panel rises for 4000 ms.
    EXPECT_FALSE(test::frame_at(11, 4449, FULL_HD, {}).controls_shown);
    // The wait after the rise is 450 ms here too, and the panel's resting top is 1080 - 0 - 40 =
    // 1040.
    const AnimationFrame frame = test::frame_at(11, 4450, FULL_HD, {});
    EXPECT_TRUE(frame.controls_shown);
    EXPECT_EQ(frame.message_pos, (Point{20, 1040}));
}

} // namespace
} // namespace pingwick
