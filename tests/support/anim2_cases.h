// A table row for one animation: parameters and time in, the whole draw
// list, the controls, the message position and the balloon out.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "anim2_frames.h"

namespace pingwick::test {

// Checks an animation by computing its frame at each row's time and comparing the result with the
// row. A test lists rows, builds their draws with the sprite and text helpers, and hands them to
// check_cases with the bitmap sizes. Rows that omit the last three fields expect no controls,
// message position or balloon.
struct FrameCase {
    const char* what;
    AnimParams params;
    float t;
    std::vector<DrawCommand> draws;
    bool controls = false;
    std::optional<draw::Point> message_pos = std::nullopt;
    std::optional<Balloon> balloon = std::nullopt;
};

inline void check_cases(std::uint64_t index, const SizeTable& sizes, const std::vector<FrameCase>& cases,
                        const std::vector<SoundCue>& cues) {
    for (const auto& c : cases) {
        // Names the row in its failures; the EXPECT checks do not stop the loop, so later rows
        // still run.
        SCOPED_TRACE(testing::Message() << "animation " << index << ": " << c.what << " at t = " << c.t);
        const AnimationFrame frame = frame_at(index, c.t, c.params, sizes);
        EXPECT_EQ(frame.draws, c.draws);
        EXPECT_EQ(frame.controls_shown, c.controls);
        EXPECT_EQ(frame.message_pos, c.message_pos);
        EXPECT_EQ(frame.balloon, c.balloon);
        // One cue list serves all rows, so a frame must carry it whatever its time.
        EXPECT_EQ(frame.cues, cues);
        EXPECT_FALSE(frame.finished);
    }
}

inline draw::Sprite sprite(std::uint16_t id, std::uint16_t mask, float x, float y) {
    return draw::Sprite{std::nullopt, mask, x, y, id};
}
inline draw::Sprite sprite_part(std::uint16_t id, std::uint16_t mask, float x, float y, draw::Rect source) {
    return draw::Sprite{source, mask, x, y, id};
}
inline draw::Text text(draw::Rect rect) { return draw::Text{std::nullopt, rect, std::nullopt}; }

} // namespace pingwick::test
