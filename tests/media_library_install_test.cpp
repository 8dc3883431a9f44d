/*
 * Checks the two steps that bring cartoon libraries into the program: installing copies them from
 * source folders into the media folder, and loading then turns that folder into a list of
 * libraries with a status text. The install tests lay out source files with write, run the
 * installer and inspect the result on disk through read and listing. The load tests place
 * generated libraries straight into a media folder, so they do not depend on the installer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/cartoon_library.h"
#include "media/file_lookup.h"
#include "media/library_install.h"
#include "media/library_load.h"
#include "platform/files.h"
#include "support/library_fixture.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;
using test::ByteVec;

// A KWAJ file of the stored method (or of a method no decoder knows).
ByteVec kwaj_stored(const ByteVec& data, std::uint16_t method = 0) {
    // The header is 14 bytes long: 8 of signature, then 2 each for the method, the payload offset
    // and the flags. The offset is therefore 14, and zero flags mean that no optional header
    // fields come before the payload.
    ByteVec out{'K', 'W', 'A', 'J', 0x88, 0xF0, 0x27, 0xD1};
    test::push16(out, method);
    test::push16(out, 14);
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Creates the parent folders first, so a test can write into a disk or sub-folder that does not
// exist yet. The temporary stream closes at the end of its statement, so the bytes are in the file
// when this returns.
void write(const fs::path& path, const ByteVec& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as empty, so comparing with non-empty text also proves that the file
// exists.
ByteVec read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteVec(std::istreambuf_iterator<char>(in), {});
}

// Lists folders as well as files, relative to the given folder, which must exist or the iterator
// throws.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(platform::path_text(fs::relative(entry.path(), folder)));
    // Directory order is unspecified, so sorting makes the comparison stable; upper-case names
    // come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

ByteVec text(const std::string& s) { return ByteVec(s.begin(), s.end()); }

// The paths are built from root, so root must stay the first member. None of the three folders is
// created here. The order in sources() is the search order, which puts the animations disk ahead
// of the install disk.
struct Disks {
    test::TempFolder root{"install"};
    fs::path media = root.path() / "media";
    fs::path animations = root.path() / "animations-disk";
    fs::path install = root.path() / "install-disk";
    std::vector<fs::path> sources() const { return {animations, install}; }
};

// Libraries land in the media folder under upper-case names and sounds in its "sounds" folder
// under lower-case ones, with the last letter of a compressed name restored: Intro.WA_ becomes
// sounds/intro.wav. Other file types and sub-folders of a disk are passed over.
TEST(InstallLibraries, ExpandsCompressedFilesAndCopiesPlainOnes) {
    Disks d;
    write(d.animations / "MOLVEX2.DL_", kwaj_stored(text("library two")));
    write(d.install / "molvex1.dll", text("plain library one"));
    write(d.install / "Intro.WA_", kwaj_stored(text("RIFF intro")));
    write(d.install / "BELL.WAV", text("RIFF bell"));
    write(d.install / "readme.txt", text("not media"));
    write(d.install / "sub" / "deep.wav", text("in a sub-folder"));
    install_cartoon_libraries(d.media, d.sources());

    EXPECT_EQ(read(d.media / "MOLVEX2.DLL"), text("library two"));
    EXPECT_EQ(read(d.media / "MOLVEX1.DLL"), text("plain library one"));
    EXPECT_EQ(read(d.media / "sounds" / "intro.wav"), text("RIFF intro"));
    EXPECT_EQ(read(d.media / "sounds" / "bell.wav"), text("RIFF bell"));
    const std::vector<std::string> expected{"MOLVEX1.DLL", "MOLVEX2.DLL", "sounds",
                                            platform::path_text(fs::path("sounds") / "bell.wav"),
                                            platform::path_text(fs::path("sounds") / "intro.wav")};
    EXPECT_EQ(listing(d.media), expected); // no ".part" left, nothing else copied
}

TEST(InstallLibraries, FirstCopyWinsAndInstalledFilesAreNeverTouched) {
    Disks d;
    write(d.animations / "a.wav", text("from the animations disk"));
    write(d.install / "A.WAV", text("from the install disk"));
    write(d.install / "b.wav", text("new b"));
    write(d.media / "sounds" / "b.wav", text("installed b"));
    install_cartoon_libraries(d.media, d.sources());
    EXPECT_EQ(read(d.media / "sounds" / "a.wav"), text("from the animations disk"));
    EXPECT_EQ(read(d.media / "sounds" / "b.wav"), text("installed b"));

    // A second run changes nothing, even with new content on the disks.
    const auto before = listing(d.media);
    // Neither library is installed here, so the second run is not cut short by finding both; the
    // existing a.wav itself must prevent the copy.
    write(d.animations / "a.wav", text("changed"));
    install_cartoon_libraries(d.media, d.sources());
    EXPECT_EQ(listing(d.media), before);
    EXPECT_EQ(read(d.media / "sounds" / "a.wav"), text("from the animations disk"));
}

TEST(InstallLibraries, AFileThatFailsToExpandIsNotWritten) {
    Disks d;
    write(d.install / "MOLVEX1.DL_", kwaj_stored(text("x"), 9)); // unknown method
    write(d.install / "broken.wa_", kwaj_stored({}, 7));
    install_cartoon_libraries(d.media, d.sources());
    // The "sounds" folder is made even when no sound could be copied.
    EXPECT_EQ(listing(d.media), std::vector<std::string>{"sounds"});
}

TEST(InstallLibraries, NothingHappensWhenBothLibrariesAreInstalled) {
    Disks d;
    write(d.media / "MOLVEX1.DLL", text("one"));
    write(d.media / "MOLVEX2.DLL", text("two"));
    write(d.install / "new.wav", text("would be copied otherwise"));
    install_cartoon_libraries(d.media, d.sources());
    // With both libraries present not even the "sounds" folder appears.
    EXPECT_EQ(listing(d.media), (std::vector<std::string>{"MOLVEX1.DLL", "MOLVEX2.DLL"}));

    // Missing source folders contribute nothing.
    Disks empty;
    install_cartoon_libraries(empty.media, empty.sources());
    EXPECT_EQ(listing(empty.media), std::vector<std::string>{"sounds"});
}

CartoonLibrary builtin_with(std::size_t entries) {
    CartoonLibrary lib{"Built-in", std::vector<PopupEntry>(entries), std::nullopt};
    return lib;
}

TEST(LoadLibraries, BothLibrariesAfterTheBuiltInOne) {
    test::TempFolder media("load");
    write(media.path() / "Molvex1.DLL", test::build_library1(test::default_library1()));
    write(media.path() / "MOLVEX2.DL_", kwaj_stored(test::build_library2(test::default_library2())));
    const auto loaded = load_cartoon_libraries(builtin_with(7), media.path());
    ASSERT_EQ(loaded.libraries.size(), 3u);
    EXPECT_EQ(loaded.libraries[0].name, "Built-in");
    EXPECT_EQ(loaded.libraries[1].name, "Library #1");
    EXPECT_EQ(loaded.libraries[2].name, "Library #2");
    EXPECT_TRUE(loaded.libraries[1].module);
    // An entry's library_index is the position of its library in the loaded list.
    EXPECT_EQ(loaded.libraries[1].entries.at(5).library_index, 1u);
    EXPECT_EQ(loaded.libraries[2].entries.at(5).library_index, 2u);
    EXPECT_EQ(loaded.media_folder, media.path());
    // The count includes the built-in entries: 7 built in, 47 from library 1 and 13 from library 2
    // make 67. The same parts give 54 and 20 in the status cases with a single library.
    EXPECT_EQ(loaded.status, "67 animated pop-ups installed.");
}

TEST(LoadLibraries, StatusTexts) {
    struct Case {
        const char* what;
        bool library1_valid;
        bool library2;
        bool media_exists;
        std::size_t libraries;
        const char* status;
    };
    const Case cases[] = {
        {"only library 2", false, true, true, 2, "20 animated pop-ups installed."},
        {"only library 1", true, false, true, 2, "54 animated pop-ups installed."},
        {"neither", false, false, true, 1, "The cartoon libraries aren't installed yet; using the built-in pop-ups."},
        {"no media folder", true, true, false, 1,
         "The cartoon libraries aren't installed yet; using the built-in pop-ups."},
    };
    for (const auto& c : cases) {
        test::TempFolder root("load");
        const fs::path media = root.path() / "media";
        fs::create_directories(media);
        // An invalid library 1 is still present as a file, so the loader has to turn it down by
        // its content and go on to library 2.
        if (c.library1_valid) write(media / "MOLVEX1.DLL", test::build_library1(test::default_library1()));
        else write(media / "MOLVEX1.DLL", text("MZ but no NE file"));
        if (c.library2) write(media / "MOLVEX2.DLL", test::build_library2(test::default_library2()));
        if (!c.media_exists) fs::remove_all(media);
        const auto loaded = load_cartoon_libraries(builtin_with(7), media);
        EXPECT_EQ(loaded.libraries.size(), c.libraries) << c.what;
        EXPECT_EQ(loaded.status, c.status) << c.what;
        // The folder is reported whenever it exists, even if no library in it could be loaded.
        EXPECT_EQ(loaded.media_folder.has_value(), c.media_exists) << c.what;
        if (c.libraries == 2) {
            // The loaded library takes index 1 whichever it is.
            EXPECT_EQ(loaded.libraries[1].name, c.library2 ? "Library #2" : "Library #1") << c.what;
            EXPECT_EQ(loaded.libraries[1].entries.at(0).library_index, 1u) << c.what;
        }
    }
}

} // namespace
} // namespace pingwick
