// The pop-up entries that the tables in a library's data segment describe.
#include "media/cartoon_library.h"

namespace pingwick {
namespace {

// The data segment of a cartoon library is its second segment.
constexpr std::size_t DATA_SEGMENT = 1;

std::size_t count_non_empty(const std::vector<std::string>& texts) {
    std::size_t n = 0;
    for (const auto& t : texts)
        if (!t.empty()) ++n;
    return n;
}

// Elements beyond the end of the data become 0 through table_i16, so the result has `count`
// elements even for a short segment and callers can index it by slot.
std::vector<std::int16_t> read_i16_table(Bytes data, std::uint64_t offset, std::size_t count) {
    std::vector<std::int16_t> values(count);
    for (std::size_t k = 0; k < count; ++k) values[k] = table_i16(data, offset, k);
    return values;
}

} // namespace

std::int16_t table_i16(Bytes data, std::uint64_t offset, std::size_t k) {
    // Tested before the sum below, which a huge offset could otherwise wrap round to a small,
    // valid-looking position.
    if (offset > data.size()) return 0;
    const auto value = read_u16le(data, offset + 2 * static_cast<std::uint64_t>(k));
    // The cast brings back the sign: the stored word 0xFFFF reads as -1.
    return static_cast<std::int16_t>(value.value_or(0));
}

namespace {

// The data segment and an entry per slot with its id, description and
// library; none when the segment is missing or names too few pop-ups to be
// the library.
struct NamedEntries {
    // Kept with the entries because the callers read their other tables from it after
    // named_entries returns.
    std::vector<std::uint8_t> segment;
    std::vector<PopupEntry> entries;
};

template <typename Layout>
std::optional<NamedEntries> named_entries(const NeModule& module, std::uint64_t library_index) {
    auto segment = segment_bytes(module, DATA_SEGMENT);
    if (!segment) return std::nullopt;
    const auto ids = read_name_table(Bytes(*segment), Layout::IDS, Layout::SLOTS);
    // Library #1 needs 40 filled ids out of 47 and Library #2 needs 10 out of 13, which turns away
    // an unrelated module that has a second segment.
    if (count_non_empty(ids) < Layout::MIN_IDS) return std::nullopt;
    const auto descriptions = read_name_table(Bytes(*segment), Layout::DESCRIPTIONS, Layout::SLOTS);
    // The segment can be moved out here because both name tables have already been read from it.
    NamedEntries out{std::move(*segment), std::vector<PopupEntry>(Layout::SLOTS)};
    for (std::size_t i = 0; i < Layout::SLOTS; ++i) {
        out.entries[i].id = ids[i];
        out.entries[i].description = descriptions[i];
        out.entries[i].library_index = library_index;
    }
    return out;
}

} // namespace

// Each slot starts as a Saying and becomes a Character only when it has a figure that the module
// really contains. The sound is set apart from the kind, so a Saying can have one too.
std::optional<std::vector<PopupEntry>> library1_entries(const NeModule& module, std::uint64_t library_index) {
    using L = Library1Layout;
    auto named = named_entries<L>(module, library_index);
    if (!named) return std::nullopt;
    const Bytes data(named->segment);
    const auto figures = read_i16_table(data, L::FIGURE_BITMAPS, L::SLOTS);
    const auto balloon_x = read_i16_table(data, L::BALLOON_X, L::SLOTS);
    const auto balloon_lift = read_i16_table(data, L::BALLOON_LIFT, L::SLOTS);

    for (std::size_t i = 0; i < L::SLOTS; ++i) {
        PopupEntry& e = named->entries[i];
        e.kind = PopupKind::Saying;
        // The sign is tested before the cast, since -1 would turn into 65535 and be looked up as a
        // bitmap number.
        if (i < L::CHARACTER_SLOTS && figures[i] > 0 &&
            module.numeric_resources.count({NE_RESOURCE_BITMAP, static_cast<std::uint16_t>(figures[i])})) {
            e.kind = PopupKind::Character;
            e.bitmap_id = static_cast<std::uint16_t>(figures[i]);
            e.x_offset = balloon_x[i];
            e.index = balloon_lift[i];
        }
        // Slot 46 lies above the character slots, so this never overwrites a Character.
        if (i == L::RANDOM_SLOT) e.kind = PopupKind::Random;
        // The offset table covers slots 0 to 45, which leaves the random slot without a sound.
        if (i < ID_SOUND_OFFSETS.size()) {
            std::string sound = cp1252_cstring(data, ID_SOUND_OFFSETS[i]);
            // Text without a lower-case ".wav" in it isn't taken as a file name, and the entry's
            // sound stays absent.
            if (sound.find(".wav") != std::string::npos) e.sound = std::move(sound);
        }
    }
    // The move is needed because a member of a local isn't moved on return by itself; without it
    // the whole vector would be copied.
    return std::move(named->entries);
}

std::optional<std::vector<PopupEntry>> library2_entries(const NeModule& module, std::uint64_t library_index) {
    using L = Library2Layout;
    auto named = named_entries<L>(module, library_index);
    if (!named) return std::nullopt;
    // Flags missing from a short segment read as 0, below CARTOON_FLAG_FROM, so their slots become
    // Sayings.
    const auto flags = read_i16_table(Bytes(named->segment), L::ANIMATION_FLAGS, L::SLOTS);

    for (std::size_t i = 0; i < L::SLOTS; ++i) {
        PopupEntry& e = named->entries[i];
        // Tested first, so the flag stored for slot 12 has no effect.
        if (i == L::RANDOM_SLOT) {
            e.kind = PopupKind::Random;
        } else if (flags[i] >= L::CARTOON_FLAG_FROM) {
            e.kind = PopupKind::Cartoon;
            e.index = static_cast<std::int64_t>(i); // the animation played
        } else {
            e.kind = PopupKind::Saying;
        }
    }
    return std::move(named->entries);
}

std::optional<DecodedBitmap> decode_bitmap_resource(std::span<const CartoonLibrary> libraries,
                                                    std::size_t library_index, std::uint16_t id) {
    // The index is tested first because the module test reads that element.
    if (library_index >= libraries.size() || !libraries[library_index].module) return std::nullopt;
    return decode_bitmap_resource(*libraries[library_index].module, id);
}

} // namespace pingwick
