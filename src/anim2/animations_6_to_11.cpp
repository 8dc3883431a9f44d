// Animations 6 to 11: the figure sliding in from the edge, the rising figure
// with its message box (and its ending), the figure above the taskbar, the
// two lines, the message board and the rising panel.
#include <array>
#include <cmath>

#include "anim2/timelines.h"

namespace pingwick::timeline {

// 6: a figure slides in from the left edge of the screen.
void slide_in(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipthree.wav");
    const BitmapSize size = in.size(1450);
    const float w = size.width;
    const float h = size.height;
    // The reveal runs over the width here, because the figure comes in sideways.
    const Reveal rv = reveal(w, in.s);
    const float reveal_end = 80.0f * static_cast<float>(rv.frames); // 80 ms frames at any speed
    constexpr float X = 0.0f;
    constexpr float Y = 240.0f;

    if (in.t < reveal_end) {
        // The source starts at w - r while the target stays at X, so the right-hand columns appear
        // first and the figure seems to slide in. With w = 160 at speed 1 the first frame shows
        // columns 149 to 160.
        const float r = revealed_extent(rv, std::floor(in.t / 80.0f), w);
        frame.draws.push_back(sprite_part(1450, 1550, X, Y, {w - r, 0.0f, w, h}));
        return;
    }
    if (in.t < reveal_end + 150.0f) {
        frame.draws.push_back(sprite(1450, 1550, X, Y));
        return;
    }
    // Saturating keeps j at its maximum on a long-open alert; a wrap would restart the poses and
    // withdraw the controls.
    const auto j = saturate_cast<std::uint16_t>(std::floor((in.t - reveal_end - 150.0f) / 80.0f));
    const std::uint32_t pose = j < 6 ? j : 6u;
    // Pose 0 keeps the mask used while sliding; the six later poses share 1551.
    frame.draws.push_back(sprite(id_plus(1450, pose), j == 0 ? 1550 : 1551, X, Y));
    if (j >= 6) {
        frame.controls_shown = true;
        frame.balloon = place_balloon(in.W, 0.0f, w, 140.0f);
    }
}

namespace {

// Animation 7's figure: x offset and y offset of frames 1600 + i.
constexpr std::array<float, 11> FIGURE_DX{42, 32, 42, 42, 41, 43, 23, 13, 25, 37, 0};
// Offsets count from X and the standing top H - 252, so the last entry lands on H - 47, the top of
// the squashed figure.
constexpr std::array<float, 11> FIGURE_DY{0, 2, 6, 25, 35, 50, 74, 82, 103, 140, 205};
// Limits each moving phase of the ending to 64 * 30 = 1920 ms, however slow the speed or tall the
// screen.
constexpr std::uint32_t ENDING_MAX_FRAMES = 64;

// Frames of the ending step needed to cover `distance`; none when negative.
std::uint32_t ending_frames(float distance, float step) {
    // Rounds up so a partial step still gets a frame: 289 points at 22 per frame take 14 frames.
    // The saturating conversion turns a negative count into 0.
    const auto frames = saturate_cast<std::uint32_t>(std::ceil(distance / step));
    return frames < ENDING_MAX_FRAMES ? frames : ENDING_MAX_FRAMES;
}

} // namespace

// 7: a figure rises with a message box; in the ending the box falls on it,
// rises off the screen, the figure gets up and the box falls through.
void falling_box(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipseven.wav");
    const float W = in.W;
    const float H = in.H;
    // Centres the 174-point figure; screens narrower than 522 points use W - 504 instead, so 512
    // gives 8 and 500 gives 0.
    const float X = maxf(W - 348.0f < W / 2.0f - 87.0f ? W - 504.0f : W / 2.0f - 87.0f, 0.0f);

    // The figure's own mask is used only when it matches the figure in size.
    const BitmapSize figure = in.size(1711);
    // With no mask given, the sprite falls back to mask_bitmap_id.
    const std::optional<std::uint16_t> figure_mask = in.size(1712) == figure ? std::optional<std::uint16_t>(1712)
                                                                             : std::nullopt;
    const auto whole_figure = [&](float x, float y) { return draw::Sprite{std::nullopt, figure_mask, x, y, 1711}; };

    if (!in.ending) {
        const Reveal rv = reveal(252.0f, in.s);
        const float r = revealed_extent(rv, std::floor(in.t / 30.0f), 252.0f);
        // Shows the top r rows at H - r, so the whole figure moves up from the bottom edge. Once r
        // is capped at 252 this same line keeps it standing.
        frame.draws.push_back(draw::Sprite{draw::Rect{0.0f, 0.0f, 174.0f, r}, figure_mask, X, H - r, 1711});
        if (in.t >= 30.0f * static_cast<float>(rv.frames)) {
            // The box contains OK itself, so neither message_pos nor a balloon is set.
            frame.draws.push_back(draw::ClassicBox{{X - 110.0f, H - 462.0f, X + 153.0f, H - 336.0f}, true});
            frame.controls_shown = true;
        }
        return;
    }

    const float te = in.t - in.ending_start;
    const float step = maxf(22.0f * in.s, 2.0f); // points per 30 ms frame
    // Phases run in the order drop, rise, get up, stand, fall, though the rise is computed first.
    // The distances are H - 47 to leave the top, 289 from the resting box down to the squashed
    // figure, and H + 126 to pass the whole screen.
    const float rise_ms = 30.0f * static_cast<float>(ending_frames(H - 47.0f, step));
    const float drop_ms = 30.0f * static_cast<float>(ending_frames(289.0f, step));
    const float fall_ms = 30.0f * static_cast<float>(ending_frames(H + 126.0f, step));
    // Both drops are listed throughout the ending, after the opening cue, so positions in the cue
    // list stay fixed.
    add_cue(frame, in.ending_start, CueSource::Resource, "DROPBOMB");
    // The second sound comes 480 ms into the final fall, which starts 1900 ms after the rise ends.
    add_cue(frame, in.ending_start + rise_ms + drop_ms + 2380.0f, CueSource::Resource, "DROPBOMB");

    const float squashed_y = H - 47.0f;
    const float standing_y = H - 252.0f;
    if (te < drop_ms) {
        const float top = std::floor(te / 30.0f) * step + H - 462.0f;
        if (top + 126.0f > squashed_y) frame.draws.push_back(sprite(1610, 1710, X, squashed_y));
        else frame.draws.push_back(whole_figure(X, standing_y));
        frame.draws.push_back(draw::ClassicBox{{X - 110.0f, top, X + 153.0f, top + 126.0f}, false});
    } else if (te < rise_ms + drop_ms) {
        frame.draws.push_back(sprite(1610, 1710, X, squashed_y));
        // Lift starts at 0 with the box's bottom on H - 47, exactly where the drop was heading, so
        // the two phases join.
        const float lift = step * std::floor((te - drop_ms) / 30.0f);
        frame.draws.push_back(draw::ClassicBox{{X - 110.0f, H - 173.0f - lift, X + 153.0f, H - 47.0f - lift}, false});
    } else if (te < rise_ms + drop_ms + 1200.0f) {
        // Ten poses of 120 ms fill the 1200 ms, played backwards from 1609 to 1600.
        const auto m = saturate_cast<std::uint32_t>(std::floor((te - rise_ms - drop_ms) / 120.0f));
        // The guard keeps the unsigned subtraction from wrapping if rounding gives m = 10.
        const std::uint32_t i = m <= 9 ? 9 - m : 0;
        frame.draws.push_back(sprite(id_plus(1600, i), id_plus(1700, i), X + FIGURE_DX[i], standing_y + FIGURE_DY[i]));
    } else if (te < rise_ms + drop_ms + 1900.0f) {
        frame.draws.push_back(sprite(1600, 1700, X + 42.0f, standing_y));
    } else if (te < rise_ms + drop_ms + 1900.0f + fall_ms) {
        frame.draws.push_back(sprite(1600, 1700, X + 42.0f, standing_y));
        // Starts at 0, with the box just above the screen. It is pushed after the figure and so
        // passes in front of it.
        const float bottom = step * std::floor((te - rise_ms - drop_ms - 1900.0f) / 30.0f);
        frame.draws.push_back(draw::ClassicBox{{X - 110.0f, bottom - 126.0f, X + 153.0f, bottom}, false});
    } else {
        frame.finished = true;
    }
}

// 8: a figure rises above the taskbar.
void rise_above_taskbar(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipfour.wav");
    const BitmapSize size = in.size(1630);
    const float w = size.width;
    const float h = size.height;
    // Centred when the screen is at least three figures wide, otherwise shifted left to leave one
    // figure width free on the right: w = 200 gives 300 on 800 points and 100 on 500.
    const float x = maxf(minf(in.W - 2.0f * w, in.W / 2.0f - w / 2.0f), 0.0f);
    // Stands on the taskbar line, or on the screen's bottom edge when the figure is taller than
    // the space above that line.
    const float y = in.TB - h < 0.0f ? in.H - h : in.TB - h;
    const Reveal rv = reveal(h, in.s);
    const float reveal_end = 30.0f * static_cast<float>(rv.frames);

    if (in.t < reveal_end) {
        const float r = revealed_extent(rv, std::floor(in.t / 30.0f), h);
        // The bottom edge stays at y + h while rows are added above, so the figure is uncovered in
        // place, unlike the moving rise of animation 7.
        frame.draws.push_back(sprite_part(1630, 1730, x, y + h - r, {0.0f, h - r, w, h}));
        return;
    }
    const auto j = saturate_cast<std::uint16_t>(std::floor((in.t - reveal_end) / 60.0f));
    const std::uint32_t m = j < 7 ? j : 7u;
    frame.draws.push_back(sprite(id_plus(1630, m), id_plus(1730, m), x, y));
    // The last pose and the controls arrive together, 7 * 60 = 420 ms after the reveal.
    if (j >= 7) {
        frame.controls_shown = true;
        frame.balloon = place_balloon(in.W, x, x + w, maxf(y - 100.0f, 0.0f));
    }
}

// 9: two growing lines, then a figure; fixed times at any speed.
void two_lines(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipfive.wav");
    constexpr float FIGURE_WIDTH = 256.0f;
    // Centred from 768 points up; narrower screens keep 256 points free on the right for the
    // balloon.
    const float x = maxf(minf(in.W - 512.0f, in.W / 2.0f - 128.0f), 0.0f);
    const float y = in.TB - 220.0f < 92.0f ? in.H - 220.0f : minf(in.H - 220.0f, in.TB - 220.0f);

    if (in.t < 600.0f) {
        frame.draws.push_back(draw::Line{{x + 126.0f, y + 30.0f}, {x + 126.0f, y + 59.0f}, 1.0f});
        // From 300 ms the longer, thicker line is drawn over the first one in the same column.
        if (in.t >= 300.0f) {
            frame.draws.push_back(draw::Line{{x + 126.0f, y + 25.0f}, {x + 126.0f, y + 69.0f}, 2.0f});
        }
        return;
    }
    // Pose 1 is shown twice, and the final entry stays from 600 + 4 * 50 = 800 ms on.
    static constexpr std::array<std::uint32_t, 5> ORDER{0, 1, 2, 1, 3};
    const auto j = saturate_cast<std::uint32_t>(std::floor((in.t - 600.0f) / 50.0f));
    const std::uint32_t e = ORDER[j < 4 ? j : 4u];
    frame.draws.push_back(sprite(id_plus(1640, e), id_plus(1740, e), x, y));
    if (j >= 4) {
        frame.controls_shown = true;
        frame.balloon = place_balloon(in.W, x, x + FIGURE_WIDTH, maxf(y - 100.0f, 0.0f));
    }
}

// 10: a figure rises, gestures, and stands beside a white message board.
void message_board(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipsix.wav");
    const BitmapSize size = in.size(1650);
    const float w = size.width;
    const float h = size.height;
    // The board reaches 193 points left of x, so the minimum of 200 keeps it on the screen.
    const float x = maxf(minf(in.W - 2.0f * w, in.W / 2.0f - w / 2.0f), 200.0f);
    // The second test holds when the taskbar line lies below the screen's bottom; the figure then
    // stands on the bottom edge.
    const float y = (in.TB - h < 20.0f || in.TB - h > in.H - h) ? in.H - h : in.TB - h;
    const Reveal rv = reveal(h, in.s);
    const float reveal_end = 30.0f * static_cast<float>(rv.frames);
    // Speed 1 gives 32 frames, or 960 ms, which is eight rounds of the four poses. Above speed 16
    // the floor gives 0 and the minimum leaves one frame.
    const float gesture_ms = 30.0f * maxf(2.0f * std::floor(16.0f / in.s), 1.0f);

    if (in.t < reveal_end) {
        const float r = revealed_extent(rv, std::floor(in.t / 30.0f), h);
        frame.draws.push_back(sprite_part(1650, 1750, x, y + h - r, {0.0f, h - r, w, h}));
        return;
    }
    if (in.t < reveal_end + gesture_ms) {
        const auto j = saturate_cast<std::uint16_t>(std::floor((in.t - reveal_end) / 30.0f));
        const std::uint32_t pose = j % 4u;
        frame.draws.push_back(sprite(id_plus(1651, pose), id_plus(1751, pose), x, y));
        return;
    }
    const draw::Rect board{x - 193.0f, y - 1.0f, x + 14.0f, y + 106.0f};
    frame.draws.push_back(sprite(1651, 1751, x, y));
    frame.draws.push_back(draw::FillRect{std::nullopt, board, draw::WHITE});
    frame.draws.push_back(draw::StrokeRect{std::nullopt, board, 1.0f});
    frame.draws.push_back(draw::Text{std::nullopt, {x - 181.0f, y + 4.0f, x + 2.0f, y + 99.0f}, std::nullopt});
    frame.controls_shown = true;
    frame.message_pos = draw::Point{x - 160.0f, y + 112.0f};
}

// 11: a message panel rises from the bottom edge; a figure looks over it.
void rising_panel(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quiptwo.wav");
    const BitmapSize size = in.size(1660);
    const float w = size.width;
    const float h = size.height;
    const float rest_top = in.H - h - 40.0f;
    // The rise covers the panel and 40 points of space below it.
    const Reveal rv = reveal(h, in.s);
    // rv.frames covers only h, so the count is redone for h + 40: h = 240 gives step 16 and 18
    // frames, or 1800 ms, instead of 15.
    const float rise_end = 100.0f * static_cast<float>(saturate_cast<std::uint32_t>(std::ceil((h + 40.0f) / rv.step)));
    const draw::Rect full_clip{0.0f, 0.0f, 1.5f * w, in.H};

    if (in.t < rise_end) {
        // Same rule as revealed_extent, capped at h + 40 so the rise ends exactly at rest_top.
        const float r = minf((std::floor(in.t / 100.0f) + 1.0f) * rv.step, h + 40.0f);
        const float top = in.H - r;
        // The clip follows the panel's top but stops at the screen's upper edge when the panel is
        // taller than the screen.
        push_message_panel(0.0f, w, h, frame.draws, top, {0.0f, maxf(top, 0.0f), 1.5f * w, in.H}, 1660);
        return;
    }
    // Holds the finished panel for 100 ms before its bitmap changes from 1660 to 1661.
    if (in.t < rise_end + 100.0f) {
        push_message_panel(0.0f, w, h, frame.draws, rest_top, full_clip, 1660);
        return;
    }
    push_message_panel(0.0f, w, h, frame.draws, rest_top, full_clip, 1661);
    if (in.t >= rise_end + 450.0f) {
        const BitmapSize peeker = in.size(1662);
        // Pushed after the panel, so its lowest 20 points cover the panel's top edge near the
        // right side.
        frame.draws.push_back(sprite(1662, 1762, w - peeker.width - 10.0f, rest_top - peeker.height + 20.0f));
        frame.controls_shown = true;
        frame.message_pos = draw::Point{20.0f, rest_top + h / 2.0f};
    }
}

} // namespace pingwick::timeline
