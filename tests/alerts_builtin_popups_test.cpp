/*
 * Checks the built-in pop-up library against literal tables: its entries and their order, its
 * place at the head of the loaded libraries, and the melody of each pop-up. The melodies are
 * checked as total lengths, as exact notes and, for the owl, as rendered samples. The tables are
 * matched by position, so the rows of BUILTIN_POPUPS, the library's entries and the tables here
 * must keep one common order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "alerts/builtin_popups.h"
#include "media/library_load.h"
#include "media/offline_audio_output.h"

namespace pingwick {
namespace {

TEST(BuiltinLibrary, HoldsTheSixPopUpsThenTheRandomiser) {
    struct Row {
        const char* id;
        const char* description;
        PopupKind kind;
    };
    const Row expected[] = {
        {"alarmclock", "A ringing alarm clock with your message", PopupKind::BuiltIn},
        {"bell", "A swinging bell rings in your message", PopupKind::BuiltIn},
        {"stickynote", "A sticky note flutters onto the screen", PopupKind::BuiltIn},
        {"rocket", "A little rocket delivers your message", PopupKind::BuiltIn},
        {"sunshine", "A smiling sun with good news", PopupKind::BuiltIn},
        {"owl", "A wise owl reminds you", PopupKind::BuiltIn},
        {"randombuiltin", "Randomizer: Picks a different pop-up each time", PopupKind::Random},
    };
    const CartoonLibrary library = builtin_library();
    EXPECT_EQ(library.name, "Built-in");
    EXPECT_FALSE(library.module.has_value());
    // This has to stop the test on a mismatch, because the loop below uses the same `i` for both
    // lists and would read past the shorter one.
    ASSERT_EQ(library.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < library.entries.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        const PopupEntry& entry = library.entries[i];
        EXPECT_EQ(entry.id, expected[i].id);
        EXPECT_EQ(entry.description, expected[i].description);
        EXPECT_EQ(entry.kind, expected[i].kind);
        EXPECT_FALSE(entry.sound.has_value());
        // A built-in entry's index is its row in BUILTIN_POPUPS, so the rocket has 3. The random
        // entry stands at position 6 but names no row, and its index is 0.
        EXPECT_EQ(entry.index, entry.kind == PopupKind::BuiltIn ? static_cast<std::int64_t>(i) : 0);
        EXPECT_EQ(entry.library_index, 0u);
        EXPECT_EQ(entry.bitmap_id, 0);
        EXPECT_EQ(entry.x_offset, 0);
        if (entry.kind == PopupKind::BuiltIn) {
            EXPECT_EQ(BUILTIN_POPUPS[i].id, entry.id);
        }
    }
}

TEST(BuiltinLibrary, HeadsTheLibraryListAndHasNoBitmaps) {
    const LoadedLibraries loaded = load_cartoon_libraries(builtin_library(), std::nullopt);
    ASSERT_FALSE(loaded.libraries.empty());
    EXPECT_EQ(loaded.libraries[0].name, "Built-in");
    EXPECT_EQ(loaded.libraries[0].entries.size(), 7u);
    // The built-in library has no module to read bitmaps from, so every id tried must fail,
    // including both ends of the 16-bit range.
    for (std::uint16_t id : {0, 1, 100, 65535})
        EXPECT_FALSE(decode_bitmap_resource(loaded.libraries, 0, id).has_value()) << id;
}

TEST(BuiltinPopups, MelodiesHaveTheirNotesAndLengths) {
    const std::uint32_t lengths_ms[] = {640, 1000, 480, 520, 600, 1060};
    for (std::size_t row = 0; row < BUILTIN_POPUPS.size(); ++row) {
        const auto tones = BUILTIN_POPUPS[row].tones;
        // Rests count towards the length as notes of frequency 0: the owl's 250 + 80 + 250 + 80 +
        // 400 gives 1060 ms.
        const auto total = std::accumulate(tones.begin(), tones.end(), 0u,
                                           [](std::uint32_t sum, const ToneNote& n) { return sum + n.duration_ms; });
        EXPECT_EQ(total, lengths_ms[row]) << BUILTIN_POPUPS[row].id;
    }
    const std::vector<std::pair<float, std::uint32_t>> owl{{440, 250}, {0, 80}, {392, 250}, {0, 80}, {440, 400}};
    const auto tones = BUILTIN_POPUPS[5].tones;
    ASSERT_EQ(tones.size(), owl.size());
    for (std::size_t i = 0; i < owl.size(); ++i) {
        EXPECT_EQ(tones[i].frequency_hz, owl[i].first);
        EXPECT_EQ(tones[i].duration_ms, owl[i].second);
    }
    EXPECT_EQ(BUILTIN_POPUPS[1].tones.front().frequency_hz, 659.0f);
    EXPECT_EQ(BUILTIN_POPUPS[4].tones.back().frequency_hz, 1175.0f);
}

TEST(BuiltinPopups, EveryNoteOfEveryMelody) {
    using Melody = std::vector<std::pair<float, std::uint32_t>>;
    // One row for each pop-up, in the order of BUILTIN_POPUPS. The frequencies are whole numbers
    // that a float holds exactly, so comparing with == is sound.
    const Melody melodies[] = {
        {{880, 90}, {0, 40}, {880, 90}, {0, 40}, {880, 90}, {0, 40}, {880, 250}},
        {{659, 200}, {523, 200}, {587, 200}, {392, 400}},
        {{523, 120}, {659, 120}, {784, 240}},
        {{300, 80}, {400, 80}, {500, 80}, {600, 80}, {800, 200}},
        {{784, 150}, {988, 150}, {1175, 300}},
        {{440, 250}, {0, 80}, {392, 250}, {0, 80}, {440, 400}},
    };
    for (std::size_t row = 0; row < BUILTIN_POPUPS.size(); ++row) {
        SCOPED_TRACE(BUILTIN_POPUPS[row].id);
        Melody notes;
        // Turning the notes into pairs lets whole melodies be compared at once, so a missing or
        // extra note fails as well as a changed one.
        for (const ToneNote& n : BUILTIN_POPUPS[row].tones) notes.emplace_back(n.frequency_hz, n.duration_ms);
        EXPECT_EQ(notes, melodies[row]);
    }
}

TEST(BuiltinPopups, OwlMelodyPlaysItsNotesAndRestsBackToBack) {
    AudioPlayer player;
    auto output = std::make_unique<OfflineAudioOutput>();
    // The player takes ownership in the next statement; this plain pointer stays usable only while
    // `player.output` holds the object.
    OfflineAudioOutput* out = output.get();
    player.output = std::move(output);
    play_tones(player, BUILTIN_POPUPS[5].tones);
    // 60000 frames are 1.25 s, past the melody's end at frame 50880, so the silence after the last
    // note can be checked too.
    const auto samples = out->render(60000);
    // Note and rest boundaries in frames at 48 kHz: 250 ms, 80 ms, 250 ms, 80 ms, 400 ms.
    const std::size_t edges[] = {0, 12000, 15840, 27840, 31680, 50880};
    // Tests the half-open range from `a` up to but not including `b`, so two neighbouring ranges
    // can share an edge.
    auto silent = [&](std::size_t a, std::size_t b) {
        return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(a),
                           samples.begin() + static_cast<std::ptrdiff_t>(b), [](float s) { return s == 0.0f; });
    };
    EXPECT_FALSE(silent(edges[0], edges[1]));
    EXPECT_TRUE(silent(edges[1], edges[2]));
    EXPECT_FALSE(silent(edges[2] + 1, edges[2] + 20)); // a note starts at phase 0
    EXPECT_TRUE(silent(edges[3], edges[4]));
    EXPECT_FALSE(silent(edges[4] + 1, edges[4] + 20));
    // Sound right up to the last edge shows that the final note runs its full 400 ms.
    EXPECT_FALSE(silent(edges[5] - 20, edges[5] - 1));
    EXPECT_TRUE(silent(edges[5], samples.size()));
}

} // namespace
} // namespace pingwick
