// Animations 0 to 5: the plane, the saw, the figure with the sliding panel,
// the walker, the running pair and the hopper.
#include <array>
#include <cmath>

#include "anim2/timelines.h"

namespace pingwick::timeline {

// 0: a plane flies in from the left carrying the message.
void plane(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::Resource, "PLANE");
    const BitmapSize size = in.size(113);
    const float w = size.width;
    const float h = size.height;
    const float step = minf(maxf(14.0f * in.s, 2.0f), 32.0f); // points per 30 ms frame
    const float stop_frame = std::floor(in.W / step);
    const float n = minf(std::floor(in.t / 30.0f), stop_frame);

    const auto rows = saturate_cast<std::uint32_t>(maxf(in.H * 0.5f, 1.0f));
    const float y = static_cast<float>(in.seed % (rows == 0 ? 1u : rows)) + 20.0f;
    const float x = step * n - (step + w);

    frame.draws.push_back(sprite(113, 213, x, y));
    const std::uint32_t propeller = saturate_cast<std::uint16_t>(n) % 3u;
    frame.draws.push_back(sprite_implicit_mask(id_plus(1670, propeller), x + w - 46.0f, y));
    frame.draws.push_back(draw::Text{std::nullopt, {x + 9.0f, y + 5.0f, x + 226.0f, y + 88.0f}, std::nullopt});
    if (n >= stop_frame) {
        frame.controls_shown = true;
        frame.message_pos = draw::Point{x + 20.0f, y + h + 4.0f};
    }
}

// 1: a saw cuts a piece out of the desktop, which then falls off the screen.
void saw(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::Resource, "SAWSOUND");
    const float x0 = in.W / 2.0f - 105.0f;
    const float y0 = in.H / 2.0f - 119.0f;
    const float x1 = x0 + 210.0f;
    const float y1 = y0 + 238.0f;
    const float cut_ms = 1500.0f / in.s;
    const bool cut_done = in.t > cut_ms;
    const float fall = cut_done ? std::floor((in.t - cut_ms) / 30.0f) * maxf(6.0f * in.s, 1.0f) : 0.0f;

    if (cut_done) {
        frame.draws.push_back(draw::FillRect{std::nullopt, {x0, y0, x1, y1}, draw::Colour{64, 64, 64, 255}});
        frame.draws.push_back(sprite(112, 212, x0 + 30.0f, y0 + 96.0f));
        frame.draws.push_back(draw::Text{std::nullopt, {x0, y0, x1, y0 + 108.0f}, draw::Colour{0, 255, 255, 255}});
    }
    if (in.H > y0 + fall) frame.draws.push_back(draw::Snapshot{SNAPSHOT_AREA, {x0, y0 + fall, x1, y1 + fall}});

    // The cut runs down the left edge, along the bottom, up the right edge
    // and along the top; 896 is the outline's whole length.
    const std::array<std::array<draw::Point, 2>, 4> path{{
        {{{x0, y0}, {x0, y1}}},
        {{{x0, y1}, {x1, y1}}},
        {{{x1, y1}, {x1, y0}}},
        {{{x1, y0}, {x0, y0}}},
    }};
    float remaining = 896.0f * minf(in.t / cut_ms, 1.0f);
    for (const auto& [a, b] : path) {
        if (!(remaining > 0.0f)) break;
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float part = length > 0.0f ? minf(remaining / length, 1.0f) : 1.0f;
        frame.draws.push_back(draw::Line{{a.x, a.y + fall}, {a.x + dx * part, a.y + dy * part + fall}, 5.0f});
        remaining -= length;
    }

    if (cut_done && y0 + fall >= in.H) {
        frame.controls_shown = true;
        frame.message_pos = draw::Point{x0 + 70.0f, y1 - 26.0f};
    }
}

// 2: a figure rises from below, then a panel slides down out of a line.
void rise_and_panel(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quipone.wav");
    const float x = maxf(minf(in.W - 494.0f, in.W / 2.0f - 123.0f), 0.0f);
    const float y = in.TB - 283.0f < 10.0f ? in.H - 283.0f : in.TB - 283.0f;
    const BitmapSize size = in.size(1460);
    const float w = size.width;
    const float h = size.height;
    const Reveal rv = reveal(h, in.s);
    const float frame_ms = 45.0f / in.s;
    const float rise_end = static_cast<float>(rv.frames) * frame_ms;

    if (in.t < rise_end) {
        const float r = revealed_extent(rv, std::floor(in.t / frame_ms), h);
        frame.draws.push_back(sprite_part(1460, 1560, x + 3.0f, y + 25.0f + h - r, {0.0f, h - r, w, h}));
        return;
    }

    static constexpr std::array<float, 8> A{3, 26, 25, 1, 5, 1, 4, 0};
    static constexpr std::array<float, 8> B{25, 0, 25, 32, 46, 77, 145, 138};
    static constexpr std::array<float, 8> C{0, 0, 28, 46, 58, 111, 160, 215}; // panel bottom below y
    const auto j = saturate_cast<std::uint32_t>(std::floor((in.t - rise_end) / (90.0f / in.s)));
    const std::uint32_t m = j < 7u ? j : 7u;
    frame.draws.push_back(sprite(id_plus(1460, m), id_plus(1560, m), x + A[m], y + B[m]));
    if (j >= 2) {
        const float c = C[m];
        const draw::Rect clip{x + 20.0f, y, x + 209.0f, y + c};
        const draw::Rect panel{x + 20.0f, y + c - 224.0f, x + 209.0f, y + c};
        frame.draws.push_back(draw::FillRect{clip, panel, draw::WHITE});
        frame.draws.push_back(draw::StrokeRect{clip, panel, 4.0f});
        frame.draws.push_back(draw::Text{clip, {x + 30.0f, y + c - 214.0f, x + 199.0f, y + c - 10.0f}, std::nullopt});
    }
    if (j >= 7) {
        frame.controls_shown = true;
        frame.message_pos = draw::Point{x + 30.0f, y + 230.0f};
    }
}

// 3: a walker enters from the left and stops near the middle.
void walker(const Input& in, AnimationFrame& frame) {
    const float w = in.size(1470).width;
    const float frame_ms = 45.0f / in.s;
    const float y = in.H / 4.0f;

    // The walk may only stop on the last of its ten frames: the first frame
    // number 10 c + 9 below 100000 past the middle. The test is monotonic in
    // c (rounding keeps order), so a binary search finds the same frame as a
    // scan of all 10000 candidates.
    const auto past_middle = [&](std::uint32_t c) {
        return 15.0f * static_cast<float>(10 * c + 9) - w > in.W / 2.0f - w;
    };
    std::uint32_t low = 0;
    std::uint32_t high = 10000; // candidates [low, high) not yet decided
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (past_middle(mid)) high = mid;
        else low = mid + 1;
    }
    const std::uint32_t stop = low < 10000 ? 10 * low + 9 : 100001;

    const auto f = saturate_cast<std::int32_t>(std::floor(in.t / frame_ms));
    if (static_cast<std::int64_t>(f) < static_cast<std::int64_t>(stop)) {
        // Euclidean remainder: an instant before the start still names one of the ten frames.
        const auto cycle = static_cast<std::uint32_t>(((f % 10) + 10) % 10);
        frame.draws.push_back(sprite(id_plus(1470, cycle), id_plus(1570, cycle), 15.0f * static_cast<float>(f) - w, y));
        return;
    }
    const float x = 15.0f * static_cast<float>(stop) - w;
    frame.draws.push_back(sprite(1480, 1580, x + 90.0f, y + 7.0f));
    frame.controls_shown = true;
    frame.balloon = Balloon{{(w + 40.0f) / 2.0f + x + 30.0f, maxf(in.H / 4.0f - 60.0f, 0.0f)}, true};
}

// 4: two figures run in from the left side by side; the speed is not used.
void pair(const Input& in, AnimationFrame& frame) {
    add_cue(frame, 0.0f, CueSource::File, "quiptwo.wav");
    const BitmapSize first = in.size(1420);
    const BitmapSize second = in.size(1426);
    const float lead = (first.width + 45.0f) * 1.5f;
    const float stop_frame = std::floor((in.W / 2.0f + lead / 2.0f) / 30.0f) + 1.0f;
    const float m = minf(std::floor(in.t / 30.0f), stop_frame);
    const std::uint32_t k = saturate_cast<std::uint16_t>(m) % 6u;
    const float front = 30.0f * m;

    frame.draws.push_back(sprite(id_plus(1420, k), id_plus(1520, k), front - lead, 122.0f));
    frame.draws.push_back(
        sprite(id_plus(1426, k), id_plus(1526, k), front - second.width, 122.0f + first.height - second.height));
    if (m >= stop_frame) {
        frame.controls_shown = true;
        frame.balloon = place_balloon(in.W, front - lead, front, 0.0f);
    }
}

// 5: a hopper hops in from the left in four-phase hops until it passes the middle.
void hopper(const Input& in, AnimationFrame& frame) {
    static constexpr std::array<float, 4> DURATION{100, 100, 100, 120}; // ms at speed 1
    static constexpr std::array<float, 4> ADVANCE{50, 20, 0, 0};        // on entering the phase
    static constexpr std::array<float, 4> LIFT{30, 40, 0, 0};
    static constexpr std::uint32_t MAX_CHANGES = 100000;

    const float w = in.size(1440).width;
    std::array<float, 4> duration{};
    for (std::size_t p = 0; p < 4; ++p) duration[p] = DURATION[p] / in.s;

    float x = -w;
    std::uint32_t p = 0;
    float phase_start = 0.0f;
    std::uint32_t changes = 0;
    bool arrived = false;
    float arrival = 0.0f;
    while (!(phase_start + duration[p] > in.t)) {
        const float next_start = phase_start + duration[p];
        p = (changes + 1) % 4;
        x += ADVANCE[p];
        ++changes;
        phase_start = next_start;
        if (p == 2 && x > in.W / 2.0f - w) {
            arrived = true;
            arrival = phase_start;
            break;
        }
        if (changes >= MAX_CHANGES) {
            p = 1;
            break;
        }
    }

    if (!arrived) {
        frame.draws.push_back(sprite(id_plus(1440, p), id_plus(1540, p), x, 140.0f - LIFT[p]));
        return;
    }
    if (in.t < arrival + 200.0f) {
        frame.draws.push_back(sprite(1444, 1544, x, 140.0f));
        return;
    }
    frame.draws.push_back(sprite(1445, 1545, x, 140.0f));
    frame.controls_shown = true;
    frame.balloon = place_balloon(in.W, x, x + w, 40.0f);
}

} // namespace pingwick::timeline
