#include "ne/ne_module.h"

#include <gtest/gtest.h>

#include "support/ne_writer.h"

namespace pingwick {
namespace {

using test::ByteVec;
using test::NeId;
using test::NeImage;

NeModule parse_or_die(ByteVec bytes) {
    auto module = parse_ne_module(std::move(bytes));
    EXPECT_TRUE(module);
    return module ? std::move(*module) : NeModule{};
}

std::string span_text(const NeModule& module, FileSpan span) {
    const auto bytes = resource_bytes(module, span);
    if (!bytes) return "<none>";
    return std::string(bytes->begin(), bytes->end());
}

ByteVec text_bytes(const std::string& s) { return ByteVec(s.begin(), s.end()); }

TEST(NeHeader, OnlyTheFourHeaderChecksFail) {
    ByteVec smallest(64, 0);
    smallest[0] = 'M';
    smallest[1] = 'Z';
    smallest[0x3C] = 62; // NE header in the last two bytes
    smallest[62] = 'N';
    smallest[63] = 'E';

    struct Case {
        const char* what;
        ByteVec bytes;
        bool parses;
    };
    ByteVec short_file(smallest.begin(), smallest.end() - 1);
    ByteVec no_mz = smallest;
    no_mz[1] = 'X';
    ByteVec header_at_last_byte = smallest;
    header_at_last_byte[0x3C] = 63;
    ByteVec header_outside = smallest;
    header_outside[0x3C] = 0xFF;
    header_outside[0x3D] = 0xFF;
    ByteVec no_ne = smallest;
    no_ne[63] = 'X';
    ByteVec high_half_ignored(128, 0);
    high_half_ignored[0] = 'M';
    high_half_ignored[1] = 'Z';
    high_half_ignored[0x3C] = 0x40;
    high_half_ignored[0x3E] = 0x12; // the high word of the 32-bit field
    high_half_ignored[0x40] = 'N';
    high_half_ignored[0x41] = 'E';

    const Case cases[] = {
        {"smallest", smallest, true},
        {"63 bytes", short_file, false},
        {"no MZ", no_mz, false},
        {"NE offset at last byte", header_at_last_byte, false},
        {"NE offset outside", header_outside, false},
        {"no NE", no_ne, false},
        {"high half of the offset", high_half_ignored, true},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        const auto module = parse_ne_module(c.bytes);
        EXPECT_EQ(module.has_value(), c.parses) << c.what;
        if (module) {
            // Every table lies outside such a file and reads as empty.
            EXPECT_TRUE(module->segments.empty()) << c.what;
            EXPECT_TRUE(module->numeric_resources.empty()) << c.what;
            EXPECT_EQ(module->bytes, c.bytes) << c.what;
        }
    }
}

TEST(NeSegments, ShiftAndZeroLengthMeaning65536) {
    NeImage image;
    image.segment_shift = 5;
    image.segments = {ByteVec(100, 0xAA), ByteVec(65536, 0xBB), ByteVec(3, 0xCC)};
    const NeModule module = parse_or_die(test::write_ne(image));
    ASSERT_EQ(module.segments.size(), 3u);
    EXPECT_EQ(module.segments[0].length, 100u);
    EXPECT_EQ(module.segments[1].length, 65536u);
    EXPECT_EQ(module.segments[2].length, 3u);
    for (const auto& segment : module.segments) EXPECT_EQ(segment.offset % 32, 0u);
    const auto data = segment_bytes(module, 1);
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, ByteVec(65536, 0xBB));
    // The last segment is cut at the end of the file, not read past it.
    EXPECT_EQ(segment_bytes(module, 2), ByteVec(3, 0xCC));
    EXPECT_FALSE(segment_bytes(module, 3));
}

TEST(NeResources, NumericAndNamedKeysWithLastEntryWinning) {
    NeImage image;
    image.resource_shift = 3;
    image.add(2, 7, text_bytes("first"));
    image.add(2, 7, text_bytes("second")); // same key: this one is found
    image.add(NeId::named("data"), NeId::named("wave"), text_bytes("wave bytes"));
    image.add(NeId::named("Data"), NeId::num(5), text_bytes("numbered in a named type"));
    image.add(NeId::num(10),
              NeId::named("Stra\xC3\x9F"
                          "e"),
              text_bytes("named in a numbered type"));
    image.add(NeId::named("data"), NeId::named("bad\xFF"), text_bytes("invalid utf-8"));
    image.add(NeId::named("DATA"), NeId::named("WAVE"), text_bytes("wave again"));
    const NeModule module = parse_or_die(test::write_ne(image));

    ASSERT_EQ(module.numeric_resources.size(), 1u);
    EXPECT_EQ(span_text(module, module.numeric_resources.at({2, 7})).substr(0, 6), "second");

    const auto named = [&](const char* type, const char* name) {
        const auto it = module.named_resources.find({type, name});
        if (it == module.named_resources.end()) return std::string("<missing>");
        const std::string text = span_text(module, it->second);
        return text.substr(0, text.find('\0')); // the shift pads with zeros
    };
    EXPECT_EQ(named("DATA", "WAVE"), "wave again");
    EXPECT_EQ(named("DATA", "#5"), "numbered in a named type");
    EXPECT_EQ(named("#10", "STRASSE"), "named in a numbered type");
    EXPECT_EQ(named("DATA", "BAD\uFFFD"), "invalid utf-8");
    EXPECT_EQ(module.named_resources.size(), 4u);

    const auto wave = named_resource_bytes(module, "Data", "wave");
    ASSERT_TRUE(wave);
    EXPECT_EQ(std::string(wave->begin(), wave->begin() + 10), "wave again");
    EXPECT_FALSE(named_resource_bytes(module, "data", "#6"));
}

TEST(NeResources, OnlyTheFirst64TypeBlocksAreRead) {
    NeImage image;
    image.resource_shift = 0;
    for (std::uint16_t type = 1; type <= 70; ++type) image.add(type, 1, ByteVec{1});
    const NeModule module = parse_or_die(test::write_ne(image));
    EXPECT_EQ(module.numeric_resources.size(), 64u);
    EXPECT_TRUE(module.numeric_resources.count({64, 1}));
    EXPECT_FALSE(module.numeric_resources.count({65, 1}));
}

TEST(NeResources, SpansPastTheFileAreClamped) {
    NeImage image;
    image.resource_shift = 4;
    image.add(2, 1, ByteVec(8, 1));
    image.add(2, 2, ByteVec(8, 2));
    image.add(2, 3, ByteVec(8, 3));
    image.blocks[0].entries[1].offset_units = 0xFFFF; // starts far past the end
    image.blocks[0].entries[2].length_units = 0xFFFF; // runs past the end
    const NeModule module = parse_or_die(test::write_ne(image));
    EXPECT_EQ(numeric_resource_bytes(module, 2, 1)->size(), 16u); // a whole unit of the shift
    EXPECT_FALSE(numeric_resource_bytes(module, 2, 2));
    const auto clamped = numeric_resource_bytes(module, 2, 3);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->data() + clamped->size(), module.bytes.data() + module.bytes.size());
    // Huge values from the shift do not wrap around when clamped.
    EXPECT_FALSE(resource_bytes(module, {~std::uint64_t{0}, ~std::uint64_t{0}}));
    EXPECT_EQ(resource_bytes(module, {module.bytes.size(), ~std::uint64_t{0}})->size(), 0u);
}

std::size_t resource_table_of(const ByteVec& bytes) {
    return test::NE_HEADER_AT + (bytes[test::NE_HEADER_AT + 0x24] | (bytes[test::NE_HEADER_AT + 0x25] << 8));
}

TEST(NeResources, TruncatedTableGivesEmptyNamesAndNoBytes) {
    NeImage image;
    image.resource_shift = 0;
    image.add(NeId::named("data"), NeId::named("wave"), ByteVec{1, 2});
    ByteVec bytes = test::write_ne(image);
    // Cut right after the end-of-types word: the names and the data are gone.
    bytes.resize(resource_table_of(bytes) + 2 + 8 + 12 + 2);
    const NeModule module = parse_or_die(bytes);
    ASSERT_EQ(module.named_resources.size(), 1u);
    const auto& [key, span] = *module.named_resources.begin();
    EXPECT_EQ(key, (NamedResourceKey{"", ""}));
    EXPECT_FALSE(resource_bytes(module, span));
}

TEST(NeResources, HugeEntryCountInASmallFileEndsQuickly) {
    NeImage image;
    image.resource_shift = 0;
    image.add(2, 1, ByteVec{1, 2, 3, 4});
    ByteVec bytes = test::write_ne(image);
    test::put16(bytes, resource_table_of(bytes) + 4, 0xFFFF);
    const NeModule module = parse_or_die(bytes);
    // The real entry and the entries that follow it in the file are read;
    // entries outside the file read as zeros: a named key ("#2", name at +0).
    EXPECT_TRUE(module.numeric_resources.count({2, 1}));
    EXPECT_TRUE(module.named_resources.count({"#2", ""}));
}

TEST(NeStrings, BlockAndEntryOfAStringNumber) {
    std::vector<std::string> block3(16);
    block3[0] = "zero";
    block3[4] = "four";
    block3[5] = "";                     // string 37: empty but present
    block3[7] = std::string("a\0b", 3); // length-prefixed: the zero is a character
    block3[6] = "\x93quoted\x94 caf\xE9 \x85 it\x92s \x96";
    NeImage image;
    image.resource_shift = 0; // blocks end exactly where their entries do
    image.add(6, 3, test::string_block(block3));
    image.add(6, 1, test::string_block({"only one"})); // block ends after entry 0
    image.add(6, 2, ByteVec{5, 'a', 'b'});             // length byte runs past the block
    const NeModule module = parse_or_die(test::write_ne(image));

    struct Case {
        std::uint16_t number;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {32, "zero"},
        {36, "four"},
        {37, ""},
        {39, std::string("a\0b", 3)},
        {38, "\"quoted\" caf\u00E9 \u2026 it's -"},
        {0, "only one"},
        {1, std::nullopt},  // the block ends before the entry
        {16, std::nullopt}, // truncated entry
        {48, std::nullopt}, // no block 4
    };
    for (const auto& c : cases) EXPECT_EQ(string_resource(module, c.number), c.text) << c.number;
}

TEST(NeStrings, NoStringsInAModuleWithoutResources) {
    NeImage image;
    const NeModule module = parse_or_die(test::write_ne(image));
    EXPECT_FALSE(string_resource(module, 0));
}

TEST(NeTexts, CStringStopsAtZeroEndOrLength) {
    const ByteVec data{'a', 'b', 0, 'c', 0x93, 0xE9};
    EXPECT_EQ(cp1252_cstring(data, 0), "ab");
    EXPECT_EQ(cp1252_cstring(data, 3), "c\"\u00E9"); // no terminator: ends with the data
    EXPECT_EQ(cp1252_cstring(data, 6), "");
    EXPECT_EQ(cp1252_cstring(data, ~std::uint64_t{0}), "");

    // The length is tested before each character: 255 ASCII bytes and a
    // three-byte ellipsis make 258 bytes, one more 'a' would be 256.
    ByteVec long_text(255, 'a');
    long_text.push_back(0x85);
    long_text.push_back('z');
    EXPECT_EQ(cp1252_cstring(long_text, 0).size(), 258u);
    EXPECT_EQ(cp1252_cstring(ByteVec(300, 'a'), 0).size(), 256u);
}

TEST(NeTexts, NameTableUsesOnlyTheLowWordOfEachFarPointer) {
    test::DataSegment segment(4000, 3500);
    segment.name_table(100, {"alpha", "", "gamma"});
    segment.put_cstring(3900, "high word ignored");
    test::put32(segment.bytes, 112, 0xBEEF0000u | 3900);
    test::put32(segment.bytes, 116, 0x0001FFFFu);        // beyond a 4000-byte segment
    test::put32(segment.bytes, 120, 0x00010000u | 4000); // exactly at the end
    const auto names = read_name_table(segment.bytes, 100, 6);
    const std::vector<std::string> expected{"alpha", "", "gamma", "high word ignored", "", ""};
    EXPECT_EQ(names, expected);

    // Entries beyond the data are empty; the count is always honoured.
    EXPECT_EQ(read_name_table(segment.bytes, 3998, 3), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(read_name_table(segment.bytes, ~std::uint64_t{0}, 2), (std::vector<std::string>{"", ""}));
    // A pointer counts when its low word fits, though its high word does not.
    EXPECT_EQ(read_name_table(ByteVec{'x', 0, 0, 0, 0, 0, 0, 0}, 2, 2), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(read_name_table(ByteVec{'x', 0, 0, 0, 0, 0, 0}, 2, 2), (std::vector<std::string>{"x", ""}));
}

} // namespace
} // namespace pingwick
