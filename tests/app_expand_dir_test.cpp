/*
 * Checks the expansion of a folder of KWAJ files: each decoded file lands in the target folder
 * under its stored name or its own, and each success or failure is reported as one line of text.
 * The tests build small KWAJ files in a temporary folder, run the expansion and compare both the
 * lines and the files on disk. Folder listings come in no fixed order, so tests with several files
 * sort the lines or work out the order from them. The last part tests the rule that decides
 * whether a stored name may be used as a file name.
 */
#include "app/expand_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/path_separator.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// A stored (method 0) KWAJ file with the optional name and extension fields.
std::vector<std::uint8_t> kwaj_file(std::string_view data, std::optional<std::string> name = std::nullopt,
                                    std::optional<std::string> extension = std::nullopt,
                                    std::optional<std::uint16_t> data_offset = std::nullopt) {
    // The fixed header is 14 bytes: eight of magic, then two each for the method, the data offset
    // and the flags. The offset and the flags are still zero here and are filled in once the
    // optional fields are known.
    std::vector<std::uint8_t> out{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1, 0, 0, 0, 0, 0, 0};
    std::uint8_t flags = 0;
    if (name) {
        flags |= 0x08;
        out.insert(out.end(), name->begin(), name->end());
        out.push_back(0);
    }
    // An empty extension is not the same as none: it still sets the flag and writes its
    // terminating zero.
    if (extension) {
        flags |= 0x10;
        out.insert(out.end(), extension->begin(), extension->end());
        out.push_back(0);
    }
    out[12] = flags;
    // The data follows the optional fields, so the offset is the size so far: 14 with no fields,
    // and 14 + 6 + 4 = 24 for "SETUP" and "EXE" with their terminators. A caller can pass another
    // offset to make a damaged file.
    const auto offset = data_offset.value_or(static_cast<std::uint16_t>(out.size()));
    // Low byte first, so 24 is stored as 0x18, 0x00.
    out[10] = static_cast<std::uint8_t>(offset & 0xFF);
    out[11] = static_cast<std::uint8_t>(offset >> 8);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::string sep() { return std::string(1, platform::path_separator()); }

// A failed ASSERT leaves only this helper. The test is marked as failed but goes on with its next
// line.
void put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::write_file_atomic(path, bytes));
}

// A missing file gives a text that no test writes, so the comparison fails and shows why.
std::string text_of(const fs::path& path) {
    auto bytes = platform::read_file(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class ExpandDirTest : public ::testing::Test {
protected:
    // Only the source is made here. Neither level of the target exists yet, so the expansion has
    // to create both.
    ExpandDirTest() { fs::create_directories(source()); }

    fs::path source() const { return folder_.path() / "disk"; }
    fs::path target() const { return folder_.path() / "out" / "nested"; }
    std::string source_text() const { return platform::path_text(source()); }

    // Collects the printed lines in the order they come. The source can be given as text, because
    // its exact spelling shows up in the lines.
    std::vector<std::string> run(std::optional<std::string> source_arg = std::nullopt) {
        std::vector<std::string> lines;
        expand_dir(source_arg.value_or(source_text()), platform::path_text(target()),
                   [&](std::string_view line) { lines.emplace_back(line); });
        return lines;
    }

    // Every file below the temporary folder, outside the source folder.
    std::vector<fs::path> written_files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
            if (entry.is_regular_file() && !entry.path().string().starts_with(source().string())) {
                // Relative paths keep the temporary folder's own name out of the expected values.
                files.push_back(fs::relative(entry.path(), folder_.path()));
            }
        }
        return files;
    }

    test::TempFolder folder_{"expand"};
};

TEST_F(ExpandDirTest, NamesTheOutputAfterTheStoredNameOrTheEntry) {
    // Name and extension are joined with a dot to "SETUP.EXE". The second file stores neither, so
    // it keeps "README.TX_", underscore included. The sizes printed are those of the decoded data,
    // 5 and 7 bytes.
    put(source() / "SETUP.EX_", kwaj_file("setup", "SETUP", "EXE"));
    put(source() / "README.TX_", kwaj_file("read me"));
    std::vector<std::string> lines = run();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         source_text() + sep() + "README.TX_ -> README.TX_ (7 bytes)\n",
                         source_text() + sep() + "SETUP.EX_ -> SETUP.EXE (5 bytes)\n",
                     }));
    EXPECT_EQ(text_of(target() / "SETUP.EXE"), "setup");
    EXPECT_EQ(text_of(target() / "README.TX_"), "read me");
}

TEST_F(ExpandDirTest, SkipsWhatIsNotKwajWithoutALine) {
    put(source() / "notes.txt", {'h', 'e', 'l', 'l', 'o'});
    // Exactly 13 bytes that begin with the magic: too short to be KWAJ.
    put(source() / "short.bin", {0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1, 0, 0, 13, 0, 0});
    // A folder whose name looks like a compressed file must be passed over too.
    fs::create_directories(source() / "folder.ex_");
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(fs::is_directory(target())); // made before anything is read
    EXPECT_TRUE(written_files().empty());
}

TEST_F(ExpandDirTest, ReportsADecodeFailureAndGoesOn) {
    // The file is 14 + 1 = 15 bytes long, so an offset of 0xFFFF points far past its end.
    put(source() / "BROKEN.DL_", kwaj_file("x", std::nullopt, std::nullopt, 0xFFFF));
    put(source() / "GOOD.DL_", kwaj_file("ok"));
    std::vector<std::string> lines = run();
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], source_text() + sep() + "BROKEN.DL_: bad data offset\n");
    EXPECT_EQ(lines[1], source_text() + sep() + "GOOD.DL_ -> GOOD.DL_ (2 bytes)\n");
}

TEST_F(ExpandDirTest, ReportsAFailedWrite) {
    put(source() / "A.EX_", kwaj_file("abc"));
    fs::create_directories(target().parent_path());
    put(target(), {'f', 'i', 'l', 'e'}); // the target is a file: every write fails
    const std::vector<std::string> lines = run();
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix = source_text() + sep() + "A.EX_: ";
    EXPECT_TRUE(lines[0].starts_with(prefix)) << lines[0];
    // The prefix plus one character would be an empty reason and the line feed, so a longer line
    // proves that a reason was given.
    EXPECT_GT(lines[0].size(), prefix.size() + 1);
    EXPECT_EQ(lines[0].back(), '\n');
    // Then only the system's description: no second path, no text of ours.
    const std::string reason = lines[0].substr(prefix.size());
    EXPECT_EQ(reason.find_first_of("/\\"), std::string::npos) << reason;
    EXPECT_FALSE(reason.starts_with("cannot")) << reason;
}

TEST_F(ExpandDirTest, SourceEndingInTheSeparatorGetsNoSecondOne) {
    put(source() / "A.EX_", kwaj_file("abc"));
    // Lines are made of the source as typed, a separator and the entry's name; with the separator
    // already typed, adding another would double it.
    const std::vector<std::string> lines = run(source_text() + sep());
    EXPECT_EQ(lines, (std::vector<std::string>{source_text() + sep() + "A.EX_ -> A.EX_ (3 bytes)\n"}));
}

TEST_F(ExpandDirTest, UnreadableSourcePrintsNothing) {
    EXPECT_TRUE(run(platform::path_text(folder_.path() / "no such disk")).empty());
}

TEST_F(ExpandDirTest, LaterFileWithTheSameStoredNameReplacesTheEarlier) {
    put(source() / "ONE.EX_", kwaj_file("first", "SAME", "EXE"));
    put(source() / "TWO.EX_", kwaj_file("second", "SAME", "EXE"));
    const std::vector<std::string> lines = run();
    ASSERT_EQ(lines.size(), 2u);
    // The order in which the folder is listed is not fixed, so the second line tells which file
    // was written last, and that one's content must remain.
    const bool two_last = lines[1].find("TWO.EX_") != std::string::npos;
    EXPECT_EQ(text_of(target() / "SAME.EXE"), two_last ? "second" : "first");
}

TEST_F(ExpandDirTest, ALinkInTheTargetIsReplacedAndWhatItNamesIsLeftAlone) {
    const fs::path elsewhere = folder_.path() / "elsewhere.txt";
    put(elsewhere, {'k', 'e', 'e', 'p'});
    fs::create_directories(target());
    std::error_code ec;
    // The overload with an error code does not throw, so a system that refuses links leads to a
    // skipped test instead of a failure.
    fs::create_symlink(elsewhere, target() / "SETUP.EXE", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    put(source() / "SETUP.EX_", kwaj_file("setup", "SETUP", "EXE"));
    EXPECT_EQ(run(), (std::vector<std::string>{source_text() + sep() + "SETUP.EX_ -> SETUP.EXE (5 bytes)\n"}));
    EXPECT_EQ(text_of(elsewhere), "keep");
    // symlink_status looks at the entry itself; status would follow a link and could not tell the
    // two apart.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(target() / "SETUP.EXE")));
    EXPECT_EQ(text_of(target() / "SETUP.EXE"), "setup");
}

TEST_F(ExpandDirTest, NeverWritesOverTheFileBeingExpanded) {
    // SOURCE = TARGET: a file without a stored name would become its own output.
    const std::vector<std::uint8_t> original = kwaj_file("abc");
    put(source() / "A.EX_", original);
    // Its stored name makes the output B.EXE, a different file, so it is still expanded next to
    // the refused A.EX_. Should the listing also meet the new B.EXE, its content "bee" is not KWAJ
    // and adds no line.
    put(source() / "B.EX_", kwaj_file("bee", "B", "EXE"));
    std::vector<std::string> lines;
    // Called directly because run() always writes to target().
    expand_dir(source_text(), source_text(), [&](std::string_view line) { lines.emplace_back(line); });
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{source_text() + sep() + "A.EX_: would overwrite its source\n",
                                               source_text() + sep() + "B.EX_ -> B.EXE (3 bytes)\n"}));
    EXPECT_EQ(platform::read_file(source() / "A.EX_").value(), original);
    EXPECT_EQ(text_of(source() / "B.EXE"), "bee");
}

TEST_F(ExpandDirTest, ControlCharactersOfANameArePrintedAsQuestionMarks) {
    // Written to disk as named; a line feed must not start a false line.
    const std::string name = "x\n-> fake (1 bytes)\x1B[2J";
    // Written without put(), whose ASSERT would fail the test where such a name is not allowed.
    if (!platform::write_file_atomic(source() / platform::to_path(name), kwaj_file("abc")))
        GTEST_SKIP() << "this system allows no line feed in a file name";
    const std::vector<std::string> lines = run();
    // One question mark for each control character, here the line feed and the escape; the
    // printable "[2J" after the escape stays.
    const std::string shown = "x?-> fake (1 bytes)?[2J";
    EXPECT_EQ(lines, (std::vector<std::string>{source_text() + sep() + shown + " -> " + shown + " (3 bytes)\n"}));
    EXPECT_EQ(text_of(target() / platform::to_path(name)), "abc");
}

// The stored name is outside input: a name that leaves the target folder or
// names a device is replaced by the entry's own name.
struct NameCase {
    // No value leaves the field out of the header, while an empty string stores an empty field.
    std::optional<std::string> name;
    std::optional<std::string> extension;
};

class UnsafeStoredNameTest : public ExpandDirTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UnsafeStoredNameTest, FallsBackToTheEntryName) {
    put(source() / "ENTRY.EX_", kwaj_file("payload", GetParam().name, GetParam().extension));
    const std::vector<std::string> lines = run();
    EXPECT_EQ(lines, (std::vector<std::string>{source_text() + sep() + "ENTRY.EX_ -> ENTRY.EX_ (7 bytes)\n"}));
    // Looks at the whole temporary folder and not just the target. The target is two levels deep,
    // so "../../x" would end up as "x" directly in the temporary folder and be seen here.
    EXPECT_EQ(written_files(), (std::vector<fs::path>{fs::path("out") / "nested" / "ENTRY.EX_"}));
}

// Some names are harmless until joined: "a" and "b:c" give "a.b:c", "nul" and "txt" give
// "nul.txt", and "x" with an empty extension gives "x.", which ends in a dot. The literal with
// 0x9B is split in two because the hex escape would otherwise take in the "2" that follows.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeStoredNameTest,
                         ::testing::Values(NameCase{"..", std::nullopt}, NameCase{"..\\..\\x", std::nullopt},
                                           NameCase{"../../x", std::nullopt}, NameCase{"/tmp/x", std::nullopt},
                                           NameCase{"C:x", std::nullopt}, NameCase{"a", "b:c"}, NameCase{"..", "."},
                                           NameCase{"CON", std::nullopt}, NameCase{"nul", "txt"},
                                           NameCase{"x", std::string{}},
                                           // Latin-1 0x9B is the C1 control CSI once decoded.
                                           NameCase{"a\x9B"
                                                    "2J",
                                                    std::nullopt},
                                           // Superscript one: the first serial port, to Windows.
                                           NameCase{"COM\xB9", std::nullopt}, NameCase{"lpt\xB3", "txt"}));

// A name in UTF-8 and whether it may be used as it stands for a file inside a folder.
struct BareNameCase {
    std::string name;
    bool bare;
};

class BareFileNameTest : public ::testing::TestWithParam<BareNameCase> {};

TEST_P(BareFileNameTest, Decides) { EXPECT_EQ(is_bare_file_name(GetParam().name), GetParam().bare) << GetParam().name; }

// Many cases sit on an edge. C1 controls run from C2 80 to C2 9F, so C2 A0 is allowed. COM and LPT
// are devices only with a single digit from 1 to 9 or a superscript one to three, so COM0, COM10,
// LPT and COM with two superscripts pass. A device name counts in either case and up to the first
// dot, even with a space before it, as in "CON .txt". The name with a zero byte needs its length
// of 3, or the string would end after "x".
INSTANTIATE_TEST_SUITE_P(
    Names, BareFileNameTest,
    ::testing::Values(BareNameCase{"SETUP.EXE", true}, BareNameCase{".TXT", true}, BareNameCase{"a..b", true},
                      BareNameCase{"CONSOLE.TXT", true}, BareNameCase{"COM0", true}, BareNameCase{"COM10", true},
                      BareNameCase{"LPT", true}, BareNameCase{"caf\xC3\xA9.txt", true},
                      BareNameCase{"a\xC2\xA0"
                                   "b",
                                   true},
                      BareNameCase{"COM\xC2\xB4", true}, BareNameCase{"COM\xC2\xB9\xC2\xB9", true},
                      BareNameCase{"x\xC2\x80", false},
                      BareNameCase{"a\xC2\x9B"
                                   "2J",
                                   false},
                      BareNameCase{"x\xC2\x9F.txt", false}, BareNameCase{"COM\xC2\xB9", false},
                      BareNameCase{"com\xC2\xB2.log", false}, BareNameCase{"LPT\xC2\xB3", false},
                      BareNameCase{"", false}, BareNameCase{".", false}, BareNameCase{"..", false},
                      BareNameCase{"a/b", false}, BareNameCase{"a\\b", false}, BareNameCase{"C:x", false},
                      BareNameCase{"x\ty", false}, BareNameCase{std::string("x\0y", 3), false},
                      BareNameCase{"x\x7F", false}, BareNameCase{"name.", false}, BareNameCase{"name ", false},
                      BareNameCase{"CON", false}, BareNameCase{"con", false}, BareNameCase{"Prn.txt", false},
                      BareNameCase{"AUX.tar.gz", false}, BareNameCase{"NUL", false}, BareNameCase{"com1", false},
                      BareNameCase{"COM9.DLL", false}, BareNameCase{"lpt5", false}, BareNameCase{"CON .txt", false}));

} // namespace
} // namespace pingwick
