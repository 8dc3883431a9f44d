// The entries of a fixture folder and their kinds.
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;

TEST(FolderListing, GivesEachEntryWithItsKindAndNothingForAFolderThatCannotBeRead) {
    test::TempFolder dir("listing");
    ASSERT_TRUE(write_file_atomic(dir.path() / "a.txt", "x").ok());
    // The inner folder is there to show that the listing stays at one level: it must not appear
    // among the expected entries.
    fs::create_directories(dir.path() / "sub" / "inner");

    std::vector<FolderEntry> entries = folder_entries(dir.path());
    // A folder is listed in no fixed order, so the entries are sorted by path before they are
    // compared.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    const std::vector<FolderEntry> expected{{dir.path() / "a.txt", EntryKind::File},
                                            {dir.path() / "sub", EntryKind::Folder}};
    EXPECT_EQ(entries, expected);

    EXPECT_TRUE(folder_entries(dir.path() / "missing").empty());
    // A file asked for as a folder gives an empty list, just as a missing one does, so callers
    // cannot tell either from a folder with no entries.
    EXPECT_TRUE(folder_entries(dir.path() / "a.txt").empty());
    EXPECT_TRUE(is_folder(dir.path() / "sub"));
    EXPECT_FALSE(is_folder(dir.path() / "a.txt"));
    EXPECT_FALSE(is_folder(dir.path() / "missing"));
}

} // namespace
} // namespace pingwick::platform
