// Helpers for the animation tests: readable printing of frames, a bitmap
// size table standing in for a library, and a fixture library whose bitmap
// resources carry only headers.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "anim2/animation_frame.h"

namespace pingwick {

// Turns frame parts into readable text for failed comparisons and computes frames from a plain map
// of bitmap sizes. frame_at wraps the map with lookup and passes it to the animation code, so no
// library is needed; header_only_library puts the same map into a CartoonLibrary for code that
// wants one. The parameter helpers supply the screen, speed and seed.
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    // int{} makes the channels print as numbers; a byte-sized channel would be streamed as a
    // character.
    return os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
} // namespace pingwick

namespace pingwick::draw {

// Lets the printers below stream optional fields directly: an empty one reads "none", so a sprite
// without a source rectangle ends in "source none".
template <typename T>
std::ostream& operator<<(std::ostream& os, const std::optional<T>& v) {
    if (!v) return os << "none";
    return os << *v;
}
inline std::ostream& operator<<(std::ostream& os, const Sprite& s) {
    os << "Sprite " << s.bitmap_id << " mask ";
    if (s.mask) os << *s.mask;
    else os << "implicit";
    return os << " at " << Point{s.x, s.y} << " source " << s.source;
}
inline std::ostream& operator<<(std::ostream& os, const FillRect& f) {
    return os << "FillRect " << f.rect << " " << f.colour << " clip " << f.clip;
}
inline std::ostream& operator<<(std::ostream& os, const StrokeRect& s) {
    return os << "StrokeRect " << s.rect << " width " << s.width << " clip " << s.clip;
}
inline std::ostream& operator<<(std::ostream& os, const Text& t) {
    return os << "Text " << t.rect << " fill " << t.fill << " clip " << t.clip;
}
inline std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "Line " << l.from << " -> " << l.to << " width " << l.width;
}
inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    return os << "Snapshot " << s.rect << " of " << s.source_area;
}
inline std::ostream& operator<<(std::ostream& os, const ClassicBox& b) {
    return os << "ClassicBox " << b.rect << (b.with_ok ? " with OK" : " without OK");
}

} // namespace pingwick::draw

namespace pingwick {

// Hook that googletest calls to print a value. The visitor streams whichever command is held, so
// each alternative of the variant needs its own operator<< or this does not compile.
inline void PrintTo(const DrawCommand& command, std::ostream* os) {
    std::visit([os](const auto& c) { *os << c; }, command);
}
inline std::ostream& operator<<(std::ostream& os, const Balloon& b) {
    return os << "balloon at " << b.top_left << (b.right_of_figure ? " right" : " left");
}
inline std::ostream& operator<<(std::ostream& os, const SoundCue& c) {
    return os << (c.source == CueSource::File ? "file " : "resource ") << c.name << " at " << c.start_ms;
}
inline std::ostream& operator<<(std::ostream& os, const BitmapSize& s) { return os << s.width << " x " << s.height; }

namespace test {

using SizeTable = std::map<std::uint16_t, BitmapSize>;

// The returned function refers to the table without copying it, so the table must outlive it. An
// id missing from the table gives a default BitmapSize, not an error.
inline BitmapSizeLookup lookup(const SizeTable& table) {
    return [&table](std::uint16_t id) {
        const auto found = table.find(id);
        return found == table.end() ? BitmapSize{} : found->second;
    };
}

// A library whose numbered bitmap resources hold only a 12-byte core header
// with the given sizes; enough for everything but decoding pixels.
inline CartoonLibrary header_only_library(const SizeTable& table) {
    NeModule module;
    for (const auto& [id, size] : table) {
        // Taken before the resize, this is where the new header starts: 0, 12, 24 and so on in id
        // order.
        const auto offset = module.bytes.size();
        module.bytes.resize(offset + 12, 0);
        put_u32le(module.bytes.data() + offset, 12);
        // The core header has 16-bit width and height fields, so larger sizes would be cut to
        // their low 16 bits.
        put_u16le(module.bytes.data() + offset + 4, static_cast<std::uint16_t>(size.width));
        put_u16le(module.bytes.data() + offset + 6, static_cast<std::uint16_t>(size.height));
        // One plane, then 8 bits per pixel.
        put_u16le(module.bytes.data() + offset + 8, 1);
        put_u16le(module.bytes.data() + offset + 10, 8);
        // The span is an offset and length, not a pointer, so it stays valid when the bytes grow
        // or the module is moved.
        module.numeric_resources[{NE_RESOURCE_BITMAP, id}] = FileSpan{offset, 12};
    }
    CartoonLibrary library;
    library.name = "Library #2";
    library.module = std::move(module);
    return library;
}

// The third field is 48 above the bottom edge: a height of 1080 gives 1032.
inline AnimParams screen(float width, float height, float speed = 1.0f, std::uint32_t seed = 0) {
    return AnimParams{width, height, height - 48.0f, speed, seed};
}

inline const AnimParams FULL_HD = screen(1920, 1080);

// Works on its own copy, so a shared base such as FULL_HD stays unchanged.
inline AnimParams with_speed(AnimParams p, float speed) {
    p.speed = speed;
    return p;
}

// By default the frame is computed as not ending; tests of the ending pass true and its start
// time.
inline AnimationFrame frame_at(std::uint64_t index, float t, const AnimParams& params, const SizeTable& sizes,
                               bool ending = false, float ending_start = 0.0f) {
    return animation_frame_from_sizes(index, t, params, lookup(sizes), ending, ending_start);
}

} // namespace test
} // namespace pingwick
