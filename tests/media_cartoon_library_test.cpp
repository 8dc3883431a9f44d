/*
 * Checks that the pop-up lists of the two cartoon libraries are read correctly from the tables in
 * an NE module's data segment. Tests build a module image in memory, change single table values,
 * parse it through module_of and compare the entries slot by slot. One group of tests takes its
 * layout from the shared fixtures; another writes the tables at literal offsets, so that loader
 * and fixture cannot agree on a wrong one. The last test decodes bitmaps through the index of a
 * library in the list.
 */
#include "media/cartoon_library.h"

#include <gtest/gtest.h>

#include "support/library_fixture.h"

namespace pingwick {
namespace {

using test::ByteVec;

// A failed parse is recorded but does not stop the test: the caller gets an empty module, and its
// own assertion on the entries then decides.
NeModule module_of(const ByteVec& bytes) {
    auto module = parse_ne_module(bytes);
    EXPECT_TRUE(module);
    return module ? std::move(*module) : NeModule{};
}

TEST(Library1, EntriesFromTheDataSegmentTables) {
    const auto entries = library1_entries(module_of(test::build_library1(test::default_library1())), 2);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 47u);
    for (std::size_t i = 0; i < 47; ++i) {
        const PopupEntry& e = (*entries)[i];
        EXPECT_EQ(e.id, "char" + std::to_string(i));
        EXPECT_EQ(e.description, "Character " + std::to_string(i));
        EXPECT_EQ(e.library_index, 2u);
        // Slots 0 to 44 can be characters; 45 and 46 have fixed kinds and are checked after the
        // loop.
        if (i < 45) {
            EXPECT_EQ(e.kind, PopupKind::Character) << i;
            EXPECT_EQ(e.bitmap_id, 1000 + i);
            EXPECT_EQ(e.x_offset, 3 * static_cast<int>(i) - 20);
            // The value drops below zero from slot 21 on (40 - 42 = -2), so the table has to be
            // read as signed 16-bit numbers.
            EXPECT_EQ(e.index, 40 - 2 * static_cast<int>(i)); // negative lifts stay negative
        }
    }
    EXPECT_EQ((*entries)[45].kind, PopupKind::Saying);
    EXPECT_EQ((*entries)[46].kind, PopupKind::Random);
    // Slots sharing one sound offset show the last name written there.
    EXPECT_EQ((*entries)[0].sound, "s45.wav");
    // In the table of shipped offsets below, slots 8, 10 and 24 share 3260, so the name of slot 24
    // replaces the earlier two.
    EXPECT_EQ((*entries)[8].sound, "s24.wav");
    EXPECT_EQ((*entries)[20].sound, "s20.wav");
    EXPECT_EQ((*entries)[46].sound, std::nullopt);
}

TEST(Library1, SlotsWithoutAUsableBitmapAreSayingsAndSoundsNeedWav) {
    auto f = test::default_library1();
    f.figures[1] = 0;
    f.figures[2] = -1000;  // -1000 as unsigned would be 64536
    f.figures[3] = 2000;   // no such bitmap resource
    f.bitmaps.erase(1004); // the slot's own bitmap is missing
    f.figures[44] = 1000;  // another slot's bitmap is fine
    f.figures[45] = 1005;  // slot 45 is a saying whatever its table says
    f.sounds[1] = "readme.txt";
    f.sounds[2] = "LOUD.WAV"; // only a lower-case ".wav" counts
    f.sounds[3] = "x.wave";   // anywhere in the text
    f.sounds[4] = "";
    const auto entries = library1_entries(module_of(test::build_library1(f)), 1);
    ASSERT_TRUE(entries);

    struct Case {
        std::size_t slot;
        PopupKind kind;
        std::optional<std::string> sound;
    };
    const Case cases[] = {
        {1, PopupKind::Saying, std::nullopt}, {2, PopupKind::Saying, std::nullopt},  {3, PopupKind::Saying, "x.wave"},
        {4, PopupKind::Saying, std::nullopt}, {44, PopupKind::Character, "s44.wav"}, {45, PopupKind::Saying, "s45.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((*entries)[c.slot].kind, c.kind) << c.slot;
        EXPECT_EQ((*entries)[c.slot].sound, c.sound) << c.slot;
    }
    // Slot 0 uses bitmap 1000 too; two slots may show the same figure.
    EXPECT_EQ((*entries)[44].bitmap_id, 1000);
}

TEST(Library1, NeedsFortyIdsAndADataSegment) {
    for (const std::size_t empty : {7u, 8u}) {
        auto f = test::default_library1();
        // The blanks fall on slots 0, 5, 10 and so on, up to 35 at most. As slot 0 is among them,
        // a count that stopped at the first empty id would reject the case with 7 blanks as well.
        for (std::size_t i = 0; i < empty; ++i) f.ids[i * 5] = "";
        const auto entries = library1_entries(module_of(test::build_library1(f)), 1);
        EXPECT_EQ(entries.has_value(), empty == 7) << empty; // 40 of 47 suffice, 39 do not
    }
    test::NeImage one_segment;
    // The table bytes are valid but form the only segment. The loader expects them in the second
    // one, which is why the hand-built images below put a small dummy segment first.
    one_segment.segments = {test::library1_data_segment(test::default_library1())};
    EXPECT_FALSE(library1_entries(module_of(test::write_ne(one_segment)), 1));
}

TEST(Library2, CartoonsSayingsAndTheRandomSlot) {
    auto f = test::default_library2();
    // Flags 1 and -7 must give sayings and 300 a cartoon. The tests below add 0 as a saying and 2
    // as a cartoon, so the kind changes between 1 and 2 and the comparison is signed.
    f.flags[3] = 1;
    f.flags[4] = -7;
    f.flags[5] = 300;
    f.flags[12] = 5; // slot 12 is Random whatever its flag
    const auto entries = library2_entries(module_of(test::build_library2(f)), 1);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 13u);
    for (std::size_t i = 0; i < 12; ++i) {
        const bool saying = i == 3 || i == 4;
        EXPECT_EQ((*entries)[i].kind, saying ? PopupKind::Saying : PopupKind::Cartoon) << i;
        if (!saying) {
            EXPECT_EQ((*entries)[i].index, static_cast<std::int64_t>(i));
        }
        EXPECT_EQ((*entries)[i].sound, std::nullopt);
        EXPECT_EQ((*entries)[i].library_index, 1u);
    }
    EXPECT_EQ((*entries)[12].kind, PopupKind::Random);
    EXPECT_EQ((*entries)[7].id, "cartoon7");
    EXPECT_EQ((*entries)[7].description, "Cartoon 7");
}

TEST(Library2, ShortTablesReadAsZeroAndTenIdsSuffice) {
    auto f = test::default_library2();
    // Three blanks among 13 ids leave exactly the 10 that are needed.
    for (std::size_t i : {0u, 6u, 9u}) f.ids[i] = "";
    // The segment ends inside element 0 of the flag table: every flag reads 0.
    const auto entries = library2_entries(module_of(test::build_library2(f, 1003)), 1);
    ASSERT_TRUE(entries);
    // The flag table starts at 1002 with two bytes per element, so a segment cut at 1003 holds one
    // byte of it. That half element must read as 0, not as a partial number.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ((*entries)[i].kind, PopupKind::Saying) << i;

    // A fourth blank leaves 9 ids, and the whole library is refused although its tables are
    // complete this time.
    f.ids[1] = "";
    EXPECT_FALSE(library2_entries(module_of(test::build_library2(f)), 1));
}

// The fixtures above place their tables through the loader's own layout;
// these segments are laid out by hand at the offsets the shipped libraries
// use, so a wrong offset in the loader shows.
TEST(Library1, TablesAtTheShippedLibraryOffsets) {
    // Offset of the sound name of slots 0 to 45.
    const std::uint16_t sound_at[46] = {
        3110, 2737, 2855, 3032, 3090, 3224, 3129, 3318, 3260, 3418, 3260, 2717, 2954, 3242, 2775, 2895,
        2974, 2934, 3012, 3206, 2663, 2680, 3278, 3437, 3260, 2875, 3052, 3071, 2795, 2815, 2835, 2755,
        2646, 2646, 3206, 3224, 3242, 3149, 3338, 3358, 2993, 3168, 3298, 3398, 3378, 3110,
    };
    test::DataSegment segment(4000, 3500);
    std::vector<std::string> ids, descriptions;
    for (int i = 0; i < 47; ++i) {
        ids.push_back("id" + std::to_string(i));
        descriptions.push_back("text " + std::to_string(i));
    }
    segment.name_table(464, ids);
    segment.name_table(2164, descriptions);
    for (int i = 0; i < 47; ++i) {
        // Tables A, B and C lie end to end: 47 elements of two bytes take 94 bytes, so 2352 leads
        // to 2446 and then to 2540. An offset that is wrong by one table would show in the values,
        // as each table has its own pattern.
        test::put16(segment.bytes, 2352 + 2 * i, static_cast<std::uint16_t>(500 + i)); // table A
        test::put16(segment.bytes, 2446 + 2 * i, static_cast<std::uint16_t>(-i));      // table B
        test::put16(segment.bytes, 2540 + 2 * i, static_cast<std::uint16_t>(7 * i));   // table C
    }
    // The text is made from the offset, so slots that share one write the same bytes again and the
    // order does not matter. A name takes 11 bytes with its ending zero, less than the smallest
    // gap between two offsets (17, from 2646 to 2663), so no name overwrites another.
    for (const std::uint16_t at : sound_at) segment.put_cstring(at, "at" + std::to_string(at) + ".wav");
    test::NeImage image;
    image.segments = {ByteVec(8, 0), segment.bytes};
    // One byte is no decodable bitmap, but building the entries only needs the resource to exist.
    for (int i = 0; i < 45; ++i) image.add(NE_RESOURCE_BITMAP, static_cast<std::uint16_t>(500 + i), ByteVec{0});
    const auto entries = library1_entries(module_of(test::write_ne(image)), 1);
    ASSERT_TRUE(entries);
    for (std::size_t i = 0; i < 47; ++i) {
        const PopupEntry& e = (*entries)[i];
        EXPECT_EQ(e.id, ids[i]);
        EXPECT_EQ(e.description, descriptions[i]);
        if (i < 45) {
            EXPECT_EQ(e.bitmap_id, 500 + i) << i;
            EXPECT_EQ(e.x_offset, -static_cast<int>(i)) << i;
            EXPECT_EQ(e.index, 7 * static_cast<int>(i)) << i;
        }
        // Slot 46 has no sound and sound_at ends at slot 45, so the index test also keeps the read
        // inside the array.
        const std::optional<std::string> sound =
            i < 46 ? std::optional<std::string>("at" + std::to_string(sound_at[i]) + ".wav") : std::nullopt;
        EXPECT_EQ(e.sound, sound) << i;
    }
}

TEST(Library2, TablesAtTheShippedLibraryOffsets) {
    test::DataSegment segment(1100, 460);
    std::vector<std::string> ids, descriptions;
    for (int i = 0; i < 13; ++i) {
        ids.push_back("anim" + std::to_string(i));
        descriptions.push_back("about " + std::to_string(i));
    }
    segment.name_table(396, ids);
    segment.name_table(950, descriptions);
    // 2 and 1 are the closest values on either side of the cartoon limit, so alternating them also
    // exposes a table read one element off.
    for (int i = 0; i < 13; ++i) test::put16(segment.bytes, 1002 + 2 * i, i % 2 == 0 ? 2 : 1); // table V
    test::NeImage image;
    image.segments = {ByteVec(8, 0), segment.bytes};
    const auto entries = library2_entries(module_of(test::write_ne(image)), 2);
    ASSERT_TRUE(entries);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ((*entries)[i].id, ids[i]);
        EXPECT_EQ((*entries)[i].description, descriptions[i]);
        EXPECT_EQ((*entries)[i].kind, i % 2 == 0 ? PopupKind::Cartoon : PopupKind::Saying) << i;
    }
    EXPECT_EQ((*entries)[12].description, "about 12");
}

TEST(LibraryBitmaps, DecodeByLibraryIndex) {
    std::vector<CartoonLibrary> libraries(1);
    libraries[0].name = "Built-in";
    libraries.push_back({"Library #1", {}, module_of(test::build_library1(test::default_library1()))});
    EXPECT_TRUE(decode_bitmap_resource(libraries, 1, 1000));
    EXPECT_FALSE(decode_bitmap_resource(libraries, 1, 999));
    EXPECT_FALSE(decode_bitmap_resource(libraries, 0, 1000));
    // Index 2 is one past the end of the list and must give nothing, just as index 0 does for
    // having no module.
    EXPECT_FALSE(decode_bitmap_resource(libraries, 2, 1000));
}

} // namespace
} // namespace pingwick
