/*
 * Checks how media files are located and read, using real files in a temporary folder for each
 * test. It covers a name search that ignores letter case and accepts a compressed copy, the choice
 * between two media folders, and a read that expands KWAJ data. The search and the read report
 * failure as an empty optional, while the folder choice falls back to the application data path
 * even when that folder does not exist.
 */
#include "media/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "support/kwaj_writer.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// Names are UTF-8 text; to_path converts them as the program does.
void touch(const fs::path& folder, const std::string& name) { std::ofstream(folder / platform::to_path(name)) << name; }

// A compressed copy matches when the last character of the asked name is replaced by an
// underscore, so Molvex1.DLL also finds MOLVEX1.DL_. The accented ending takes two bytes in UTF-8,
// and both must go. An empty name has nothing to replace and becomes a lone underscore.
TEST(FindFileNocase, ExactNameWinsOverCompressedCopyWhateverTheOrder) {
    struct Case {
        std::vector<std::string> files;
        const char* ask;
        const char* found; // nullptr: none
    };
    const Case cases[] = {
        {{"MOLVEX1.DLL"}, "Molvex1.DLL", "MOLVEX1.DLL"},
        {{"MOLVEX1.DL_"}, "Molvex1.DLL", "MOLVEX1.DL_"},
        {{"MOLVEX1.DL_", "MOLVEX1.DLL"}, "molvex1.dll", "MOLVEX1.DLL"},
        {{"other.dll"}, "molvex1.dll", nullptr},
        {{"STRASSE.WAV"}, "stra\u00DFe.wav", nullptr}, // lower-casing, not case folding
        {{"\u00C9T\u00C9.WAV"}, "\u00E9t\u00E9.wav", "\u00C9T\u00C9.WAV"},
        {{"\u00C9T\u00C9.WA_"}, "\u00E9t\u00E9.wa\u00E9", "\u00C9T\u00C9.WA_"}, // last character, not byte
        {{"_"}, "", "_"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder("lookup");
        for (const auto& f : c.files) touch(folder.path(), f);
        const auto found = find_file_nocase(folder.path(), c.ask);
        if (c.found == nullptr) {
            EXPECT_FALSE(found) << c.ask;
        } else {
            ASSERT_TRUE(found) << c.ask;
            // The result carries the name as spelled on disk, not as asked for.
            EXPECT_EQ(*found, folder.path() / platform::to_path(c.found)) << c.ask;
        }
    }
}

TEST(FindFileNocase, MissingFolderGivesNone) {
    test::TempFolder folder("lookup");
    EXPECT_FALSE(find_file_nocase(folder.path() / "absent", "a.wav"));
}

TEST(MediaDir, BesideTheExecutableOnlyWhenALibraryIsThere) {
    test::TempFolder root("media-dir");
    const fs::path exe = root.path() / "bin" / "pingwick";
    const fs::path app_data = root.path() / "appdata";
    fs::create_directories(exe.parent_path() / "media");
    EXPECT_EQ(media_dir_for(exe, app_data), app_data / "media");
    EXPECT_EQ(media_dir_for(std::nullopt, app_data), app_data / "media");

    // A folder named like the library does not count as the library.
    fs::create_directories(exe.parent_path() / "media" / "MOLVEX1.DLL");
    EXPECT_EQ(media_dir_for(exe, app_data), app_data / "media");

    // One library is enough: MOLVEX2.DLL is a regular file here while MOLVEX1.DLL is still a
    // folder.
    std::ofstream(exe.parent_path() / "media" / "MOLVEX2.DLL") << "x";
    EXPECT_EQ(media_dir_for(exe, app_data), exe.parent_path() / "media");
}

TEST(ReadFileMaybeKwaj, ExpandsKwajGivesOtherFilesAsReadAndNoneForWhatNeitherReadsNorDecodes) {
    using test::ByteVector;
    test::TempFolder folder("kwaj");
    auto write = [&](const char* name, const ByteVector& bytes) {
        const auto path = folder.path() / name;
        EXPECT_TRUE(platform::write_file_atomic(path, bytes).ok());
        return path;
    };
    test::KwajHeader header;
    header.method = 1;
    header.name = "PLAIN";
    // Method 1 stores bytes complemented, so 0xBE and 0xBF expand to 0x41 and 0x40.
    EXPECT_EQ(read_file_maybe_kwaj(write("packed", test::kwaj_file(header, {0xBE, 0xBF}))), (ByteVector{0x41, 0x40}));
    EXPECT_EQ(read_file_maybe_kwaj(write("plain", test::bytes_of("KWAJ but not magic"))),
              test::bytes_of("KWAJ but not magic"));
    ByteVector bad = test::kwaj_file(header, {});
    // Byte 8, right after the signature, is the low byte of the method number. The file is still
    // recognised as KWAJ, so failing to decode gives none instead of the raw bytes.
    bad[8] = 9;
    EXPECT_EQ(read_file_maybe_kwaj(write("bad", bad)), std::nullopt);
    EXPECT_EQ(read_file_maybe_kwaj(folder.path() / "missing"), std::nullopt);
    EXPECT_EQ(read_file_maybe_kwaj(folder.path()), std::nullopt) << "a folder";
}

} // namespace
} // namespace pingwick
