// The pop-up catalogue: the Built-in library and the two legacy NE cartoon
// libraries, and the tables in their data segments turned into pop-up
// entries. Installing them is library_install.h's, reading them
// library_load.h's.
//
// [SECTION] Catalogue records
// [SECTION] Data-segment tables
// [SECTION] Bitmaps of a library
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ne/ne_bitmap.h"
#include "ne/ne_module.h"

namespace pingwick {

// [SECTION] Catalogue records

enum class PopupKind : std::uint16_t {
    BuiltIn = 0,
    Character = 1,
    Cartoon = 2,
    Saying = 3,
    Random = 4,
};

struct PopupEntry {
    std::string id; // action tag, matched without regard to case
    std::string description;
    std::optional<std::string> sound; // a sound file name played on open
    PopupKind kind = PopupKind::BuiltIn;
    std::uint16_t bitmap_id = 0; // Character: figure bitmap; its mask is mask_bitmap_id(bitmap_id)
    std::int32_t x_offset = 0;   // Character: balloon x from the figure's left edge
    // BuiltIn: catalogue row; Cartoon: animation number; Character: balloon
    // lift above the figure's top (signed, sign-extended).
    std::int64_t index = 0;
    std::uint64_t library_index = 0; // position of the entry's library in the list
};

struct CartoonLibrary {
    std::string name; // "Built-in", "Library #1" or "Library #2"
    std::vector<PopupEntry> entries;
    std::optional<NeModule> module; // none for the Built-in library
};

// [SECTION] Data-segment tables

inline constexpr const char* LIBRARY1_FILE = "MOLVEX1.DLL";
inline constexpr const char* LIBRARY2_FILE = "MOLVEX2.DLL";

// Offset in Library #1's data segment of the sound name of slots 0 to 45.
inline constexpr std::array<std::uint16_t, 46> ID_SOUND_OFFSETS{
    3110, 2737, 2855, 3032, 3090, 3224, 3129, 3318, 3260, 3418, 3260, 2717, 2954, 3242, 2775, 2895,
    2974, 2934, 3012, 3206, 2663, 2680, 3278, 3437, 3260, 2875, 3052, 3071, 2795, 2815, 2835, 2755,
    2646, 2646, 3206, 3224, 3242, 3149, 3338, 3358, 2993, 3168, 3298, 3398, 3378, 3110,
};

struct Library1Layout {
    static constexpr std::uint64_t IDS = 464;
    static constexpr std::uint64_t DESCRIPTIONS = 2164;
    static constexpr std::uint64_t FIGURE_BITMAPS = 2352; // table A
    static constexpr std::uint64_t BALLOON_X = 2446;      // table B
    static constexpr std::uint64_t BALLOON_LIFT = 2540;   // table C
    static constexpr std::size_t SLOTS = 47;
    static constexpr std::size_t MIN_IDS = 40;
    static constexpr std::size_t CHARACTER_SLOTS = 45; // slots below it may show a figure
    static constexpr std::size_t RANDOM_SLOT = 46;
};

struct Library2Layout {
    static constexpr std::uint64_t IDS = 396;
    static constexpr std::uint64_t DESCRIPTIONS = 950;
    static constexpr std::uint64_t ANIMATION_FLAGS = 1002; // table V
    static constexpr std::size_t SLOTS = 13;
    static constexpr std::size_t MIN_IDS = 10;
    static constexpr std::int16_t CARTOON_FLAG_FROM = 2; // table V: this or more plays the slot's animation
    static constexpr std::size_t RANDOM_SLOT = 12;
};

// Element k of a signed 16-bit table at `offset`; 0 when outside the data.
std::int16_t table_i16(Bytes data, std::uint64_t offset, std::size_t k);

// The entries of a library from its module; none when the module has no
// data segment or too few ids. `library_index` goes into every entry.
std::optional<std::vector<PopupEntry>> library1_entries(const NeModule& module, std::uint64_t library_index);
std::optional<std::vector<PopupEntry>> library2_entries(const NeModule& module, std::uint64_t library_index);

// [SECTION] Bitmaps of a library

// A figure's transparency mask is the library bitmap 100 numbers above it.
inline constexpr std::uint16_t MASK_BITMAP_OFFSET = 100;
inline constexpr std::uint16_t mask_bitmap_id(std::uint16_t bitmap_id) {
    return static_cast<std::uint16_t>(bitmap_id + MASK_BITMAP_OFFSET);
}

// Bitmap `id` of library `library_index`; none for a library without a
// module or an index past the end.
std::optional<DecodedBitmap> decode_bitmap_resource(std::span<const CartoonLibrary> libraries,
                                                    std::size_t library_index, std::uint16_t id);

} // namespace pingwick
