// Every animation over a grid of times, speeds, screens and with and without
// a library: properties that must hold for every frame and between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "anim2/animation_frame.h"
#include "support/anim2_frames.h"

namespace pingwick {
namespace {

using draw::Point;
using draw::Rect;

// NaN and both infinities count as not finite. The overloads below build on this one, from points
// and rectangles up to a whole frame, so a test needs a single call to check every coordinate they
// visit.
bool finite(float v) { return std::isfinite(v); }
bool finite(const Point& p) { return finite(p.x) && finite(p.y); }
bool finite(const Rect& r) { return finite(r.x0) && finite(r.y0) && finite(r.x1) && finite(r.y1); }
// An absent rectangle passes, because there is no coordinate to check.
bool finite(const std::optional<Rect>& r) { return !r || finite(*r); }

bool finite(const DrawCommand& command) {
    // The branches have no final else on purpose of type checking: for a variant alternative
    // without a branch the lambda would return void instead of bool, and std::visit would not
    // compile. A new kind of draw command therefore needs its own line here.
    return std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, draw::Sprite>) return finite(c.source) && finite(c.x) && finite(c.y);
            if constexpr (std::is_same_v<T, draw::FillRect>) return finite(c.clip) && finite(c.rect);
            if constexpr (std::is_same_v<T, draw::StrokeRect>)
                return finite(c.clip) && finite(c.rect) && finite(c.width);
            if constexpr (std::is_same_v<T, draw::Text>) return finite(c.clip) && finite(c.rect);
            if constexpr (std::is_same_v<T, draw::Line>) return finite(c.from) && finite(c.to) && finite(c.width);
            if constexpr (std::is_same_v<T, draw::Snapshot>) return finite(c.source_area) && finite(c.rect);
            if constexpr (std::is_same_v<T, draw::ClassicBox>) return finite(c.rect);
        },
        command);
}

bool finite(const AnimationFrame& frame) {
    const bool draws = std::all_of(frame.draws.begin(), frame.draws.end(), [](const auto& d) { return finite(d); });
    const bool cues = std::all_of(frame.cues.begin(), frame.cues.end(),
                                  [](const auto& c) { return finite(c.start_ms); });
    // The message position and the balloon are optional, and a frame without them passes. Both are
    // tested before they are dereferenced.
    return draws && cues && (!frame.message_pos || finite(*frame.message_pos)) &&
           (!frame.balloon || finite(frame.balloon->top_left));
}

bool is_prefix(const std::vector<SoundCue>& before, const std::vector<SoundCue>& after) {
    // The size comparison has to come first. This form of std::equal takes no end for the second
    // range, so with a shorter `after` it would read past the end. An empty `before` is a prefix
    // of anything.
    return before.size() <= after.size() && std::equal(before.begin(), before.end(), after.begin());
}

// Gives 1501 times from `from` to `from` + 15000 in steps of 10 ms, then three far later ones,
// 1504 in all. They ascend, which the checks between neighbouring frames rely on. Steps of 10 are
// exact in a float at this size, so 15000 itself is reached.
std::vector<float> time_grid(float from) {
    std::vector<float> times;
    for (float t = 0; t <= 15000; t += 10) times.push_back(from + t);
    for (const float late : {60000.0f, 1e6f, 1e8f}) times.push_back(from + late);
    return times;
}

const test::SizeTable FIXTURE_SIZES{
    {113, {180, 90}},   {1460, {140, 110}}, {1470, {90, 160}},  {1420, {100, 120}}, {1426, {80, 100}},
    {1440, {110, 90}},  {1450, {130, 210}}, {1711, {174, 252}}, {1712, {174, 252}}, {1630, {150, 200}},
    {1650, {100, 150}}, {1660, {300, 200}}, {1662, {60, 80}},
};

struct SweepCase {
    AnimParams params;
    std::size_t library_index; // 1: the fixture library; 0: the Built-in one, without bitmaps
};

// Two screens, four speeds and two libraries give 16 cases, and the tests run each animation they
// cover through all of them.
std::vector<SweepCase> sweep_cases() {
    std::vector<SweepCase> out;
    for (const AnimParams screen : {test::screen(1920, 1080), test::screen(640, 480)}) {
        for (const float speed : {0.1f, 1.0f, 2.0f, 10.0f}) {
            for (const std::size_t library : {std::size_t{0}, std::size_t{1}}) {
                AnimParams p = screen;
                p.speed = speed;
                // The seed is the same in every case, so a failure comes back on the next run with
                // the same frames.
                p.seed = 123456789;
                out.push_back({p, library});
            }
        }
    }
    return out;
}

class Sweep : public testing::Test {
protected:
    void SetUp() override {
        // The positions must match SweepCase::library_index: 0 is the library with only a name, 1
        // the one built from the fixture sizes.
        libraries_.resize(2);
        libraries_[0].name = "Built-in";
        libraries_[1] = test::header_only_library(FIXTURE_SIZES);
    }
    // With the defaults the animation is not ending. Passing true and a start time asks for the
    // frame at `t` of an ending that began at `start`.
    AnimationFrame frame(std::uint64_t index, float t, const SweepCase& s, bool ending = false, float start = 0) const {
        return animation_frame(index, t, s.params, libraries_, s.library_index, ending, start);
    }
    // The same frames asked for again in a shuffled order, with frames of
    // other animations asked for in between.
    void expect_same_in_any_order(std::uint64_t index, const SweepCase& s, const std::vector<float>& times,
                                  const std::vector<AnimationFrame>& frames, bool ending, float start) {
        // Shuffles positions rather than the times themselves, so that each new frame can still be
        // compared with the stored one at the same position.
        std::vector<std::size_t> order(times.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Seeding from the animation and the library keeps the order repeatable, so a failure can
        // be reproduced.
        std::mt19937 shuffle(static_cast<std::uint32_t>(index * 1000 + s.library_index));
        std::shuffle(order.begin(), order.end(), shuffle);
        // Before each comparison an unrelated frame is requested, so state kept between calls
        // would show up as a difference. Its time index steps by 7 modulo the size: with 1504
        // times, i = 215 gives 1505 % 1504 = 1. As 7 and 1504 share no factor, every time gets
        // used once.
        for (const std::size_t i : order) {
            (void)frame((index + i) % ANIMATION_COUNT, times[(i * 7) % times.size()], s, true, 50);
            // The comparison is exact, without a tolerance. A failed ASSERT leaves only this
            // helper, and the calling test goes on with its next step.
            ASSERT_EQ(frame(index, times[i], s, ending, start), frames[i]) << "t = " << times[i];
        }
    }
    std::vector<CartoonLibrary> libraries_;
};

TEST_F(Sweep, FramesAreFiniteDeterministicAndOnlyMoveForward) {
    for (std::uint64_t index = 0; index < ANIMATION_COUNT; ++index) {
        for (const SweepCase& s : sweep_cases()) {
            SCOPED_TRACE(testing::Message() << "animation " << index << ", speed " << s.params.speed << ", "
                                            << s.params.width << " wide, library " << s.library_index);
            const std::vector<float> times = time_grid(0);
            std::vector<AnimationFrame> frames;
            frames.reserve(times.size());
            // These frames, taken in ascending time, are both the subject of the checks below and
            // the reference for the shuffled repeat.
            for (const float t : times) frames.push_back(frame(index, t, s));

            bool controls = false;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                const AnimationFrame& f = frames[i];
                ASSERT_TRUE(finite(f)) << "t = " << times[i];
                ASSERT_FALSE(f.finished) << "t = " << times[i];
                // `controls` still holds the previous frame's value here. Once the controls have
                // been shown, a later frame without them fails; the assignment must stay after
                // this check.
                ASSERT_FALSE(controls && !f.controls_shown) << "controls turned off at t = " << times[i];
                controls = f.controls_shown;
                if (i > 0) {
                    // A later frame may append cues but not drop, change or reorder those already
                    // listed. The first frame has no predecessor and is skipped.
                    ASSERT_TRUE(is_prefix(frames[i - 1].cues, f.cues)) << "t = " << times[i];
                }
            }
            // Every timeline comes to present its message within the grid.
            EXPECT_TRUE(frames.back().controls_shown);
            expect_same_in_any_order(index, s, times, frames, false, 0);
        }
    }
}

TEST_F(Sweep, FallingBoxEndingRunsToItsEnd) {
    // The ending starts at 2500 ms and the grid starts at the same time, so frames[0] is the very
    // first frame of the ending.
    constexpr float START = 2500;
    for (const SweepCase& s : sweep_cases()) {
        SCOPED_TRACE(testing::Message() << "speed " << s.params.speed << ", " << s.params.width << " wide, library "
                                        << s.library_index);
        // The cues of the same moment without the ending. The ending may only add to these, which
        // the prefix check below verifies.
        const std::vector<SoundCue> before = frame(7, START, s).cues;
        const std::vector<float> times = time_grid(START);
        std::vector<AnimationFrame> frames;
        for (const float t : times) frames.push_back(frame(7, t, s, true, START));

        bool finished = false;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const AnimationFrame& f = frames[i];
            ASSERT_TRUE(finite(f)) << "t = " << times[i];
            ASSERT_FALSE(f.controls_shown) << "t = " << times[i];
            // As with the controls above, `finished` is the previous frame's value: after the
            // first finished frame all later ones must be finished too.
            ASSERT_FALSE(finished && !f.finished) << "finished turned off at t = " << times[i];
            finished = f.finished;
            ASSERT_EQ(f.cues.size(), 3u);
            ASSERT_TRUE(is_prefix(before, f.cues));
            // The whole cue list is there from the first ending frame and stays the same, even
            // after the animation has finished.
            ASSERT_EQ(f.cues, frames[0].cues);
            // A finished frame has nothing left to draw.
            if (f.finished) {
                ASSERT_TRUE(f.draws.empty());
            }
        }
        EXPECT_TRUE(frames.back().finished);
        // Three phases of at most 64 frames of 30 ms and 1900 ms of getting up.
        const auto done = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.finished; });
        // Without a finished frame `done` would be the end iterator, and the next line would index
        // past the last time.
        ASSERT_NE(done, frames.end());
        // 64 frames of 30 ms are 1920 ms, so the limit is 3 * 1920 + 1900 + 10 = 7670 ms after the
        // start. The last 10 ms is one grid step, since the grid may see the finish up to a step
        // late. The same limit holds at every speed in the sweep.
        EXPECT_LE(times[static_cast<std::size_t>(done - frames.begin())] - START, 3 * 1920.0f + 1900.0f + 10.0f);
        expect_same_in_any_order(7, s, times, frames, true, START);
    }
}

TEST_F(Sweep, OnlyTheFallingBoxReadsTheEnding) {
    // An ending flag reaching any other animation changes nothing: no finish,
    // no extra cues, the same pose.
    for (std::uint64_t index = 0; index < ANIMATION_COUNT; ++index) {
        // Animation 7 is the one whose ending has its own test above.
        if (index == 7) continue;
        for (const SweepCase& s : sweep_cases()) {
            SCOPED_TRACE(testing::Message() << "animation " << index << ", speed " << s.params.speed << ", "
                                            << s.params.width << " wide, library " << s.library_index);
            for (float t = 0; t <= 15000; t += 70) {
                // The start lies at the beginning, exactly at the frame's time and 500 ms after
                // it, so endings under way, just begun and still to come are all tried.
                for (const float start : {0.0f, t, t + 500}) {
                    ASSERT_EQ(frame(index, t, s, true, start), frame(index, t, s))
                        << "t = " << t << ", start " << start;
                }
            }
        }
    }
}

TEST_F(Sweep, HostileParametersStayFinite) {
    // Whatever the caller passes, conversions saturate and no division by zero
    // leaks into the output as NaN for these ordinary screens and times.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, NaN, almost zero and huge: each could upset a division or a conversion from
    // time to a frame number.
    const std::vector<float> speeds{0.0f, -5.0f, nan, 1e-30f, 1e30f};
    for (std::uint64_t index = 0; index < ANIMATION_COUNT; ++index) {
        for (const float speed : speeds) {
            for (const std::size_t library : {std::size_t{0}, std::size_t{1}}) {
                AnimParams p = test::screen(1920, 1080);
                p.speed = speed;
                for (const float t : {0.0f, 1000.0f, 20000.0f}) {
                    SCOPED_TRACE(testing::Message() << "animation " << index << ", speed " << speed << ", t " << t);
                    EXPECT_TRUE(finite(frame(index, t, {p, library})));
                    // The same frame with the ending flag set from time 0, so that the falling
                    // box's ending meets these speeds as well.
                    EXPECT_TRUE(finite(frame(index, t, {p, library}, true, 0)));
                }
            }
        }
        // Nonsense times and screens only need to give a frame, without crashing.
        for (const float t : {nan, inf, -inf, -1000.0f, 3e38f}) {
            (void)frame(index, t, {test::screen(1920, 1080), 1});
            (void)frame(index, 100, {test::screen(t, t), 1}, true, t);
        }
    }
}

} // namespace
} // namespace pingwick
