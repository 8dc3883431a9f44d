/*
 * Checks how the program's folders are derived, first from a given data folder and executable
 * path, then from the APPDATA variable. The legacy disks depend on the data folder alone, while
 * the media folder moves beside the executable when the media folder there has content.
 */
#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

TEST(AppFolders, LegacyDisksLieUnderTheDataFolderAndTheMediaBesideAProgramThatCarriesIt) {
    test::TempFolder root("app-folders");
    const fs::path data = root.path() / "data";
    const fs::path bare = root.path() / "bare" / "pingwick";
    const fs::path carrying = root.path() / "carrying" / "pingwick";
    fs::create_directories(bare.parent_path() / "media");
    fs::create_directories(carrying.parent_path() / "media");
    // This file is the one difference between the two layouts; neither executable exists on disk,
    // just its path is passed. The temporary stream closes at the end of the statement, so the
    // file is complete before the folders are worked out.
    std::ofstream(carrying.parent_path() / "media" / "MOLVEX1.DLL") << "x";

    const struct {
        const char* what;
        std::optional<fs::path> executable;
        fs::path media;
    } cases[] = {
        {"program unknown", std::nullopt, data / "media"},
        {"an empty media folder beside the program", bare, data / "media"},
        {"a library beside the program", carrying, carrying.parent_path() / "media"},
    };
    for (const auto& c : cases) {
        const AppFolders folders = app_folders_in(data, c.executable);
        EXPECT_EQ(folders.data, data) << c.what;
        EXPECT_EQ(folders.install_disk, data / "legacy" / "install-disk") << c.what;
        EXPECT_EQ(folders.animations_disk, data / "legacy" / "animations-disk") << c.what;
        EXPECT_EQ(folders.media, c.media) << c.what;
    }
}

TEST(AppFolders, FollowTheApplicationDataRootAtTheMomentTheyAreWorkedOut) {
    test::TempFolder root("app-folders-root");
    test::EnvGuard appdata("APPDATA");
    // Asserted, because after a failure the folders would be worked out from the real APPDATA of
    // whoever runs the test.
    ASSERT_TRUE(platform::set_env("APPDATA", platform::path_text(root.path())));
    const AppFolders folders = app_folders();
    EXPECT_EQ(folders.data, root.path() / "Pingwick");
    EXPECT_EQ(folders.install_disk, root.path() / "Pingwick" / "legacy" / "install-disk");
    EXPECT_FALSE(fs::exists(folders.data)) << "working them out creates nothing";
}

} // namespace
} // namespace pingwick
