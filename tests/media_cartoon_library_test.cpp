#include "media/cartoon_library.h"

#include <gtest/gtest.h>

#include "support/library_fixture.h"

namespace pingwick {
namespace {

using test::ByteVec;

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
        if (i < 45) {
            EXPECT_EQ(e.kind, PopupKind::Character) << i;
            EXPECT_EQ(e.bitmap_id, 1000 + i);
            EXPECT_EQ(e.x_offset, 3 * static_cast<int>(i) - 20);
            EXPECT_EQ(e.index, 40 - 2 * static_cast<int>(i)); // negative lifts stay negative
        }
    }
    EXPECT_EQ((*entries)[45].kind, PopupKind::Saying);
    EXPECT_EQ((*entries)[46].kind, PopupKind::Random);
    // Slots sharing one sound offset show the last name written there.
    EXPECT_EQ((*entries)[0].sound, "s45.wav");
    EXPECT_EQ((*entries)[8].sound, "s24.wav");
    EXPECT_EQ((*entries)[20].sound, "s20.wav");
    EXPECT_EQ((*entries)[46].sound, std::nullopt);
}

TEST(Library1, SlotsWithoutAUsableBitmapAreSayingsAndSoundsNeedWav) {
    auto f = test::default_library1();
    f.figures[1] = 0;
    f.figures[2] = -1000;   // -1000 as unsigned would be 64536
    f.figures[3] = 2000;    // no such bitmap resource
    f.bitmaps.erase(1004);  // the slot's own bitmap is missing
    f.figures[44] = 1000;   // another slot's bitmap is fine
    f.figures[45] = 1005;   // slot 45 is a saying whatever its table says
    f.sounds[1] = "readme.txt";
    f.sounds[2] = "LOUD.WAV";  // only a lower-case ".wav" counts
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
        {1, PopupKind::Saying, std::nullopt},   {2, PopupKind::Saying, std::nullopt},
        {3, PopupKind::Saying, "x.wave"},        {4, PopupKind::Saying, std::nullopt},
        {44, PopupKind::Character, "s44.wav"},   {45, PopupKind::Saying, "s45.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((*entries)[c.slot].kind, c.kind) << c.slot;
        EXPECT_EQ((*entries)[c.slot].sound, c.sound) << c.slot;
    }
    EXPECT_EQ((*entries)[44].bitmap_id, 1000);
}

TEST(Library1, NeedsFortyIdsAndADataSegment) {
    for (const std::size_t empty : {7u, 8u}) {
        auto f = test::default_library1();
        for (std::size_t i = 0; i < empty; ++i) f.ids[i * 5] = "";
        const auto entries = library1_entries(module_of(test::build_library1(f)), 1);
        EXPECT_EQ(entries.has_value(), empty == 7) << empty; // 40 of 47 suffice, 39 do not
    }
    test::NeImage one_segment;
    one_segment.segments = {test::library1_data_segment(test::default_library1())};
    EXPECT_FALSE(library1_entries(module_of(test::write_ne(one_segment)), 1));
}

TEST(Library2, CartoonsSayingsAndTheRandomSlot) {
    auto f = test::default_library2();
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
    for (std::size_t i : {0u, 6u, 9u}) f.ids[i] = "";
    // The segment ends inside element 0 of the flag table: every flag reads 0.
    const auto entries = library2_entries(module_of(test::build_library2(f, 1003)), 1);
    ASSERT_TRUE(entries);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ((*entries)[i].kind, PopupKind::Saying) << i;

    f.ids[1] = "";
    EXPECT_FALSE(library2_entries(module_of(test::build_library2(f)), 1));
}

TEST(LibraryBitmaps, DecodeByLibraryIndex) {
    std::vector<CartoonLibrary> libraries(1);
    libraries[0].name = "Built-in";
    libraries.push_back({"Library #1", {}, module_of(test::build_library1(test::default_library1()))});
    EXPECT_TRUE(decode_bitmap_resource(libraries, 1, 1000));
    EXPECT_FALSE(decode_bitmap_resource(libraries, 1, 999));
    EXPECT_FALSE(decode_bitmap_resource(libraries, 0, 1000));
    EXPECT_FALSE(decode_bitmap_resource(libraries, 2, 1000));
}

} // namespace
} // namespace pingwick
