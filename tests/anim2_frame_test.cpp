// The player's shared machinery: dispatch, bitmap sizes from a library's
// headers, the reveal rule, balloon placement and the message panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "anim2/animation_frame.h"
#include "support/anim2_frames.h"

namespace pingwick {
namespace {

using draw::Rect;

TEST(AnimationFrame, IndexTwelveOrMoreGivesAnEmptyFrameWithControls) {
    // The timelines are 0 to 11. The low 32 bits of 1 << 40 are all zero, so an index narrowed
    // before the range check would turn into 0 and select the first animation.
    for (const std::uint64_t index :
         {std::uint64_t{12}, std::uint64_t{13}, std::uint64_t{1} << 40, std::numeric_limits<std::uint64_t>::max()}) {
        const AnimationFrame frame = test::frame_at(index, 5000.0f, test::screen(1920, 1080), {});
        EXPECT_TRUE(frame.draws.empty());
        EXPECT_TRUE(frame.cues.empty());
        EXPECT_FALSE(frame.message_pos);
        EXPECT_FALSE(frame.balloon);
        EXPECT_TRUE(frame.controls_shown);
        EXPECT_FALSE(frame.finished);
    }
}

TEST(AnimationFrame, CuesDueAtTimeZero) {
    struct Case {
        std::uint64_t index;
        std::vector<SoundCue> cues;
    };
    // Animations 3 and 5 are silent, and 11 plays the same file as 4. The cues do not depend on
    // the bitmaps: here none of them has a size.
    const std::vector<Case> cases{
        {0, {{0, CueSource::Resource, "PLANE"}}},     {1, {{0, CueSource::Resource, "SAWSOUND"}}},
        {2, {{0, CueSource::File, "quipone.wav"}}},   {3, {}},
        {4, {{0, CueSource::File, "quiptwo.wav"}}},   {5, {}},
        {6, {{0, CueSource::File, "quipthree.wav"}}}, {7, {{0, CueSource::File, "quipseven.wav"}}},
        {8, {{0, CueSource::File, "quipfour.wav"}}},  {9, {{0, CueSource::File, "quipfive.wav"}}},
        {10, {{0, CueSource::File, "quipsix.wav"}}},  {11, {{0, CueSource::File, "quiptwo.wav"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(test::frame_at(c.index, 0.0f, test::screen(1920, 1080), {}).cues, c.cues);
    }
}

TEST(AnimationFrame, ReadsSizesFromTheLibraryItIsGiven) {
    const test::SizeTable sizes{{1630, {150, 200}}, {1730, {150, 200}}};
    std::vector<CartoonLibrary> libraries(2);
    libraries[0].name = "Built-in";
    libraries[1] = test::header_only_library(sizes);
    const AnimParams params = test::screen(1920, 1080);
    // With the 200 high bitmap these times are the first reveal frame, one in the middle, the last
    // one, and the final pose. Without sizes there is no reveal, so the two libraries must give
    // different frames at the early times.
    for (const float t : {0.0f, 200.0f, 449.0f, 900.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(animation_frame(8, t, params, libraries, 1, false, 0.0f), test::frame_at(8, t, params, sizes));
        // The Built-in library has no bitmaps: every size is (0, 0).
        EXPECT_EQ(animation_frame(8, t, params, libraries, 0, false, 0.0f), test::frame_at(8, t, params, {}));
        // Index 7 is past the two libraries and behaves like a library without bitmaps.
        EXPECT_EQ(animation_frame(8, t, params, libraries, 7, false, 0.0f), test::frame_at(8, t, params, {}));
    }
}

// A module with one bitmap resource per case, laid out in one file.
struct HeaderCase {
    const char* what;
    std::vector<std::uint8_t> bytes; // the resource's bytes as stored
    BitmapSize expected;
};

// The short header has its own size at offset 0, then the width at 4 and the height at 6, both
// unsigned 16-bit and little-endian. The leading size is what tells it from the 40-byte header.
std::vector<std::uint8_t> core_header(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> out(12, 0);
    put_u32le(out.data(), 12);
    put_u16le(out.data() + 4, width);
    put_u16le(out.data() + 6, height);
    return out;
}

// The long header has signed 32-bit sides at offsets 4 and 8. The casts keep the two's complement
// bits of negative values; a negative height is the usual mark of a bitmap stored from the top
// down.
std::vector<std::uint8_t> info_header(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> out(40, 0);
    put_u32le(out.data(), 40);
    put_u32le(out.data() + 4, static_cast<std::uint32_t>(width));
    put_u32le(out.data() + 8, static_cast<std::uint32_t>(height));
    return out;
}

// The size field at the front still says 12 or 40 after the cut, so the reader has to go by the
// bytes which are really there.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

TEST(LibraryBitmapSize, ReadsTheHeaderWithoutDecoding) {
    // The two headers treat a cut differently. A core header gives each side whose bytes are
    // complete, so 6 bytes give a width alone. An info header needs its first 12 bytes: 11 give
    // (0, 0), although the width in bytes 4 to 7 is whole. The most negative width has no positive
    // counterpart in 32 signed bits, so it cannot simply be negated in that type.
    const std::vector<HeaderCase> cases{
        {"core header", core_header(300, 200), {300, 200}},
        {"core header of 8 bytes", cut(core_header(300, 200), 8), {300, 200}},
        {"core header of 6 bytes has no height", cut(core_header(300, 200), 6), {300, 0}},
        {"core header of 5 bytes has no width", cut(core_header(300, 200), 5), {0, 0}},
        {"fewer than 4 bytes", cut(core_header(300, 200), 3), {0, 0}},
        {"info header", info_header(640, 480), {640, 480}},
        {"negative width and height are taken as their size", info_header(-200, -100), {200, 100}},
        {"most negative width", info_header(std::numeric_limits<std::int32_t>::min(), 1), {2147483648.0f, 1}},
        {"info header of 12 bytes", cut(info_header(64, 32), 12), {64, 32}},
        {"info header of 11 bytes", cut(info_header(64, 32), 11), {0, 0}},
        {"empty resource", {}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CartoonLibrary library;
        NeModule module;
        module.bytes = {0xAA, 0xBB}; // the resource does not start at 0
        module.bytes.insert(module.bytes.end(), c.bytes.begin(), c.bytes.end());
        // The span starts after the two filler bytes; a reader which ignored the offset would take
        // 0xAA and 0xBB for the start of the header.
        module.numeric_resources[{NE_RESOURCE_BITMAP, 1630}] = FileSpan{2, c.bytes.size()};
        library.module = std::move(module);
        const std::vector<CartoonLibrary> libraries{library};
        EXPECT_EQ(library_bitmap_size(libraries, 0, 1630), c.expected);
    }
}

TEST(LibraryBitmapSize, SpansAreCutAtTheirLengthAndAtTheEndOfTheFile) {
    NeModule module;
    // Two headers of 12 bytes make a 24-byte file, so the second starts at 12, and 24 is the first
    // offset past the end.
    module.bytes = core_header(90, 70);
    const auto more = core_header(91, 71);
    module.bytes.insert(module.bytes.end(), more.begin(), more.end());
    // Length 6 cuts the first header before its height, though the file goes on.
    module.numeric_resources[{NE_RESOURCE_BITMAP, 1}] = FileSpan{0, 6};
    // A length past the end of the file is cut there.
    module.numeric_resources[{NE_RESOURCE_BITMAP, 2}] = FileSpan{12, 4000};
    // Offsets at and beyond the end of the file.
    module.numeric_resources[{NE_RESOURCE_BITMAP, 3}] = FileSpan{24, 12};
    // Adding the length 12 to this offset wraps round to 11 in 64 bits, so a check of offset plus
    // length against the file's size would let it through.
    module.numeric_resources[{NE_RESOURCE_BITMAP, 4}] = FileSpan{std::numeric_limits<std::uint64_t>::max(), 12};
    // A string resource of the same number is no bitmap.
    module.numeric_resources[{NE_RESOURCE_STRING, 5}] = FileSpan{0, 12};
    CartoonLibrary library;
    library.module = std::move(module);
    const std::vector<CartoonLibrary> libraries{CartoonLibrary{}, library};

    // The first header's length of 6 covers the width at offset 4 but not the height at 6, so the
    // height must be 0 and not the 70 that follows in the file.
    EXPECT_EQ(library_bitmap_size(libraries, 1, 1), (BitmapSize{90, 0}));
    EXPECT_EQ(library_bitmap_size(libraries, 1, 2), (BitmapSize{91, 71}));
    EXPECT_EQ(library_bitmap_size(libraries, 1, 3), (BitmapSize{}));
    EXPECT_EQ(library_bitmap_size(libraries, 1, 4), (BitmapSize{}));
    EXPECT_EQ(library_bitmap_size(libraries, 1, 5), (BitmapSize{}));
    EXPECT_EQ(library_bitmap_size(libraries, 1, 6), (BitmapSize{}));
    EXPECT_EQ(library_bitmap_size(libraries, 0, 2), (BitmapSize{})) << "no module";
    EXPECT_EQ(library_bitmap_size(libraries, 2, 2), (BitmapSize{})) << "no such library";
    EXPECT_EQ(library_bitmap_size({}, 0, 2), (BitmapSize{}));
}

TEST(Reveal, FrameCountFollowsTheSpeed) {
    struct Case {
        float size;
        float speed;
        float n;
        float step;
        std::uint32_t frames;
    };
    // n is 16 / speed, rounded and held between 4 and 40; the step is size / n + 1; the frames are
    // size / step, rounded up. For 252 at speed 1 the step is 16.75, and 252 / 16.75 = 15.04 gives
    // 16 frames. The added 1 keeps the step above 0 when the size is 0, so the division stays
    // defined.
    const std::vector<Case> cases{
        {200, 1.0f, 16, 13.5f, 15}, // 200 / 13.5 = 14.8
        {100, 1.0f, 16, 7.25f, 14},
        {252, 1.0f, 16, 16.75f, 16},
        {252, 2.0f, 8, 32.5f, 8},
        {252, 10.0f, 4, 64.0f, 4},                       // 16 / 10 rounds to 2, raised to 4
        {252, 0.1f, 40, 7.3f, 35},                       // 160 lowered to 40
        {100, 0.64f, 25, 5.0f, 20},                      // 16 / 0.64 = 25
        {100, 1.0f / 0.55f, 9, 100.0f / 9.0f + 1.0f, 9}, // 8.8 rounds up
        {0, 1.0f, 16, 1.0f, 0},                          // a missing bitmap takes no time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at speed " << c.speed);
        const Reveal r = reveal(c.size, c.speed);
        EXPECT_EQ(r.n, c.n);
        EXPECT_FLOAT_EQ(r.step, c.step);
        EXPECT_EQ(r.frames, c.frames);
        // Frame f shows f + 1 steps, cut at the size. The last frame must show exactly the whole
        // picture, and the one before it must not, or the count would be too high. With 0 frames
        // there is no last frame to ask about.
        if (r.frames > 0) {
            EXPECT_LT(revealed_extent(r, static_cast<float>(r.frames) - 2.0f, c.size), c.size);
            EXPECT_EQ(revealed_extent(r, static_cast<float>(r.frames) - 1.0f, c.size), c.size);
        }
    }
    EXPECT_EQ(revealed_extent(reveal(200, 1.0f), 0.0f, 200), 13.5f);
    EXPECT_EQ(revealed_extent(reveal(200, 1.0f), 100.0f, 200), 200.0f);
}

TEST(PlaceBalloon, StandsRightOfTheFigureWhenItFits) {
    struct Case {
        float screen_width;
        float left;
        float right;
        Balloon expected;
    };
    // The balloon counts as 226 wide and overlaps the figure by 40, so on the right it starts at
    // 300 - 40 = 260. Equality still fits, so 486 keeps it right and 485 sends it left. On the
    // left, a result below 0 is raised to 0 without a further check that it fits.
    const std::vector<Case> cases{
        {1920, 100, 300, {{260, 50}, true}}, {486, 100, 300, {{260, 50}, true}}, // exactly fits: 260 + 226 = 486
        {485, 100, 300, {{0, 50}, false}},                                       // left of it: 100 + 40 - 226 < 0
        {485, 400, 460, {{214, 50}, false}},                                     // 400 + 40 - 226
        {0, 0, 0, {{0, 50}, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen_width);
        EXPECT_EQ(place_balloon(c.screen_width, c.left, c.right, 50), c.expected);
    }
}

TEST(PushMessagePanel, AppendsPanelOutlineTextAndPicture) {
    const Rect clip{0, 5, 450, 1080};
    // The line already in the list must still be there afterwards: the panel is added to the draws
    // of its caller and replaces none.
    std::vector<DrawCommand> draws{draw::Line{}};
    push_message_panel(10, 300, 200, draws, 100, clip, 1661);
    // The panel, its outline and the text carry the clip, but the picture does not. Its x is
    // measured from the panel's middle, 10 + 150 = 160, so 1661 goes to 125; its y is 40 below the
    // panel's top, and its mask is the bitmap's number plus 100.
    const std::vector<DrawCommand> expected{
        draw::Line{},
        draw::FillRect{clip, {10, 100, 310, 300}, draw::WHITE},
        draw::StrokeRect{clip, {10, 100, 310, 300}, 1},
        draw::Text{clip, {20, 110, 290, 180}, std::nullopt},
        draw::Sprite{std::nullopt, 1761, 125, 140, 1661}, // 35 left of the middle
    };
    EXPECT_EQ(draws, expected);

    draws.clear();
    push_message_panel(10, 300, 200, draws, 100, clip, 1660);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[3], (DrawCommand{draw::Sprite{std::nullopt, 1760, 128, 140, 1660}})); // 32 left
}

} // namespace
} // namespace pingwick
