// The Start-menu scan over fixture folders: its groups, their order, the
// items of a group, and the desktop's application folders standing in; the
// lists filled when the Action Chooser reports a tab or a group chosen.
#include "app/dialogs/start_menu_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/action_chooser_acting.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// Folders come first, since the file's own may not exist yet. The ASSERT returns from this helper
// alone: the calling test is marked as failed but runs on.
void touch(const fs::path& file, std::string_view text = "") {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::write_file_atomic(file, text).ok());
}

std::vector<std::string> names_of(const std::vector<StartMenuEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

fs::path programs(const fs::path& root) { return root / "Microsoft" / "Windows" / "Start Menu" / "Programs"; }

TEST(StartMenuScan, GroupsAreSortedAndAFolderUnderBothRootsIsListedOnceFromTheFirst) {
    test::TempFolder dir("startmenu");
    const fs::path user = programs(dir.path() / "user");
    const fs::path all = programs(dir.path() / "all");
    // Ünicode goes through to_path because its bytes are not ASCII, and how a plain path
    // constructor reads them depends on the platform.
    for (const char* g : {"games", "Accessories", "Ünicode"}) fs::create_directories(user / platform::to_path(g));
    for (const char* g : {"Accessories", "zip tools", "Admin"}) fs::create_directories(all / g);
    touch(user / "loose.lnk"); // a file is no group
    const fs::path missing = dir.path() / "missing";

    const std::vector<fs::path> roots{user, all, missing};
    const auto groups = scan_start_menu(roots);
    // Each root gives one "(Start menu)" entry, in the order of the roots and even for the missing
    // folder. The folders follow as one sorted list, whichever root they came from: case is
    // ignored, so games stands after Admin, and Ünicode comes last because its first UTF-8 byte
    // lies above z.
    EXPECT_EQ(names_of(groups), (std::vector<std::string>{"(Start menu)", "(Start menu)", "(Start menu)", "Accessories",
                                                          "Admin", "games", "zip tools", "Ünicode"}));
    EXPECT_EQ(groups[0].path, user);
    EXPECT_EQ(groups[1].path, all);
    EXPECT_EQ(groups[2].path, missing);
    EXPECT_EQ(groups[3].path, user / "Accessories");
}

TEST(StartMenuScan, AGroupListsOnlyItsShortcutsAndProgramsSorted) {
    test::TempFolder dir("startmenu");
    const fs::path g = dir.path() / "Tools";
    touch(g / "Word.LNK");
    touch(g / "wordpad.lnk");
    touch(g / "calc.exe");
    touch(g / "Site.url");
    touch(g / "readme.txt");
    fs::create_directories(g / "sub.lnk"); // a folder, whatever its name
    touch(g / "sub2" / "inner.lnk");       // not visited

    ActionsState s;
    s.groups = {{"Tools", g, {}, false}};
    // The report names no group itself: the handler reads the one at group_selection. Item 3
    // stands for a choice left from an earlier list, which must be dropped, or the index would
    // point into the new items.
    s.group_selection = 0;
    s.item_selection = 3;
    act_on_chooser_report(s, {.group_chosen = true}, {});
    // Extensions match in any case and are left out of the names. Word precedes wordpad as its
    // prefix once case is ignored.
    EXPECT_EQ(names_of(s.items), (std::vector<std::string>{"calc", "Site", "Word", "wordpad"}));
    EXPECT_FALSE(s.item_selection);

    // The item's full path goes into the field in the system's quotes, even without a space.
    s.item_selection = 0;
    choose_item(s);
    const std::string calc = platform::path_text(g / "calc.exe");
    ASSERT_EQ(s.path.size(), calc.size() + 2);
    EXPECT_TRUE(s.path.front() == '"' || s.path.front() == '\'') << s.path;
    EXPECT_EQ(s.path.back(), s.path.front());
    EXPECT_EQ(s.path.substr(1, calc.size()), calc);

    // A folder that cannot be listed must empty the list; the four items found before would
    // otherwise stay under a group they don't belong to.
    s.groups[0].path = dir.path() / "gone";
    act_on_chooser_report(s, {.group_chosen = true}, {});
    EXPECT_TRUE(s.items.empty());
}

TEST(StartMenuScan, WithoutTheVariablesTheApplicationFoldersStandIn) {
    test::TempFolder dir("startmenu");
    const fs::path local = dir.path() / "local" / "applications";
    const fs::path system = dir.path() / "system" / "applications";
    touch(local / "editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gedit %U\n");
    touch(system / "b.desktop", "[Desktop Entry]\nType=Application\nName=browser\nExec=\"/opt/b r/b\" %u\n");
    touch(system / "hidden.desktop", "[Desktop Entry]\nType=Application\nName=Hidden\nExec=h\nNoDisplay=true\n");
    touch(system / "link.desktop", "[Desktop Entry]\nType=Link\nName=A link\nURL=http://x\n");
    touch(system / "a.desktop", "[Desktop Entry]\nType=Application\nName=Archiver\nExec=ark\n");
    touch(system / "notes.txt", "[Desktop Entry]\nType=Application\nName=Notes\nExec=n\n");

    const std::vector<fs::path> folders{local, dir.path() / "absent", system};
    const std::string home = platform::path_text(dir.path() / "local");
    // Home is passed with a trailing slash, which must not stop the local folder from being seen
    // as lying under it. Unlike a Start-menu root, an absent application folder gives no group, so
    // three folders make two groups.
    const auto groups = start_menu_groups(std::nullopt, std::nullopt, folders, home + "/");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "(My applications)");
    EXPECT_EQ(groups[0].path, local);
    EXPECT_EQ(groups[1].name, platform::path_text(dir.path() / "system"));
    EXPECT_EQ(groups[1].path, system);

    ActionsState s;
    s.groups = groups;
    s.group_selection = 1;
    act_on_chooser_report(s, {.group_chosen = true}, {});
    EXPECT_EQ(names_of(s.items), (std::vector<std::string>{"Archiver", "browser"}));
    s.item_selection = 1;
    choose_item(s);
    // The command comes from Exec: the quotes stay for the space in the path, and %u goes together
    // with the space before it.
    EXPECT_EQ(s.path, "\"/opt/b r/b\"");

    // Set variables win over the application folders.
    const auto start = start_menu_groups(platform::path_text(dir.path()), std::nullopt, folders, home);
    // The variable's folder holds no Programs folder, and still its one group replaces the others:
    // that the variable is set decides, not what is found there.
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].name, "(Start menu)");
}

TEST(StartMenuScan, OnlyTheFirstVisitOfStartMenuItemsScansAndAnEmptyScanTriesAgain) {
    struct Case {
        ActionTab tab;
        bool has_groups;
        std::vector<StartMenuEntry> found;
        std::size_t scans;
        std::size_t groups_after;
    };
    const StartMenuEntry group{"Tools", "/tools", {}, false};
    // The third case tells a kept list from a new one: one group is there and a scan would find
    // two, so a count of 1 with no scan shows that the old list stayed. In the second the scan
    // runs and leaves no groups.
    const Case cases[] = {
        {ActionTab::StartMenuItems, false, {group}, 1, 1},       {ActionTab::StartMenuItems, false, {}, 1, 0},
        {ActionTab::StartMenuItems, true, {group, group}, 0, 1}, {ActionTab::FilesAndDocuments, false, {group}, 0, 0},
        {ActionTab::MessageBox, false, {group}, 0, 0},
    };
    for (const Case& c : cases) {
        ActionsState s;
        s.tab = c.tab;
        if (c.has_groups) s.groups = {group};
        std::size_t scans = 0;
        const auto scan = [&] {
            ++scans;
            return c.found;
        };
        act_on_chooser_report(s, {.tab_chosen = true}, scan);
        EXPECT_EQ(scans, c.scans) << static_cast<int>(c.tab);
        EXPECT_EQ(s.groups.size(), c.groups_after) << static_cast<int>(c.tab);
        // No tab chosen this frame: nothing is read.
        act_on_chooser_report(s, {}, scan);
        EXPECT_EQ(scans, c.scans);
    }
}

} // namespace
} // namespace pingwick
