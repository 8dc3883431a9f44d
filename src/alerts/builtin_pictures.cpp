/*
 * Builds six small animated pictures as flat lists of shapes, from a centre, a size r and a time
 * t. builtin_picture derives a swing between -1 and 1 from t and passes it to the drawing function
 * chosen by number, except for the sun, which turns with t alone. Each function appends its shapes
 * from back to front, so the order of the calls decides what covers what. Nothing is kept between
 * calls: the same arguments give the same picture.
 */
#include "alerts/builtin_pictures.h"

#include <cmath>
#include <numbers>

namespace pingwick {

namespace {

using namespace picture;

constexpr Rgba RED{220, 40, 40, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba BROWN{120, 80, 0, 255};
constexpr Rgba NOTE_SHADOW{185, 185, 185, 255};

// Positive dy points down the screen, so parts above the centre have negative offsets.
Point at(Point p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

// A filled closed outline of a convex shape.
void outlined_convex(std::vector<PictureShape>& out, std::vector<Point> points, Rgba fill) {
    // The fill copies the points and the outline then takes them by move, so the fill must come
    // first. Corners must be given in order around the shape.
    out.push_back(ConvexFill{points, fill});
    out.push_back(Polyline{std::move(points), true});
}

// The whole clock shakes sideways by up to 3 units, since every part is placed from k.
void alarm_clock(std::vector<PictureShape>& out, Point c, float r, float s) {
    const Point k = at(c, 3 * s, 0);
    for (float side : {-1.0f, 1.0f}) {
        // The bell centres lie about 0.91r from k and reach in to about 0.69r. The 0.75r body,
        // added later, covers that inner edge.
        const Point bell = at(k, side * 0.55f * r, -0.72f * r);
        out.push_back(Disc{bell, 0.22f * r, RED});
        out.push_back(Ring{bell, 0.22f * r});
    }
    out.push_back(Segment{at(k, -0.5f * r, 0.6f * r), at(k, -0.7f * r, 0.95f * r)});
    out.push_back(Segment{at(k, 0.5f * r, 0.6f * r), at(k, 0.7f * r, 0.95f * r)});
    out.push_back(Disc{k, 0.75f * r, RED});
    out.push_back(Disc{k, 0.6f * r, WHITE});
    out.push_back(Ring{k, 0.75f * r});
    out.push_back(Segment{k, at(k, 0, -0.45f * r)});
    out.push_back(Segment{k, at(k, 0.3f * r, 0.1f * r)});
    // The start of the ringing marks pulses between 0.9r and r: for r = 100 it moves from 90 to
    // 100. Their length stays 12 units at any size.
    const float u = r * (0.95f + 0.05f * s);
    for (float a : {0.3f, 0.55f, 0.8f}) {
        out.push_back(Segment{at(k, u * std::cos(a), -0.3f * r - u * std::sin(a)),
                              at(k, (u + 12) * std::cos(a), -0.3f * r - (u + 12) * std::sin(a)),
                              {255, 140, 0, 255},
                              2});
    }
}

void bell(std::vector<PictureShape>& out, Point c, float r, float s) {
    // The bell hangs from p, which stays still while the rest turns about it by up to 0.35
    // radians, some 20 degrees.
    const Point p = at(c, 0, -0.8f * r);
    const float a = 0.35f * s;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    // Rotates a point given relative to p. At s = 1 the clapper at (0, 1.45r) lands near (-0.50r,
    // 1.36r), so a positive swing moves the bottom to the left.
    auto frame = [&](float x, float y) { return at(p, x * ca - y * sa, x * sa + y * ca); };
    const Point top_l = frame(-0.2f * r, 0), top_r = frame(0.2f * r, 0);
    const Point waist_r = frame(0.45f * r, 0.9f * r), rim_r = frame(0.7f * r, 1.3f * r);
    const Point rim_l = frame(-0.7f * r, 1.3f * r), waist_l = frame(-0.45f * r, 0.9f * r);
    constexpr Rgba GOLD{240, 190, 30, 255};
    // The body flares out at its waist, so it is filled as two convex pieces.
    out.push_back(ConvexFill{{top_l, top_r, waist_r, waist_l}, GOLD});
    out.push_back(ConvexFill{{waist_l, waist_r, rim_r, rim_l}, GOLD});
    // One outline runs round both pieces, so no line shows across the waist where they meet.
    out.push_back(Polyline{{top_l, top_r, waist_r, rim_r, rim_l, waist_l}, true});
    out.push_back(Disc{frame(0, 1.45f * r), 0.16f * r, BROWN});
    out.push_back(Disc{p, 0.1f * r, BROWN});
}

void sticky_note(std::vector<PictureShape>& out, Point c, float r, float s) {
    // The note bobs up and down by up to 4 units. Every part must include d, directly or through
    // note, or it would drift from the paper.
    const float d = 4 * s;
    const Rect note{c.x - 0.75f * r, c.y - 0.75f * r + d, c.x + 0.75f * r, c.y + 0.75f * r + d};
    // Black at 70/255 as it falls on a light desktop: a translucent shadow
    // would blend with the magenta key and show purple.
    out.push_back(RoundedRect{{note.x0 + 5, note.y0 + 5, note.x1 + 5, note.y1 + 5}, 2, NOTE_SHADOW});
    out.push_back(RoundedRect{note, 2, {255, 240, 110, 255}});
    out.push_back(RoundedRect{note, 2, {180, 160, 40, 255}, false, 1.5f});
    for (float f : {-0.4f, -0.15f, 0.1f, 0.35f}) {
        const float y = c.y + d + f * r;
        // The lines stop 12 units short of each edge, so they have length only when r is above 16.
        out.push_back(Segment{{c.x - 0.75f * r + 12, y}, {c.x + 0.75f * r - 12, y}, {120, 120, 220, 255}, 1.5f});
    }
    out.push_back(Disc{{c.x, c.y - 0.75f * r + 6 + d}, 7, RED});
}

void rocket(std::vector<PictureShape>& out, Point c, float r, float s, float t) {
    const Point o = at(c, 0, 5 * s);
    auto pt = [&](float x, float y) { return at(o, x * r, y * r); };
    outlined_convex(out, {pt(-0.32f, 0.2f), pt(-0.6f, 0.75f), pt(-0.32f, 0.55f)}, RED);
    outlined_convex(out, {pt(0.32f, 0.2f), pt(0.32f, 0.55f), pt(0.6f, 0.75f)}, RED);
    outlined_convex(out, {pt(0, -1), pt(0.32f, -0.4f), pt(0.32f, 0.55f), pt(-0.32f, 0.55f), pt(-0.32f, -0.4f)},
                    {230, 230, 240, 255});
    out.push_back(Disc{pt(0, -0.25f), 0.15f * r, {80, 160, 255, 255}});
    out.push_back(Ring{pt(0, -0.25f), 0.15f * r});
    // The flame flickers at its own, faster rate.
    const float tip = 0.93f + 0.15f * std::fabs(std::sin(30 * t));
    out.push_back(ConvexFill{{pt(-0.2f, 0.58f), pt(0.2f, 0.58f), pt(0, tip)}, {255, 150, 0, 255}});
}

void sunshine(std::vector<PictureShape>& out, Point c, float r, float t) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart and turn at 0.8 radians per unit of t. They begin at
        // 0.62r, leaving a gap around the 0.55r face.
        const float b = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 12 + 0.8f * t;
        out.push_back(Segment{at(c, 0.62f * r * std::cos(b), 0.62f * r * std::sin(b)),
                              at(c, 0.92f * r * std::cos(b), 0.92f * r * std::sin(b)),
                              {255, 170, 0, 255},
                              5});
    }
    out.push_back(Disc{c, 0.55f * r, {255, 220, 40, 255}});
    out.push_back(Ring{c, 0.55f * r});
    out.push_back(Disc{at(c, -0.2f * r, -0.12f * r), 4, BLACK});
    out.push_back(Disc{at(c, 0.2f * r, -0.12f * r), 4, BLACK});
    Polyline smile;
    for (int j = 0; j <= 10; ++j) {
        // Eleven points run from 0.3 to 2.8 radians. Sine is positive there and y grows downward,
        // so the arc lies below the centre and curves as a smile.
        const float f = 0.3f + 0.25f * static_cast<float>(j);
        smile.points.push_back(at(c, 0.28f * r * std::cos(f), 0.25f * r * std::sin(f)));
    }
    out.push_back(std::move(smile));
}

void owl(std::vector<PictureShape>& out, Point c, float r, float s, float t) {
    // It hops: it only ever rises from its rest position.
    const Point o = at(c, 0, -3 * std::fabs(s));
    auto pt = [&](float x, float y) { return at(o, x * r, y * r); };
    constexpr Rgba TUFT{140, 90, 40, 255};
    // The tufts come before the body, which covers their inner lower corners.
    outlined_convex(out, {pt(-0.55f, -0.55f), pt(-0.35f, -0.95f), pt(-0.15f, -0.6f)}, TUFT);
    outlined_convex(out, {pt(0.15f, -0.6f), pt(0.35f, -0.95f), pt(0.55f, -0.55f)}, TUFT);
    const Point b0 = pt(-0.6f, -0.65f), b1 = pt(0.6f, 0.85f);
    out.push_back(RoundedRect{{b0.x, b0.y, b1.x, b1.y}, 0.5f * r, {160, 110, 60, 255}});
    out.push_back(RoundedRect{{b0.x, b0.y, b1.x, b1.y}, 0.5f * r, BLACK, false});
    // The fractional part of 1.3t runs from 0 to 1 about every 0.77 of t. The eyes are shut for
    // the first 8 percent of it, so at t = 0 the owl starts with closed eyes.
    const float blink = 1.3f * t - std::floor(1.3f * t);
    for (float side : {-1.0f, 1.0f}) {
        const Point e = pt(side * 0.27f, -0.3f);
        out.push_back(Disc{e, 0.22f * r, WHITE});
        out.push_back(Ring{e, 0.22f * r});
        if (blink >= 0.08f) out.push_back(Disc{e, 0.09f * r, BLACK});
        else out.push_back(Segment{at(e, -0.15f * r, 0), at(e, 0.15f * r, 0)});
    }
    outlined_convex(out, {pt(-0.08f, -0.12f), pt(0.08f, -0.12f), pt(0, 0.05f)}, {255, 170, 0, 255});
}

} // namespace

std::vector<PictureShape> builtin_picture(std::size_t number, Point centre, float r, float t) {
    std::vector<PictureShape> out;
    // One full swing takes about 0.35 of t, and t = 0 gives the rest position.
    const float s = std::sin(18 * t);
    switch (number) {
    case 0: alarm_clock(out, centre, r, s); break;
    case 1: bell(out, centre, r, s); break;
    case 2: sticky_note(out, centre, r, s); break;
    case 3: rocket(out, centre, r, s, t); break;
    case 4: sunshine(out, centre, r, t); break;
    // Number 5 and anything above it give the owl, so no number yields an empty picture.
    default: owl(out, centre, r, s, t); break;
    }
    return out;
}

} // namespace pingwick
