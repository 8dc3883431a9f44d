// Fixture cartoon libraries built with the test NE writer: a data segment
// holding the id and description name tables, the 16-bit tables and the
// sound names at the offsets the loader reads, plus bitmap resources.
// Header-only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/cartoon_library.h"
#include "ne_writer.h"

namespace pingwick::test {

struct Library1Fixture {
    std::vector<std::string> ids;
    std::vector<std::string> descriptions;
    std::vector<std::int16_t> figures;         // table A
    std::vector<std::int16_t> balloon_x;       // table B
    std::vector<std::int16_t> balloon_lift;    // table C
    std::map<std::size_t, std::string> sounds; // by slot, written at the slot's sound offset
    std::map<std::uint16_t, ByteVec> bitmaps;  // bitmap resources by number
};

// 47 slots: ids "char0".., descriptions "Character 0".., slot i < 45 shows
// bitmap 1000 + i (present), balloon x 3 i - 20, lift 40 - 2 i, sound "s{i}.wav".
inline Library1Fixture default_library1() {
    Library1Fixture f;
    const ByteVec pixel = rgb_bitmap({{{1, 2, 3}}});
    for (std::size_t i = 0; i < 47; ++i) {
        f.ids.push_back("char" + std::to_string(i));
        f.descriptions.push_back("Character " + std::to_string(i));
        f.figures.push_back(i < 45 ? static_cast<std::int16_t>(1000 + i) : 0);
        f.balloon_x.push_back(static_cast<std::int16_t>(3 * static_cast<int>(i) - 20));
        f.balloon_lift.push_back(static_cast<std::int16_t>(40 - 2 * static_cast<int>(i)));
        if (i < 45) f.bitmaps[static_cast<std::uint16_t>(1000 + i)] = pixel;
    }
    for (std::size_t i = 0; i < 46; ++i) f.sounds[i] = "s" + std::to_string(i) + ".wav";
    return f;
}

inline ByteVec library1_data_segment(const Library1Fixture& f) {
    DataSegment segment(4000, 3500);
    using L = Library1Layout;
    segment.name_table(L::IDS, f.ids);
    segment.name_table(L::DESCRIPTIONS, f.descriptions);
    segment.i16_table(L::FIGURE_BITMAPS, f.figures);
    segment.i16_table(L::BALLOON_X, f.balloon_x);
    segment.i16_table(L::BALLOON_LIFT, f.balloon_lift);
    for (const auto& [slot, name] : f.sounds) segment.put_cstring(ID_SOUND_OFFSETS.at(slot), name);
    return segment.bytes;
}

inline ByteVec build_library1(const Library1Fixture& f) {
    NeImage image;
    image.segments = {ByteVec(32, 0xC3), library1_data_segment(f)};
    for (const auto& [id, bitmap] : f.bitmaps) image.add(NE_RESOURCE_BITMAP, id, bitmap);
    return write_ne(image);
}

struct Library2Fixture {
    std::vector<std::string> ids;
    std::vector<std::string> descriptions;
    std::vector<std::int16_t> flags; // table V
};

// 13 slots, ids "cartoon0".., every animation flag 2.
inline Library2Fixture default_library2() {
    Library2Fixture f;
    for (std::size_t i = 0; i < 13; ++i) {
        f.ids.push_back("cartoon" + std::to_string(i));
        f.descriptions.push_back("Cartoon " + std::to_string(i));
        f.flags.push_back(2);
    }
    return f;
}

inline ByteVec build_library2(const Library2Fixture& f, std::optional<std::size_t> segment_size = std::nullopt) {
    DataSegment segment(1100, 460); // texts between the two name tables
    using L = Library2Layout;
    segment.name_table(L::IDS, f.ids);
    segment.name_table(L::DESCRIPTIONS, f.descriptions);
    segment.i16_table(L::ANIMATION_FLAGS, f.flags);
    if (segment_size) segment.bytes.resize(*segment_size);
    NeImage image;
    image.segments = {ByteVec(16, 0), segment.bytes};
    return write_ne(image);
}

} // namespace pingwick::test
