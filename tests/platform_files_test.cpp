// Whole-file reads, the atomic replace, the shared append and the UTF-8 path
// conversion, on whichever system the tests run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/folder_contents.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_text;
using test::TempFolder;

TEST(AtomicWrite, ReplacesWholeContentEachTimeAndLeavesOnlyTheTarget) {
    TempFolder dir("files");
    const fs::path target = dir.path() / "myevents.evt";
    // Longer, shorter, empty and binary contents: a replace must never keep a
    // tail of the old file.
    const std::vector<std::string> contents = {"first version", "2nd", "", std::string("a\0b\xff\r\n", 6),
                                               std::string(200000, 'x')};
    for (const std::string& text : contents) {
        ASSERT_TRUE(write_file_atomic(target, text).ok());
        EXPECT_EQ(read_text(target), text);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"myevents.evt"});
    }
}

TEST(AtomicWrite, IntoAMissingFolderFailsAndCreatesNothing) {
    TempFolder dir("files");
    const fs::path target = dir.path() / "no-such-folder" / "settings.json";
    const Status written = write_file_atomic(target, "{}");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("settings.json"), std::string::npos) << written.error();
    // The system's own reason comes apart too, and is the one in the text.
    EXPECT_FALSE(written.cause().empty());
    EXPECT_TRUE(written.error().ends_with(written.cause())) << written.error();
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

TEST(AtomicWrite, ThatCannotReplaceKeepsTheOldEntryAndRemovesItsTemporaryFile) {
    TempFolder dir("files");
    // A folder in the target's place cannot be replaced by a file.
    const fs::path target = dir.path() / "taken";
    fs::create_directory(target);
    fs::path inside = target / "keep.txt";
    ASSERT_TRUE(write_file_atomic(inside, "kept").ok());

    const Status written = write_file_atomic(target, "new bytes");
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(written.cause().empty()) << written.error();
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(read_text(inside), "kept");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"taken"});
}

TEST(ReadFile, FilesOfEverySizeReadBackByteForByte) {
    // Around the read loop's 64 KB and the 2 MB pages a large buffer asks for.
    TempFolder dir("files");
    const fs::path path = dir.path() / "data.bin";
    for (std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, (3u << 20) + 7u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>((k * 7919) >> 3);
        ASSERT_TRUE(write_file_atomic(path, bytes).ok());
        const auto read = read_file(path);
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.value() == std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
}

TEST(ReadFile, OfAMissingFileNamesIt) {
    TempFolder dir("files");
    const auto bytes = read_file(dir.path() / "absent.evt");
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().find("absent.evt"), std::string::npos) << bytes.error();
}

TEST(SharedAppend, CreatesTheFileThenAddsToItsEnd) {
    TempFolder dir("files");
    const fs::path log = dir.path() / "events.log";
    ASSERT_TRUE(append_to_file_shared(log, "12/21/2026 09:00 Standup  (Scheduled)\n").ok());
    ASSERT_TRUE(append_to_file_shared(log, "12/21/2026 09:05 Tea  (Snoozed)\n").ok());
    EXPECT_EQ(read_text(log), "12/21/2026 09:00 Standup  (Scheduled)\n12/21/2026 09:05 Tea  (Snoozed)\n");

    ASSERT_TRUE(write_file_atomic(log, "reset\n").ok());
    ASSERT_TRUE(append_to_file_shared(log, "after\n").ok());
    EXPECT_EQ(read_text(log), "reset\nafter\n");
}

TEST(SharedAppend, IntoAMissingFolderFails) {
    TempFolder dir("files");
    EXPECT_FALSE(append_to_file_shared(dir.path() / "missing" / "events.log", "x\n").ok());
}

// Folder names a user may well have: accented Latin, Greek, CJK, and a
// character outside the Basic Multilingual Plane (a surrogate pair in UTF-16).
const std::vector<std::string> non_ascii_names = {
    "Erinnerungen \xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f",                    // Erinnerungen äöüß
    "\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac", // Ελληνικά
    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",                             // 日本語
    "penguin \xf0\x9f\x90\xa7",                                         // penguin 🐧
};

TEST(NonAsciiPaths, FilesUnderSuchFoldersAreWrittenReadAndListedUnderTheirNames) {
    TempFolder dir("files");
    for (const std::string& name : non_ascii_names) {
        SCOPED_TRACE(name);
        const fs::path folder = dir.path() / to_path(name);
        fs::create_directory(folder);
        const fs::path file = folder / to_path(name + ".evt");
        ASSERT_TRUE(write_file_atomic(file, name).ok());
        EXPECT_EQ(read_text(file), name);
        ASSERT_TRUE(append_to_file_shared(folder / "log.txt", name).ok());
        EXPECT_EQ(read_text(folder / "log.txt"), name);
        std::vector<std::string> expected = {"log.txt", name + ".evt"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names_in(folder), expected);
    }
    std::vector<std::string> expected = non_ascii_names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
}

TEST(NonAsciiPaths, TextToPathAndBackIsTheSameText) {
    std::vector<std::string> texts = non_ascii_names;
    texts.insert(texts.end(), {"", "plain.evt", "folder/file.txt", "with space/and.dots..txt"});
    for (const std::string& text : texts) {
        EXPECT_EQ(path_text(to_path(text)), text);
        const fs::path joined = to_path("base") / to_path(text);
        const std::string joined_text = path_text(joined);
        EXPECT_EQ(joined_text.substr(joined_text.size() - text.size()), text);
    }
}

TEST(NonAsciiPaths, TextThatIsNotUtf8StillGivesAPath) {
    // Nothing may crash on a reminder file name that came from a broken record.
    for (const std::string& bad : {std::string("\xff\xfe"), std::string("caf\xe9.evt"), std::string("\xed\xa0\x80")}) {
        const fs::path path = to_path(bad);
        EXPECT_FALSE(path_text(path).empty());
    }
}

} // namespace
} // namespace pingwick::platform
