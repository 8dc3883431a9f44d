// The six built-in drawings as painter shapes at set instants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alerts/builtin_pictures.h"

namespace pingwick {
namespace {

using namespace picture;

constexpr Point CENTRE{80, 80};
constexpr float RADIUS = 80;

// Starts inside out, with x0 and y0 at the largest float and x1 and y1 at its negative, so the
// first add sets all four sides. The members initialise in order, which is why the later ones may
// read x0; keep x0 first.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    void add(Point p, float grow = 0) {
        x0 = std::min(x0, p.x - grow);
        y0 = std::min(y0, p.y - grow);
        x1 = std::max(x1, p.x + grow);
        y1 = std::max(y1, p.y + grow);
    }
};

// The extent of every point the shapes name (circle centres grown by their radius).
Box extent(const std::vector<PictureShape>& shapes) {
    Box box;
    for (const PictureShape& shape : shapes) {
        std::visit(
            [&](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, Disc> || std::is_same_v<T, Ring>) {
                    box.add(s.centre, s.radius);
                } else if constexpr (std::is_same_v<T, Segment>) {
                    box.add(s.from);
                    box.add(s.to);
                } else if constexpr (std::is_same_v<T, RoundedRect>) {
                    box.add({s.rect.x0, s.rect.y0});
                    box.add({s.rect.x1, s.rect.y1});
                } else {
                    // Polyline and ConvexFill end up here. A new shape type without a range of
                    // points named `points` fails to compile until it gets its own branch.
                    for (Point p : s.points) box.add(p);
                }
            },
            shape);
    }
    return box;
}

// Keeps the order of the list, so the indices in the tests below depend on the order in which a
// picture emits its shapes.
template <typename T>
std::vector<T> all_of(const std::vector<PictureShape>& shapes) {
    std::vector<T> out;
    for (const PictureShape& s : shapes) {
        if (const T* t = std::get_if<T>(&s)) out.push_back(*t);
    }
    return out;
}

// Walks the closed outline and takes the cross product of each pair of neighbouring edges; the
// outline passes when the turns all have one sign. For the square (0,0), (1,0), (1,1), (0,1) the
// first turn gives 1 * 1 - 0 * 0 = 1, and so do the other three. An empty list passes.
bool is_convex(const std::vector<Point>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Nearly straight corners and repeated points give a product around 0 whose sign may be
        // rounding noise, so they don't count as a turn.
        if (std::fabs(cross) < 1e-3f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(BuiltinPictures, StandAtRestAtTimeZero) {
    // Alarm clock: the case centred, its face white inside, the hands from the centre.
    const auto clock = builtin_picture(0, CENTRE, RADIUS, 0);
    const auto discs = all_of<Disc>(clock);
    ASSERT_EQ(discs.size(), 4u);
    EXPECT_EQ(discs[2].centre, CENTRE);
    EXPECT_FLOAT_EQ(discs[2].radius, 60);
    EXPECT_EQ(discs[3].colour, (Rgba{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(discs[0].centre.x, 80 - 44);
    EXPECT_FLOAT_EQ(discs[0].centre.y, 80 - 57.6f);
    const auto hands = all_of<Segment>(clock);
    EXPECT_EQ(hands[2].from, CENTRE);
    EXPECT_EQ(hands[2].to, (Point{80, 80 - 36}));

    // Bell: hangs straight, the clapper under the pivot.
    const auto bell = builtin_picture(1, CENTRE, RADIUS, 0);
    const auto bell_discs = all_of<Disc>(bell);
    ASSERT_EQ(bell_discs.size(), 2u);
    EXPECT_EQ(bell_discs[0].centre, (Point{80, 80 - 64 + 116}));
    EXPECT_EQ(bell_discs[1].centre, (Point{80, 16}));

    // Sticky note: the paper square 1.5 R wide around the centre.
    const auto note = all_of<RoundedRect>(builtin_picture(2, CENTRE, RADIUS, 0));
    ASSERT_EQ(note.size(), 3u);
    EXPECT_EQ(note[1].rect, (Rect{20, 20, 140, 140}));
    // The first rectangle is the paper's square moved 5 right and 5 down; it comes before the
    // paper, which then covers all but its edge.
    EXPECT_EQ(note[0].rect, (Rect{25, 25, 145, 145}));
    EXPECT_EQ(note[0].colour, (Rgba{185, 185, 185, 255})); // opaque: nothing blends with the key
    EXPECT_FALSE(note[2].filled);

    // Owl: open eyes (t = 0 is no blink) at rest height.
    const auto owl = builtin_picture(5, CENTRE, RADIUS, 0);
    const auto body = all_of<RoundedRect>(owl);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].rect, (Rect{32, 28, 128, 148}));
    EXPECT_FLOAT_EQ(body[0].radius, 40);
}

TEST(BuiltinPictures, MoveOnlyAsFarAsTheirMotionAllows) {
    struct Case {
        std::size_t number;
        float max_dx, max_up, max_down;
    };
    // The clock's ringing marks pulse by 0.05 R along their angle as it shakes.
    const Case cases[] = {{0, 3, 0.05f * RADIUS, 0.05f * RADIUS}, {2, 0, 4, 4}, {3, 0, 5, 5}, {5, 0, 3, 0}};
    for (const Case& c : cases) {
        const Box rest = extent(builtin_picture(c.number, CENTRE, RADIUS, 0));
        float dx = 0, up = 0, down = 0;
        for (int i = 0; i <= 400; ++i) {
            const float t = static_cast<float>(i) * 0.0125f;
            const Box b = extent(builtin_picture(c.number, CENTRE, RADIUS, t));
            // Compares just the left and top edges with the rest pose; y grows downward, so a
            // smaller y0 is a move up.
            dx = std::max(dx, std::fabs(b.x0 - rest.x0));
            up = std::max(up, rest.y0 - b.y0);
            down = std::max(down, b.y0 - rest.y0);
        }
        EXPECT_LE(dx, c.max_dx + 0.01f) << c.number;
        // The limits alone would pass for a frozen picture, so the three maxima together must
        // exceed 0.5.
        EXPECT_GT(dx + up + down, 0.5f) << c.number << " never moves";
        EXPECT_LE(up, c.max_up + 0.01f) << c.number;
        EXPECT_LE(down, c.max_down + 0.01f) << c.number;
    }
}

TEST(BuiltinPictures, OwlBlinksForAShareOfEverySecond) {
    auto eyes_closed = [](float t) {
        const auto shapes = builtin_picture(5, CENTRE, RADIUS, t);
        // Closed eyes are two lines; open ones two black pupils.
        return all_of<Segment>(shapes).size() == 2 && all_of<Disc>(shapes).size() == 2;
    };
    // The instants fit a cycle of 1 / 1.3, about 0.769: t = 0.05 is 0.065 of a cycle and closed,
    // 0.1 is 0.13 and open, and 0.02 past the first full cycle the eyes are shut again.
    EXPECT_TRUE(eyes_closed(0.05f));
    EXPECT_FALSE(eyes_closed(0.1f));
    EXPECT_TRUE(eyes_closed(1.0f / 1.3f + 0.02f));
    EXPECT_FALSE(eyes_closed(0.5f));
}

TEST(BuiltinPictures, AnyOtherNumberDrawsTheOwl) {
    const auto owl = builtin_picture(5, CENTRE, RADIUS, 0.3f);
    for (std::size_t n : {6u, 100u}) EXPECT_EQ(builtin_picture(n, CENTRE, RADIUS, 0.3f).size(), owl.size()) << n;
    EXPECT_EQ(extent(builtin_picture(100, CENTRE, RADIUS, 0.3f)).y0, extent(owl).y0);
}

TEST(BuiltinPictures, EveryFillIsConvexAndTheBellsOutlineKeepsItsFlare) {
    for (std::size_t n = 0; n < 6; ++n) {
        for (float t : {0.0f, 0.07f, 0.4f}) {
            for (const auto& fill : all_of<ConvexFill>(builtin_picture(n, CENTRE, RADIUS, t))) {
                EXPECT_TRUE(is_convex(fill.points)) << n << " at " << t;
            }
        }
    }
    // The flared shape isn't convex, so it is filled as two convex pieces and outlined by one
    // closed line of six points; the last check fails if the flare is lost.
    const auto bell = builtin_picture(1, CENTRE, RADIUS, 0);
    EXPECT_EQ(all_of<ConvexFill>(bell).size(), 2u);
    const auto outline = all_of<Polyline>(bell);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_TRUE(outline[0].closed);
    EXPECT_EQ(outline[0].points.size(), 6u);
    EXPECT_FALSE(is_convex(outline[0].points));
}

TEST(BuiltinPictures, SunsRaysTurnWhileTheSunStandsStill) {
    const auto a = builtin_picture(4, CENTRE, RADIUS, 0);
    const auto b = builtin_picture(4, CENTRE, RADIUS, 1);
    EXPECT_EQ(all_of<Segment>(a).size(), 12u);
    EXPECT_EQ(all_of<Segment>(a)[0].from, (Point{80 + 49.6f, 80}));
    EXPECT_NE(all_of<Segment>(a)[0].from, all_of<Segment>(b)[0].from);
    EXPECT_EQ(all_of<Disc>(a)[0].centre, all_of<Disc>(b)[0].centre);
    EXPECT_EQ(all_of<Polyline>(a)[0].points.size(), 11u);
}

TEST(BuiltinPictures, BellSwingsAboutItsPivot) {
    const float t = std::asin(1.0f) / 18; // s = 1: the widest swing
    const auto bell = builtin_picture(1, CENTRE, RADIUS, t);
    const auto discs = all_of<Disc>(bell);
    EXPECT_EQ(discs[1].centre, (Point{80, 16})); // the crown stays
    const float a = 0.35f;
    // The swing angle is 0.35 radians at its widest. The clapper, 116 from the pivot, then lies
    // near (40.2, 125.0) instead of (80, 132) at rest.
    EXPECT_NEAR(discs[0].centre.x, 80 - 116 * std::sin(a), 0.01f);
    EXPECT_NEAR(discs[0].centre.y, 16 + 116 * std::cos(a), 0.01f);
}

} // namespace
} // namespace pingwick
