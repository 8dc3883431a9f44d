/*
 * Checks a KWAJ decoder against hand-built streams, round trips through test encoders, and plain
 * reference decoders. Most tests build a file, with raw_file where each header byte matters or
 * with kwaj_file from a KwajHeader, and read the outcome through data_of or error_of. The parts of
 * method 3 build on each other, from bit reader over code lengths and Huffman table to symbol
 * decoding, and are tested in that order before whole streams. Random data comes from fixed seeds,
 * so a round or seed named in a failure can be repeated. The output buffer is also driven by
 * itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kwaj/kwaj.h"
#include "kwaj/kwaj_lzh.h"
#include "kwaj/kwaj_window.h"
#include "support/kwaj_reference.h"
#include "support/kwaj_writer.h"

namespace pingwick {
namespace {

using test::BitWriter;
using test::bytes_of;
using test::ByteVector;
using test::kwaj_file;
using test::KwajHeader;
using test::reference_lzss;
using test::reference_method3;

// A raw header: magic, method, data offset, flags, byte 13, then `rest`.
ByteVector raw_file(std::uint16_t method, std::uint16_t data_offset, std::uint8_t flags, const ByteVector& rest) {
    ByteVector out{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1};
    // Both 16-bit fields go low byte first: method 0x1234 is stored as 34 12. With the flags and
    // byte 13 the header takes 14 bytes, so a data offset of 14 points at the first byte of
    // `rest`.
    out.push_back(static_cast<std::uint8_t>(method));
    out.push_back(static_cast<std::uint8_t>(method >> 8));
    out.push_back(static_cast<std::uint8_t>(data_offset));
    out.push_back(static_cast<std::uint8_t>(data_offset >> 8));
    out.push_back(flags);
    out.push_back(0xAA); // never read
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// A file that decodes gives a text that equals no error message, so a missing error shows up as a
// plain mismatch and error() is not called on a success.
std::string error_of(const ByteVector& file) {
    const auto result = kwaj_decompress(file);
    return result ? std::string("(decoded)") : result.error();
}

// A failure is recorded here and gives empty data, so a test that expects empty output cannot pass
// on a file that was refused.
ByteVector data_of(const ByteVector& file) {
    auto result = kwaj_decompress(file);
    EXPECT_TRUE(result.ok()) << (result ? "" : result.error());
    return result ? result->data : ByteVector{};
}

//-----------------------------------------------------------------------------
// Header
//-----------------------------------------------------------------------------

TEST(KwajHeader, FourteenBytesStoredGiveEmptyDataAndNoName) {
    const auto result = kwaj_decompress(raw_file(0, 14, 0, {}));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->data.empty());
    EXPECT_FALSE(result->stored_name.has_value());
}

TEST(KwajHeader, RecognitionNeedsMoreThanThirteenBytesAndTheMagic) {
    ByteVector file = raw_file(0, 14, 0, {});
    EXPECT_TRUE(looks_like_kwaj(file));
    // The same bytes cut to 13 still hold the whole magic, so it is the length that refuses them.
    EXPECT_FALSE(looks_like_kwaj(Bytes(file).first(13)));
    ByteVector wrong = file;
    wrong[7] = 0xD0;
    EXPECT_FALSE(looks_like_kwaj(wrong));

    EXPECT_EQ(error_of(wrong), "not a KWAJ file");
    for (std::size_t size : {0u, 8u, 13u}) {
        EXPECT_EQ(error_of(ByteVector(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size))),
                  "not a KWAJ file")
            << size << " bytes";
    }
}

TEST(KwajHeader, ExpandedLengthIsTakenOnlyFromAnEighteenByteFile) {
    // 17 bytes: the length is not taken, yet the name is looked for at 18.
    const auto short_file = kwaj_decompress(raw_file(0, 14, 0x01 | 0x08, {'a', 'b', 'c'}));
    ASSERT_TRUE(short_file.ok());
    EXPECT_EQ(short_file->data, bytes_of("abc"));
    EXPECT_EQ(short_file->stored_name, std::optional<std::string>(""));

    // 18 bytes: a length of 2 cuts the four data bytes (the field itself).
    const auto long_file = kwaj_decompress(raw_file(0, 14, 0x01, {2, 0, 0, 0}));
    ASSERT_TRUE(long_file.ok());
    EXPECT_EQ(long_file->data, (ByteVector{2, 0}));
}

TEST(KwajHeader, ExpandedLengthCutsButNeverPads) {
    KwajHeader header;
    header.expanded_length = 3;
    EXPECT_EQ(data_of(kwaj_file(header, bytes_of("abcdef"))), bytes_of("abc"));
    header.expanded_length = 100;
    EXPECT_EQ(data_of(kwaj_file(header, bytes_of("abcdef"))), bytes_of("abcdef"));
}

TEST(KwajHeader, StoredNameRules) {
    struct Case {
        const char* what;
        std::uint8_t flags;
        ByteVector fields;
        std::optional<std::string> name;
    };
    auto b = [](const std::string& s) { return bytes_of(s); };
    // Copies size + 1 bytes from c_str(), so that the terminating NUL goes into the field.
    auto with_nul = [](std::string s) { return ByteVector(s.c_str(), s.c_str() + s.size() + 1); };
    auto join = [](ByteVector a, const ByteVector& c) { return a.insert(a.end(), c.begin(), c.end()), a; };
    // A part ends at its NUL or, without one, after nine characters. The byte where the NUL would
    // stand is then skipped: in ABCDEFGHIJKL the name is A to I, J is passed over and the
    // extension starts at K. The cap of 9 is checked before a character is added, so eight letters
    // and a two-byte character give ten bytes. The whole text ends at 13 bytes: eight letters, the
    // dot and IJKL. Flags 0x0A and 0x0C are the name flag 0x08 with 0x02 or 0x04 added.
    const std::vector<Case> cases{
        {"name and extension", 0x18, join(with_nul("SOUND"), with_nul("WA_")), "SOUND.WA_"},
        {"extension alone", 0x10, with_nul("WAV"), ".WAV"},
        {"name alone", 0x08, with_nul("README"), "README"},
        {"neither flag", 0x00, with_nul("README"), std::nullopt},
        {"empty name is present", 0x08, with_nul(""), ""},
        {"twelve letters: first nine", 0x08, b("ABCDEFGHIJKL"), "ABCDEFGHI"},
        {"twelve letters then extension from the eleventh", 0x18, b("ABCDEFGHIJKL"), "ABCDEFGHI.KL"},
        {"name to the end of the file, then a dot", 0x18, b("NAME"), "NAME."},
        {"Latin-1 byte becomes two UTF-8 bytes", 0x08, with_nul("CAF\xE9"), "CAF\xC3\xA9"},
        {"a two-byte character may pass the cap of 9", 0x08, with_nul("ABCDEFGH\xE9XY"), "ABCDEFGH\xC3\xA9"},
        {"whole text stops at 13 bytes", 0x18, join(with_nul("ABCDEFGH"), with_nul("IJKLMN")), "ABCDEFGH.IJKL"},
        {"0x02 skips two bytes", 0x0A, join(b("zz"), with_nul("N")), "N"},
        {"0x04 skips a counted field", 0x0C, join(ByteVector{3, 0, 'x', 'y', 'z'}, with_nul("N")), "N"},
        {"flags above 0x10 are not read", 0xE8, with_nul("N"), "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteVector file = raw_file(0, 14, c.flags, c.fields);
        const auto result = kwaj_decompress(file);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result->stored_name, c.name);
        // With the offset at 14, the bytes read as name fields are also the data, so parsing them
        // must not move the start of the data.
        EXPECT_EQ(result->data, c.fields) << "the data starts at the data offset, wherever the fields end";
    }
}

TEST(KwajHeader, CountedFieldWhoseCountLiesPastTheEndMovesOnByTwo) {
    // 0x04 with one byte left: the position moves by 2, the name then starts
    // past the end and is empty.
    const auto result = kwaj_decompress(raw_file(0, 15, 0x0C, {7}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->stored_name, std::optional<std::string>(""));
    // A huge count must not wrap the position back into the file.
    const auto huge = kwaj_decompress(raw_file(0, 14, 0x0C, {0xFF, 0xFF, 'N', 0}));
    // The name would start at 16 + 65535 = 65551, past the end. Kept in 16 bits that sum would be
    // 15, back inside this 18-byte file.
    ASSERT_TRUE(huge.ok());
    EXPECT_EQ(huge->stored_name, std::optional<std::string>(""));
}

TEST(KwajHeader, ErrorTextsAndTheirOrder) {
    // The file has 15 bytes, so 16 is the first offset refused; an offset equal to the size is
    // still valid.
    EXPECT_EQ(error_of(raw_file(0, 16, 0, {'a'})), "bad data offset");
    EXPECT_EQ(error_of(raw_file(0, 0xFFFF, 0, {})), "bad data offset");
    EXPECT_EQ(error_of(raw_file(4, 14, 0, {})), "compression method 4 not supported");
    EXPECT_EQ(error_of(raw_file(0x1234, 14, 0, {})), "compression method 4660 not supported");
    EXPECT_EQ(error_of(raw_file(4, 99, 0, {})), "bad data offset") << "the offset is checked first";
}

TEST(KwajHeader, DataOffsetAtTheEndGivesAnEmptyArea) {
    for (std::uint16_t method : {0, 1, 2}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(data_of(raw_file(method, 16, 0, {'x', 'y'})).empty());
    }
    // Method 3 differs from the others on an empty area: it has to read the encodings of its
    // tables before any data, and there are no bits for them.
    EXPECT_EQ(error_of(raw_file(3, 16, 0, {'x', 'y'})), "truncated table");
    // The data offset may also point back into the header.
    EXPECT_EQ(data_of(raw_file(0, 12, 0, {'x'})), (ByteVector{0, 0xAA, 'x'}));
}

TEST(KwajHeader, AFileHandedOverDecodesAsAFileLookedAt) {
    // Stored and inverted data are then moved within the file's own buffer.
    struct Case {
        std::uint16_t method;
        std::uint16_t data_offset;
        std::uint8_t flags;
        ByteVector rest;
    };
    const ByteVector letters = bytes_of("abcdefghijklmnopqrstuvwxyz0123456789");
    ByteVector with_length{20, 0, 0, 0};
    with_length.insert(with_length.end(), letters.begin(), letters.end());
    const std::vector<Case> cases{
        {0, 14, 0, letters},
        {1, 14, 0, letters},
        {0, 18, 0x01, with_length}, // cut to 20 bytes
        {1, 18, 0x01, with_length},
        {1, 12, 0x00, letters}, // the data starts inside the header
        {0, 16, 0x08, letters}, // a name from the data's first bytes
        {2, 14, 0, test::encode_lzss(letters)},
        {3, 14, 0, {0x12}},  // an error
        {7, 14, 0, letters}, // an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", offset " << c.data_offset);
        ByteVector file = raw_file(c.method, c.data_offset, c.flags, c.rest);
        // The view has to be decoded first, because the second call is handed the buffer itself
        // and `file` must not be read after the move. Both calls have to agree on data, name and
        // error.
        const auto looked_at = kwaj_decompress(Bytes(file));
        const auto handed_over = kwaj_decompress(std::move(file));
        ASSERT_EQ(handed_over.ok(), looked_at.ok());
        if (looked_at.ok()) {
            EXPECT_EQ(handed_over->data, looked_at->data);
            EXPECT_EQ(handed_over->stored_name, looked_at->stored_name);
        } else {
            EXPECT_EQ(handed_over.error(), looked_at.error());
        }
    }
}

//-----------------------------------------------------------------------------
// Methods 0 to 2
//-----------------------------------------------------------------------------

TEST(KwajMethods, StoredAndInverted) {
    KwajHeader header;
    EXPECT_EQ(data_of(kwaj_file(header, {0x00, 0x7F, 0xFF})), (ByteVector{0x00, 0x7F, 0xFF}));
    // Method 1 stores the complement of each byte, so 0x7F comes out as 0x80.
    header.method = 1;
    EXPECT_EQ(data_of(kwaj_file(header, {0x00, 0x7F, 0xFF})), (ByteVector{0xFF, 0x80, 0x00}));
}

TEST(KwajMethods, LzssCases) {
    struct Case {
        const char* what;
        ByteVector area;
        ByteVector expected;
    };
    // Each flag bit announces one item: 1 a literal byte, 0 a match of two bytes. The first match
    // byte holds the low 8 bits of the window position; the second holds the upper 4 bits in its
    // high nibble and the length less 3 in its low one. So EE F4 is position 0xFEE = 4078 and
    // length 7, and FF F0 is position 4095 and length 3, which runs on to positions 0 and 1. Input
    // that ends between or within items ends the output without an error.
    const std::vector<Case> cases{
        {"eight literals", {0xFF, '1', '2', '3', '4', '5', '6', '7', '8'}, bytes_of("12345678")},
        {"flag bits from the least significant", {0xFD, 'a', 0x00, 0x00, 'b'}, ByteVector{'a', ' ', ' ', ' ', 'b'}},
        {"untouched window gives spaces", {0x00, 0x10, 0x02}, bytes_of("     ")},
        // 'a' 'b' land at 4078 and 4079; a match from 4078 of 7 overlaps itself.
        {"overlapping match repeats fresh bytes", {0x03, 'a', 'b', 0xEE, 0xF4}, bytes_of("ababababa")},
        {"window wraps at 4096", {0x00, 0xFF, 0xF0}, bytes_of("   ")},
        {"match with one byte left ends the stream", {0x01, 'a', 0x05}, bytes_of("a")},
        {"input ends after a flag byte", {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0xFF}, bytes_of("12345678")},
        {"second flag byte after eight items",
         {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'},
         bytes_of("123456789")},
    };
    KwajHeader header;
    header.method = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(data_of(kwaj_file(header, c.area)), c.expected);
    }
}

TEST(KwajMethods, LzssMatchReadsTheWindowWritePositionsWrapAround) {
    // 4104 literals (whole flag groups) wrap the write position; a match from
    // position 4078 then reads the byte written as output 4096.
    ByteVector text;
    // The letters repeat every 26, and 4096 is no multiple of 26, so position 4078 first holds A
    // and later O. A window that was not overwritten would give ABC where OPQ is expected.
    for (int k = 0; k < 4104; ++k) text.push_back(static_cast<std::uint8_t>('A' + k % 26));
    ByteVector area = test::encode_lzss(text, false);
    // 4104 literals are 513 full groups of eight, so the next byte is read as a fresh flag byte;
    // its lowest bit, 0, announces the match. After a partly filled group it would be taken for an
    // item.
    area.insert(area.end(), {0x00, 0xEE, 0xF0}); // match 4078, length 3
    KwajHeader header;
    header.method = 2;
    ByteVector expected = text;
    expected.insert(expected.end(), {text[4096], text[4097], text[4098]});
    EXPECT_EQ(data_of(kwaj_file(header, area)), expected);
}

// Builds repeatable text that gives an encoder something of each kind: seven picks in ten add a
// word, one adds a run of up to 59 x, and two add 40 random bytes. The picks use the upper bits of
// the seed, as the low bits of such a generator repeat after a few steps. The last piece may run
// over, so the result is cut to the size asked for.
ByteVector sample_text(std::size_t size) {
    ByteVector out;
    std::uint32_t seed = 12345;
    const std::string words[] = {"remind ", "me ", "at ", "nine ", "o'clock ", "every ", "Monday\r\n"};
    while (out.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 10;
        if (pick < 7) {
            out.insert(out.end(), words[pick].begin(), words[pick].end());
        } else if (pick == 7) {
            out.insert(out.end(), (seed >> 8) % 60, 'x'); // long runs: matches overlapping their output
        } else {
            for (int k = 0; k < 40; ++k) { // random bytes: long literal runs, every byte value
                seed = seed * 1103515245u + 12345u;
                out.push_back(static_cast<std::uint8_t>(seed >> 20));
            }
        }
    }
    out.resize(size);
    return out;
}

TEST(KwajMethods, LzssRoundTripOfAnIndependentEncoder) {
    // 9000 bytes pass through the 4096-byte window more than twice, so matches are also read after
    // the write position has wrapped.
    const ByteVector text = sample_text(9000);
    KwajHeader header;
    header.method = 2;
    EXPECT_EQ(data_of(kwaj_file(header, test::encode_lzss(text))), text);
}

//-----------------------------------------------------------------------------
// Method 3 internals
//-----------------------------------------------------------------------------

BitReader reader_of(const BitWriter& w) { return BitReader{w.bytes, 0}; }

TEST(KwajMethodThree, BitReaderTakesEachByteMostSignificantBitFirst) {
    const ByteVector bytes{0xB4, 0x0F, 0xC3};
    BitReader reader{bytes, 0};
    // The bytes are 10110100 00001111 11000011. The reads take 1, then 011, then 0100 with 00 from
    // the next byte, then the remaining 001111 11000011: 1 + 3 + 6 + 14 = 24 bits.
    EXPECT_EQ(read_bits(reader, 1), 1u);
    EXPECT_EQ(read_bits(reader, 3), 0b011u);
    EXPECT_EQ(read_bits6(reader), 0b010000u) << "across the byte boundary";
    EXPECT_EQ(read_bits(reader, 14), 0b00111111000011u);
    EXPECT_EQ(read_bits(reader, 1), std::nullopt);
    // A read that fails leaves the position where it was, here at the end and below with five bits
    // still unread.
    EXPECT_EQ(reader.bit_pos, 24u);

    BitReader short_reader{bytes, 19};
    EXPECT_EQ(read_bits6(short_reader), std::nullopt) << "five bits left";
    EXPECT_EQ(short_reader.bit_pos, 19u);
}

TEST(KwajMethodThree, CodeLengthEncodings) {
    struct Case {
        const char* what;
        unsigned encoding;
        unsigned n;
        std::string bits;
        std::optional<std::vector<std::uint8_t>> lengths;
    };
    auto repeat = [](std::uint8_t v, unsigned n) { return std::vector<std::uint8_t>(n, v); };
    // Encodings 1 and 2 start with a 4-bit length and then code steps. In encoding 1, 0 repeats
    // the last length, 10 adds one and 11 brings a new 4-bit length: 3, 3, 4, 15, 16. Four bits
    // hold at most 15, so 16 can be reached there just by a step. Encoding 2 uses two bits a step,
    // with 00 for one less: a step down from 0 wraps to 255. The list is still returned, and it is
    // the table builder that refuses such a length.
    const std::vector<Case> cases{
        {"0: 16 symbols of 4", 0, 16, "", repeat(4, 16)},
        {"0: 32 symbols of 5", 0, 32, "", repeat(5, 32)},
        {"0: 64 symbols of 6", 0, 64, "", repeat(6, 64)},
        {"0: 256 symbols of 8", 0, 256, "", repeat(8, 256)},
        {"1: same, +1, explicit", 1, 16, "0011 0 10 11 1111 10 0 0 0 0 0 0 0 0 0 0 0",
         std::vector<std::uint8_t>{3, 3, 4, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16}},
        {"2: -1, same, +1, explicit", 2, 16, "0101 00 01 10 11 0000 00 01 01 01 01 01 01 01 01 01 01",
         std::vector<std::uint8_t>{5, 4, 4, 5, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"3: four bits each", 3, 16, "0001 0010 0011 0100 0101 0110 0111 1000 1001 1010 1011 1100 1101 1110 1111 0000",
         std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
        {"15 reads like 3", 15, 16, "0001 0010 0011 0100 0101 0110 0111 1000 1001 1010 1011 1100 1101 1110 1111 0000",
         std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
        {"1: runs out", 1, 16, "0011 0 0 0", std::nullopt},
        {"2: runs out inside an explicit length", 2, 16, "0011 11 01", std::nullopt},
        {"3: runs out", 3, 16, "0001 0010", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitWriter w;
        w.put_text(c.bits);
        // Pad with a full byte of zeros only where the case expects success,
        // so a runaway read of the padding would show as a wrong list.
        auto reader = reader_of(w);
        reader.data = Bytes(w.bytes).first((w.bits + 7) / 8);
        const auto lengths = read_code_lengths(reader, c.encoding, c.n);
        EXPECT_EQ(lengths, c.lengths);
        if (c.lengths) {
            // Comparing with the exact bit count also covers encoding 0, which must read nothing,
            // since its lengths follow from the number of symbols.
            EXPECT_EQ(reader.bit_pos, w.bits) << "no bits beyond the list";
        }
    }
}

TEST(KwajMethodThree, CanonicalCodesInLengthThenSymbolOrder) {
    // Codes count upwards within a length and get a 0 bit appended for each step to a longer one.
    // Symbol 1 gets 0, symbol 0 gets 10, and symbols 2 and 4 share length 3 as 110 and 111. Symbol
    // 3 has length 0 and so no code.
    const auto table = build_huffman_table({2, 1, 3, 0, 3});
    ASSERT_TRUE(table.ok());
    const std::vector<std::tuple<std::uint32_t, unsigned, unsigned>> expected{
        {0b0, 1, 1}, {0b10, 2, 0}, {0b110, 3, 2}, {0b111, 3, 4}};
    ASSERT_EQ(table->codes.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(table->codes[k].code, std::get<0>(expected[k]));
        EXPECT_EQ(table->codes[k].length, std::get<1>(expected[k]));
        EXPECT_EQ(table->codes[k].symbol, std::get<2>(expected[k]));
    }
    // 16 is the longest code allowed, and 255 is what a wrapped step leaves behind. Two codes of
    // 16 bits fill almost nothing of the code space, yet an incomplete table is no error.
    EXPECT_EQ(build_huffman_table({1, 17}).error(), "bad huffman length");
    EXPECT_EQ(build_huffman_table({255}).error(), "bad huffman length");
    EXPECT_TRUE(build_huffman_table({16, 16}).ok());
}

TEST(KwajMethodThree, SymbolDecodeCases) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> lengths;
        std::string bits;
        std::vector<std::optional<std::uint16_t>> symbols; // decoded one after another
    };
    // Symbol 3 gets the code 0 and symbol 11 the twelve bits 100000000000. Adding one and
    // appending four 0 bits gives symbol 7 the code 1000000000010000, and symbol 9 the one after
    // it. The case below decodes them in the order 11, 9, 7, 3, so long codes that share their
    // first eleven bits have to be told apart.
    std::vector<std::uint8_t> long_codes(20, 0);
    long_codes[3] = 1;
    long_codes[7] = 16;
    long_codes[9] = 16;
    long_codes[11] = 12;
    // With lengths 1, 1, 1 the third code would be 2, which one bit cannot hold, so symbol 2 is
    // not reachable. With 1, 11, 11, 11 the long codes are 10000000000 to 10000000010, and eleven
    // 1 bits fall past them. An exhausted input must fail even where zero bits, if assumed, would
    // complete a code.
    const std::vector<Case> cases{
        {"short codes", {2, 1, 3, 0, 3}, "0 10 110 111", {1, 0, 2, 4}},
        {"no code for the bits: decoding fails", {1, 0}, "1", {std::nullopt}},
        {"empty table always fails", {0, 0, 0}, "0000 0000", {std::nullopt}},
        {"over-full table: a code past its length never matches", {1, 1, 1}, "0 1", {0, 1}},
        {"codes longer than the fast lookup",
         long_codes,
         "100000000000 1000000000010001 1000000000010000 0",
         {11, 9, 7, 3}},
        {"long codes of one length are consecutive", {1, 11, 11, 11}, "10000000010 10000000001", {3, 2}},
        {"bits past the last long code match nothing", {1, 11, 11, 11}, "11111111111", {std::nullopt}},
        {"a long code needs all its bits", {1, 11, 11, 11}, "1000000001", {std::nullopt}},
        {"runs out in the middle of a code", {1, 2, 2}, "0 1", {0, std::nullopt}},
        {"zero bits past the end do not complete a code", {1, 1}, "", {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = build_huffman_table(c.lengths);
        ASSERT_TRUE(table.ok());
        BitWriter w;
        w.put_text(c.bits);
        // The bits go at the end of the last byte, so no fill bits follow them.
        BitWriter aligned;
        // The first writer just measures the bits. The nine bits of the first case take two bytes,
        // so seven zeros go in front and reading starts at bit 7. With no bits at all, fill is 0
        // and the reader starts at the end of empty data.
        const auto fill = static_cast<unsigned>(w.bytes.size() * 8 - w.bits);
        aligned.put(0, fill);
        aligned.put_text(c.bits);
        BitReader reader{Bytes(aligned.bytes), fill};
        for (const auto& expected : c.symbols) EXPECT_EQ(decode_huffman_symbol(reader, *table), expected);
    }
}

// The format's own search: one bit at a time, compared with every code.
std::optional<std::uint16_t> bit_by_bit_symbol(const ByteVector& bytes, std::uint64_t& pos,
                                               const std::vector<HuffmanCode>& codes) {
    // Length and value are compared together, since 0 and 00 have the same value but are different
    // codes. The search fails when the input ends inside a code or 16 bits have matched nothing.
    // Unlike the reader under test it has then already moved `pos`.
    std::uint32_t value = 0;
    for (unsigned length = 1; length <= 16; ++length) {
        if (pos >= bytes.size() * 8) return std::nullopt;
        value = (value << 1) | ((bytes[pos >> 3] >> (7 - (pos & 7))) & 1u);
        ++pos;
        for (const auto& c : codes) {
            if (c.length == length && c.code == value) return c.symbol;
        }
    }
    return std::nullopt;
}

TEST(KwajMethodThree, LookupAgreesWithTheBitByBitSearchOnRandomTables) {
    std::uint32_t seed = 99;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Rounds go in fours: the lowest bit of the round picks 16 or 256 symbols and the next one
        // picks the kind of lengths, so both kinds meet both sizes.
        const unsigned n = round % 2 ? 256 : 16;
        std::vector<std::uint8_t> lengths(n);
        if (round % 4 < 2) {
            // Any lengths: mostly over-full tables whose later codes never fit.
            const unsigned top = 1 + next() % 16;
            for (auto& l : lengths) l = static_cast<std::uint8_t>(next() % 3 == 0 ? 0 : 1 + next() % top);
        } else {
            // A complete code of random shape: split leaves (the newest one half
            // the time, for deep codes) until there are n, then deal the
            // lengths out to the symbols in random order.
            std::vector<std::uint8_t> leaves{0};
            // Splitting a leaf of length L makes two of length L + 1, which together cover the
            // same code space, so the code stays complete: 0 becomes 1, 1 and then perhaps 1, 2,
            // 2. Leaves of length 16 are passed over, because the table builder would refuse 17.
            while (leaves.size() < n) {
                const std::size_t k = next() % 2 ? leaves.size() - 1 : next() % leaves.size();
                if (leaves[k] >= 16) continue;
                ++leaves[k];
                leaves.push_back(leaves[k]);
            }
            for (std::size_t k = leaves.size(); k > 1; --k) std::swap(leaves[k - 1], leaves[next() % k]);
            lengths = leaves;
        }
        const auto table = build_huffman_table(lengths);
        ASSERT_TRUE(table.ok());
        ByteVector bytes(1 + next() % 40);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(next());
        BitReader reader{bytes, 0};
        std::uint64_t pos = 0;
        // Each decoded symbol takes at least one bit, so the loop ends with the input at the
        // latest. It leaves at the first failure, before the positions are compared, as they may
        // differ there.
        for (;;) {
            const auto expected = bit_by_bit_symbol(bytes, pos, table->codes);
            const auto got = decode_huffman_symbol(reader, *table);
            ASSERT_EQ(got, expected);
            if (!expected) break;
            ASSERT_EQ(reader.bit_pos, pos);
        }
    }
}

//-----------------------------------------------------------------------------
// Method 3 streams, hand-built
//-----------------------------------------------------------------------------

ByteVector method3_file(const BitWriter& w, std::optional<std::uint32_t> expanded_length = std::nullopt) {
    // Without an expanded length the decoder goes on into the fill bits of the last byte. Tests
    // whose fill bits might decode to something pass the length they expect, which cuts that off.
    KwajHeader header;
    header.method = 3;
    header.expanded_length = expanded_length;
    return kwaj_file(header, w.bytes);
}

TEST(KwajMethodThree, FixedTablesHandBuilt) {
    // Encoding 0 everywhere: every code is its symbol in 4, 4, 5, 6, 8 bits.
    BitWriter w;
    // Length symbol 0 announces a run, and run symbol 1 means two literals. After a run this short
    // the second table reads the next length symbol; after a match the first one does. Symbol m
    // means a match of m + 2 bytes, whose distance is a 6-bit code followed by 6 plain bits. The
    // output is 2 + 3 + 4 = 9 bytes, the length passed below.
    w.put_text("0000 0000 0000 0000 0000 0000"); // six nibbles of 0
    w.put_text("0000 00001 01001000 01101001");  // run of 2: "Hi"
    w.put_text("0001 000000 000010");            // second table: m 1, match of 3 at distance 2
    w.put_text("0010 000000 000000");            // first table: m 2, length 4 at distance 0: the stale window
    EXPECT_EQ(data_of(method3_file(w, 9)), bytes_of("HiHiH    "));
}

TEST(KwajMethodThree, FillBitsDecodeUntilASymbolFails) {
    // After "A" the last byte's 7 fill bits give m = 0 from the second table
    // (4 bits), then the run symbol (5 bits) runs out: output stays "A".
    BitWriter w;
    w.put_text("0000 0000 0000 0000 0000 0000");
    w.put_text("0000 00000 01000001");
    EXPECT_EQ(w.bits % 8, 1u);
    EXPECT_EQ(data_of(method3_file(w)), bytes_of("A"));
}

// Encodings 0 except the second match-length table: encoding 3 with symbols
// 0 and 1 of length 1 (codes "0" and "1"), all others without a code.
BitWriter switch_stream(unsigned run_length) {
    BitWriter w;
    // 0x03 holds the nibbles 0 and 3, which give the first match-length table encoding 0 and the
    // second encoding 3. Lists of encoding 0 take no bits, so the sixteen 4-bit lengths of the
    // second table can follow the encodings directly.
    w.put(0x03, 8);
    w.put(0x00, 8);
    w.put(0x00, 8);
    w.put_text("0001 0001 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
    w.put_text("0000");       // m = 0 from the first table
    // Five bits hold the length less one, so run_length has to lie between 1 and 32.
    w.put(run_length - 1, 5); // run length
    for (unsigned k = 0; k < run_length; ++k) w.put('A' + k % 26, 8);
    return w;
}

TEST(KwajMethodThree, ShortRunSwitchesToTheSecondMatchLengthTable) {
    BitWriter w = switch_stream(31);
    // The second table reads m = 1 from a single bit; the first would take four and lose its
    // place. The 31st literal is E, as 30 mod 26 is 4, so distance 1 repeats E.
    w.put_text("1 000000 000001");     // second table: m 1, match of 3 at distance 1
    w.put_text("0000 00000 01011010"); // back on the first table: run of one "Z"
    ByteVector expected;
    for (unsigned k = 0; k < 31; ++k) expected.push_back(static_cast<std::uint8_t>('A' + k % 26));
    expected.insert(expected.end(), 3, 'E');
    expected.push_back('Z');
    EXPECT_EQ(data_of(method3_file(w, static_cast<std::uint32_t>(expected.size()))), expected);
}

TEST(KwajMethodThree, RunOfThirtyTwoStaysOnTheFirstTable) {
    BitWriter w = switch_stream(32);
    // A run of 32 is the longest there is and keeps the first table. The second table would read
    // the leading 0 as a symbol of its own, m = 0, and start a run in place of the match. The 32nd
    // literal is F.
    w.put_text("0001 000000 000001"); // first table: m 1, match of 3 at distance 1
    ByteVector expected;
    for (unsigned k = 0; k < 32; ++k) expected.push_back(static_cast<std::uint8_t>('A' + k % 26));
    expected.insert(expected.end(), 3, 'F');
    EXPECT_EQ(data_of(method3_file(w, static_cast<std::uint32_t>(expected.size()))), expected);
}

TEST(KwajMethodThree, TableErrors) {
    struct Case {
        const char* what;
        std::string bits;
        std::string error;
    };
    const std::vector<Case> cases{
        // Type 2, first length 0, then s = 0: 0 - 1 wraps to 255.
        {"wrapped length", "0010 0000 0000 0000 0000 0000 0000 00 01 01 01 01 01 01 01 01 01 01 01 01 01 01",
         "bad huffman length"},
        {"a list runs out of bits", "0011 0000 0000 0000 0000 0000 0001 0001", "truncated table"},
        {"the literal list runs out", "0000 0000 0000 0011 0000 0000 1111", "truncated table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitWriter w;
        w.put_text(c.bits);
        EXPECT_EQ(error_of(method3_file(w)), c.error);
    }
    // The encodings alone take three bytes, so these areas end before any length list starts.
    for (std::size_t size : {0u, 1u, 2u}) {
        EXPECT_EQ(error_of(method3_file(BitWriter{ByteVector(size, 0), size * 8})), "truncated table") << size;
    }
}

//-----------------------------------------------------------------------------
// Method 3 streams from the test encoder
//-----------------------------------------------------------------------------

std::vector<std::uint8_t> graded_literal_lengths() {
    // 8 bits for 0..127 up to 16 bits for 255: long codes for high bytes.
    std::vector<std::uint8_t> l;
    // The counts add up to 256 symbols. The codes fill about two thirds of the code space, as
    // 128/256 + 64/512 + 32/1024 and so on shows, so the table is incomplete. Lengths rise by one
    // at a time, which lets encoding 2 reach 16 by a step from 15.
    const std::pair<unsigned, std::uint8_t> groups[] = {{128, 8}, {64, 9}, {32, 10}, {16, 11}, {8, 12},
                                                        {4, 13},  {2, 14}, {1, 15},  {1, 16}};
    for (auto [count, length] : groups) l.insert(l.end(), count, length);
    return l;
}

TEST(KwajMethodThree, RoundTripOfTheTestEncoder) {
    using test::LengthList;
    std::vector<std::uint8_t> match_a{2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    std::vector<std::uint8_t> match_b(match_a.rbegin(), match_a.rend());
    // The last symbol, a run of 32, gets the one-bit code, and the other 31 run lengths get six
    // bits each.
    std::vector<std::uint8_t> runs(31, 6);
    runs.push_back(1);
    std::vector<std::uint8_t> offsets(32, 6);
    offsets.insert(offsets.end(), 32, 7);
    struct Case {
        const char* what;
        test::MethodThreeTables tables;
    };
    const std::vector<Case> cases{
        {"fixed tables", {}},
        {"every encoding, codes up to 16 bits",
         {LengthList{1, match_a}, LengthList{2, match_b}, LengthList{1, runs}, LengthList{3, offsets},
          LengthList{2, graded_literal_lengths()}}},
        {"encoding 9 reads like 3", {LengthList{9, match_b}, LengthList{3, match_a}, {}, LengthList{12, offsets}, {}}},
    };
    ByteVector text = sample_text(6000);
    // A repeat at the farthest distance.
    text.insert(text.end(), text.end() - 4095, text.end() - 4095 + 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MethodThreeEncoder stats(c.tables);
        const ByteVector area = test::encode_method3(text, c.tables, 4095, &stats);
        // A stream of nothing but literals would pass the round trip too. These counts make sure
        // that matches were coded and that runs both kept the first table and switched to the
        // second.
        EXPECT_GT(stats.matches, 100u);
        EXPECT_GT(stats.runs_of_32, 0u);
        EXPECT_GT(stats.short_runs, 0u);
        KwajHeader header;
        header.method = 3;
        header.expanded_length = static_cast<std::uint32_t>(text.size());
        EXPECT_EQ(data_of(kwaj_file(header, area)), text);
    }
}

//-----------------------------------------------------------------------------
// Against plain decoders of the format
//-----------------------------------------------------------------------------

ByteVector cut_to(ByteVector bytes, std::optional<std::uint32_t> length) {
    // Models the rule for the header's length: it shortens longer output, and a larger or absent
    // length changes nothing.
    if (length && bytes.size() > *length) bytes.resize(*length);
    return bytes;
}

std::uint32_t next_random(std::uint32_t& seed) { return (seed = seed * 1664525u + 1013904223u) >> 8; }

// A stream that starts with `prefix` literals and then holds mostly matches,
// of distances chosen to reach every copy path: 1 to 7 (overlapping by
// bytes), 8 to 15 and 16 or more (by chunks), 4096, and past the output's
// start into the window's spaces. Distances are turned into window positions
// with the decoder's own rule: position = first position + n - distance.
ByteVector lzss_stream_of_matches(std::uint32_t seed, std::size_t prefix, std::size_t items) {
    ByteVector area;
    std::size_t n = 0;
    std::size_t item = 0;
    while (item < prefix + items) {
        // The flag byte is reserved as zero and its bits are set as literals follow. It is kept as
        // an index because push_back may move the buffer.
        const std::size_t flag_at = area.size();
        area.push_back(0);
        for (unsigned bit = 0; bit < 8 && item < prefix + items; ++bit, ++item) {
            if (item < prefix || next_random(seed) % 4 == 0) {
                area[flag_at] |= static_cast<std::uint8_t>(1u << bit);
                area.push_back(static_cast<std::uint8_t>('a' + next_random(seed) % 26));
                ++n;
                continue;
            }
            // Lengths run from 3 to 18, which is what the low nibble can hold once 3 is taken off.
            const unsigned length = 3 + next_random(seed) % 16;
            const std::size_t choices[] = {1 + next_random(seed) % 7,      8 + next_random(seed) % 8,
                                           16 + next_random(seed) % 100,   4096,
                                           n + 1 + next_random(seed) % 20, 1 + next_random(seed) % 4096};
            const std::size_t distance = choices[next_random(seed) % 6];
            // Adding 4096 before the subtraction keeps the unsigned sum from wrapping below zero.
            // With n = 0 and distance 5 the result is 4073, one of the initial spaces; distance
            // 4096 counts as 0 and gives the position about to be written.
            const std::size_t position = (4078 + n + 4096 - distance % 4096) & 4095;
            area.push_back(static_cast<std::uint8_t>(position & 0xFF));
            area.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (length - 3)));
            n += length;
        }
    }
    return area;
}

TEST(KwajAgainstPlainDecoders, LzssMatchesOfEveryDistanceInBothReadingPaths) {
    KwajHeader header;
    header.method = 2;
    // Short streams run through the checked group at the end of the input;
    // long ones through the unchecked groups too. Prefixes of 0 and 10
    // literals put early matches into the initial spaces, 5000 puts them
    // past the first window.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        for (std::size_t prefix : {0u, 10u, 5000u}) {
            const std::size_t items = seed % 3 == 0 ? 5 : 40 + seed * 20;
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", prefix " << prefix);
            const ByteVector area = lzss_stream_of_matches(seed, prefix, items);
            ASSERT_EQ(data_of(kwaj_file(header, area)), reference_lzss(area));
        }
    }
}

TEST(KwajAgainstPlainDecoders, LzssNamedMatchCases) {
    // "abcdefghij" is written at window positions 4078..4087, output 0..9.
    const ByteVector text = bytes_of("abcdefghij");
    struct Case {
        const char* what;
        std::size_t position;
        unsigned length;
        std::string expected; // after the ten letters
    };
    // After ten letters the next write goes to 4088, so the distance is 4088 less the position:
    // 4085 gives 3 and 4079 gives 9. From 4070, eight positions still hold spaces before the
    // letters begin at 4078, hence eight spaces and abcd.
    const std::vector<Case> cases{
        {"distance 3 repeats its last three bytes", 4085, 10, "hijhijhijh"},
        {"distance 7", 4081, 9, "defghijde"},
        {"distance 9, a chunk at a time", 4079, 18, "bcdefghijbcdefghij"},
        {"distance 4096: the position about to be written", 4088, 3, "   "},
        {"into the initial spaces and on into the letters", 4070, 12, "        abcd"},
    };
    KwajHeader header;
    header.method = 2;
    for (const Case& c : cases) {
        for (bool tail : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (tail ? ", input follows" : ", last item"));
            ByteVector area{0xFF};
            area.insert(area.end(), text.begin(), text.begin() + 8);
            area.insert(area.end(), {0x03, text[8], text[9]});
            area.push_back(static_cast<std::uint8_t>(c.position & 0xFF));
            area.push_back(static_cast<std::uint8_t>(((c.position >> 4) & 0xF0) | (c.length - 3)));
            ByteVector expected = text;
            expected.insert(expected.end(), c.expected.begin(), c.expected.end());
            if (tail) {
                // Five literals in the same group and a full group after, so
                // the match is decoded by the unchecked path.
                area.insert(area.end(), {'V', 'W', 'X', 'Y', 'Z', 0xFF});
                area.insert(area.end(), 8, '.');
                expected.insert(expected.end(), {'V', 'W', 'X', 'Y', 'Z'});
                expected.insert(expected.end(), 8, '.');
                // Byte 9 is the second flag byte, after the first one and its eight letters. 0xFB
                // is 11111011, so bit 2 alone marks a match and the five letters behind it are
                // literals. With 0x03 they would be read as matches.
                area[9] = 0xFB;
            }
            EXPECT_EQ(data_of(kwaj_file(header, area)), expected);
        }
    }
}

// Encoding 0 everywhere: a match is 4 + 6 + 6 bits, a run 4 + 5 bits and
// 8 bits a literal.
void put_match(BitWriter& w, unsigned length, unsigned offset) {
    // Symbol 0 is taken by runs, so a match is written as its length less 2: 3 to 17 become 1 to
    // 15.
    w.put(length - 2, 4);
    w.put(offset >> 6, 6);
    w.put(offset & 63, 6);
}
void put_run(BitWriter& w, const std::string& literals) {
    w.put(0, 4);
    // The string must hold 1 to 32 characters, since its size less one has to fit five bits.
    w.put(static_cast<std::uint32_t>(literals.size() - 1), 5);
    for (char c : literals) w.put(static_cast<std::uint8_t>(c), 8);
}

TEST(KwajAgainstPlainDecoders, MethodThreeNamedMatchCases) {
    struct Case {
        const char* what;
        unsigned length;
        unsigned offset;
        std::string expected; // after "abcdefghij"
    };
    // Offsets count back from the write position. 18 reaches past the ten letters to eight of the
    // initial spaces, so a match of 12 gives those and then abcd.
    const std::vector<Case> cases{
        {"distance 1 repeats one byte", 17, 1, "jjjjjjjjjjjjjjjjj"},
        {"distance 3", 10, 3, "hijhijhijh"},
        {"distance 7", 9, 7, "defghijde"},
        {"distance 9, a chunk at a time", 17, 9, "bcdefghijbcdefghi"},
        {"offset 0: the position about to be written", 3, 0, "   "},
        {"into the initial spaces and on into the letters", 12, 18, "        abcd"},
    };
    for (const Case& c : cases) {
        for (bool tail : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (tail ? ", input follows" : ", last item"));
            BitWriter w;
            w.put_text("0000 0000 0000 0000 0000 0000");
            put_run(w, "abcdefghij");
            // After a short run the second table reads the match: encoding 0 too.
            put_match(w, c.length, c.offset);
            std::string expected = "abcdefghij" + c.expected;
            if (tail) {
                // 200 bytes more, so the match is read by the unchecked reader.
                for (int k = 0; k < 10; ++k) put_run(w, "0123456789ABCDEFGHIJ");
                for (int k = 0; k < 10; ++k) expected += "0123456789ABCDEFGHIJ";
            }
            EXPECT_EQ(data_of(method3_file(w, static_cast<std::uint32_t>(expected.size()))), bytes_of(expected));
        }
    }
}

TEST(KwajAgainstPlainDecoders, MethodThreeStreamCutAtEveryLengthNearItsEnd) {
    // Codes up to 16 bits, so the checked reader meets long codes too.
    using test::LengthList;
    std::vector<std::uint8_t> match_lengths{2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    const test::MethodThreeTables tables{
        LengthList{1, match_lengths}, {}, {}, {}, LengthList{2, graded_literal_lengths()}};
    for (const auto& table_set : {test::MethodThreeTables{}, tables}) {
        const ByteVector area = test::encode_method3(sample_text(1500), table_set);
        // Cutting at each of the last 120 bytes makes the input end at many different places
        // within codes and offsets. No header length is given, so both decoders must stop at the
        // same symbol by themselves.
        for (std::size_t size = area.size() - 120; size <= area.size(); ++size) {
            SCOPED_TRACE(size);
            const ByteVector cut(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(size));
            ASSERT_EQ(data_of(method3_file(BitWriter{cut, size * 8})), reference_method3(cut));
        }
    }
}

TEST(KwajAgainstPlainDecoders, RandomStreamsDecodeAsTheFormatReads) {
    std::uint32_t seed = 4242;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // A tables header of random encodings and lengths, then random bits:
        // incomplete, over-full and empty tables, long codes and failed lookups.
        ByteVector area(3 + next_random(seed) % 2000);
        for (auto& b : area) b = static_cast<std::uint8_t>(next_random(seed));
        // With encoding 0 all bit patterns are codes, so in the even rounds decoding goes on until
        // the input is used up. The odd rounds keep random encodings, many of which give tables
        // that are refused.
        if (round % 2 == 0) area[0] = area[1] = area[2] = 0; // complete fixed tables: long streams
        const auto reference = reference_method3(area);
        const auto decoded = kwaj_decompress(method3_file(BitWriter{area, area.size() * 8}));
        // Both must agree on whether the tables can be read at all. As an ASSERT this also guards
        // the access to decoded->data below.
        ASSERT_EQ(decoded.ok(), reference.has_value());
        if (reference) {
            ASSERT_EQ(decoded->data, *reference);
        }

        KwajHeader header;
        header.method = 2;
        // The same bytes serve as an LZSS area as well, because any sequence of bytes is a
        // readable stream for method 2.
        ASSERT_EQ(data_of(kwaj_file(header, area)), reference_lzss(area));
    }
}

TEST(KwajAgainstPlainDecoders, AHeaderLengthThatLiesCutsOrLeavesTheOutput) {
    const ByteVector text = sample_text(5000);
    const ByteVector lzss = test::encode_lzss(text);
    const ByteVector lz = test::encode_method3(text, {});
    const std::optional<std::uint32_t> lengths[] = {0u, 1u, 17u, 4999u, 5000u, 5001u, 40000u, 0xFFFFFFF0u, 0xFFFFFFFFu};
    for (const auto& length : lengths) {
        SCOPED_TRACE(*length);
        for (std::uint16_t method : {0, 1, 2, 3}) {
            SCOPED_TRACE(method);
            KwajHeader header;
            header.method = method;
            header.expanded_length = length;
            // The four areas differ but decode to the same text: method 1 gets the complement of
            // it and method 0 the text itself. One expected value therefore fits all of them.
            ByteVector area = method == 2 ? lzss : method == 3 ? lz : text;
            if (method == 1) {
                for (auto& b : area) b = static_cast<std::uint8_t>(~b);
            }
            // Never padded, cut only to a shorter length; a length of 4 GB
            // must not be taken as the size to allocate.
            EXPECT_EQ(data_of(kwaj_file(header, area)), cut_to(text, length));
        }
    }
}

// Long enough that the output grows many times on the way.
TEST(KwajAgainstPlainDecoders, ALongStreamDecodesTheSameWhateverItsHeaderClaims) {
    const ByteVector text = sample_text(3 << 20);
    const ByteVector streams[] = {test::encode_lzss_hashed(text), test::encode_method3_hashed(text, {})};
    const std::size_t size = text.size();
    // The claims cover a header without a length, the exact size, one byte less and one more, a
    // third of the text, and nearly 4 GB, each for a stream that really gives 3 MB.
    const std::optional<std::uint32_t> lengths[] = {std::nullopt,
                                                    static_cast<std::uint32_t>(size),
                                                    static_cast<std::uint32_t>(size - 1),
                                                    static_cast<std::uint32_t>(size / 3),
                                                    static_cast<std::uint32_t>(size + 1),
                                                    0xFFFFFFF0u};
    for (std::uint16_t method : {2, 3}) {
        SCOPED_TRACE(method);
        for (const auto& length : lengths) {
            SCOPED_TRACE(length.value_or(0));
            KwajHeader header;
            header.method = method;
            header.expanded_length = length;
            EXPECT_EQ(data_of(kwaj_file(header, streams[method - 2])), cut_to(text, length));
        }
    }
}

//-----------------------------------------------------------------------------
// Output buffer
//-----------------------------------------------------------------------------

// What the buffer holds beyond what is written is zero-filled memory: it
// must follow the writing, not the size the header claims.
TEST(KwajOutputBuffer, HoldsLittleMoreThanIsWrittenWhateverIsExpected) {
    constexpr std::size_t SLACK = 64;
    constexpr std::size_t ITEM = 32;
    const std::size_t expected = std::size_t{64} << 20;
    // 64 MB are announced and the limit is close to 4 GB, yet the buffer may start no larger than
    // its first step plus the slack. Reserving by the announced size would let a few bytes of
    // input claim all that memory.
    KwajOutput out(expected, 0xFFFFFFF0u, SLACK);
    EXPECT_LE(out.bytes.size(), KwajOutput::FIRST_STEP + SLACK) << "before any byte";
    for (const std::size_t written : {std::size_t{1000}, std::size_t{200} << 10, std::size_t{5} << 20}) {
        // room() is asked before each item, as the decoders must, because it is the call that
        // makes the buffer grow. Writing is played by moving `size` alone, 32 bytes at a time.
        while (out.size < written) {
            ASSERT_TRUE(out.room());
            out.size += ITEM;
        }
        // Growth may run ahead of the written bytes by a quarter, apart from the first step, the
        // slack and one item.
        EXPECT_LE(out.bytes.size(), std::max(out.size + out.size / 4, KwajOutput::FIRST_STEP) + SLACK + ITEM)
            << written;
    }
    // The limit still ends the output, past the expected size too.
    KwajOutput small(100, 1000, SLACK);
    while (small.room()) small.size += ITEM;
    // At 992 bytes there is still room under the limit of 1000, so one more item takes the size to
    // 1024. The overrun of 24 bytes has to fit in the slack, and finish() cuts it off again.
    EXPECT_EQ(small.size, 1024u);
    EXPECT_EQ(std::move(small).finish().size(), 1000u);
}

} // namespace
} // namespace pingwick
