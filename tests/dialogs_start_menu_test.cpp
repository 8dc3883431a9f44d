// The Start-menu rules: names, their order, the roots, and desktop entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/start_menu.h"
#include "platform/files.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

fs::path programs(const fs::path& root) { return root / "Microsoft" / "Windows" / "Start Menu" / "Programs"; }

TEST(CompareNamesCi, LowerCaseFormsInByteOrderWithPrefixesFirst) {
    struct Case {
        std::string a, b;
        bool less;
    };
    // ABC and abc are false in both orders, so they count as equal, as a sort's comparison needs.
    // É is lowered too, which makes ÉCLAIR a prefix of éclairs. The bracket's code lies below the
    // letters and keeps (Start menu) on top.
    const Case cases[] = {
        {"apple", "Banana", true},   {"Banana", "apple", false},
        {"ABC", "abc", false},       {"abc", "ABC", false},
        {"Word", "WordPad", true},   {"WordPad", "Word", false},
        {"Zeta", "Éclair", true},    {"éclair", "Zeta", false}, // U+00E9 sorts after ASCII
        {"ÉCLAIR", "éclairs", true}, {"(Start menu)", "Accessories", true},
    };
    for (const Case& c : cases) EXPECT_EQ(compare_names_ci(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(StartMenuScan, RootsComeFromTheTwoVariablesAsPathComponents) {
    EXPECT_TRUE(start_menu_roots(std::nullopt, std::nullopt).empty());
    const auto roots = start_menu_roots(std::string("/u"), std::string("/p"));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], programs("/u"));
    EXPECT_EQ(roots[1], programs("/p"));
    // An unset variable leaves no empty slot: the second root moves up to index 0.
    EXPECT_EQ(start_menu_roots(std::nullopt, std::string("/p")), std::vector<fs::path>{programs("/p")});
}

TEST(StartMenuRules, ShortcutItemsAreLnkUrlAndExeFilesNamedWithoutTheExtension) {
    // The test creates none of these files: the name alone decides. In a.b.lnk just the last
    // extension goes. To std::filesystem .lnk is all name and no extension, so it is refused like
    // lnk.
    const std::pair<const char*, const char*> cases[] = {
        {"/g/Word.LNK", "Word"},    {"/g/calc.exe", "calc"}, {"/g/Site.url", "Site"}, {"/g/a.b.lnk", "a.b"},
        {"/g/readme.txt", nullptr}, {"/g/lnk", nullptr},     {"/g/.lnk", nullptr},
    };
    for (const auto& [file, name] : cases) {
        const auto item = shortcut_item(file);
        ASSERT_EQ(item.has_value(), name != nullptr) << file;
        if (!item) continue;
        EXPECT_EQ(item->name, name);
        EXPECT_EQ(item->path, fs::path(file));
        EXPECT_TRUE(item->command.empty());
    }
}

TEST(DesktopEntry, NameAndExecOfTheMainGroupOnly) {
    // The backslash-s in Name stands for a space, and the translated Name[de] and the later
    // group's Name are passed over. In Exec %F and %i vanish and %% becomes one percent sign. The
    // spaces on both sides of %F stay, hence two before the percent sign, while the one before %i
    // is trimmed at the end.
    const auto e = parse_desktop_entry("# c\n[Desktop Entry]\nName[de]=Rechner\nName=Calc\\sulator\n"
                                       "Type=Application\nExec=calc --x %F %% %i\n[Desktop Action new]\nName=Other\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "Calc ulator");
    EXPECT_EQ(e->exec, "calc --x  %");
    EXPECT_FALSE(parse_desktop_entry("[Other]\nName=x\nType=Application\n"));
    EXPECT_FALSE(parse_desktop_entry("[Desktop Entry]\nType=Application\nName=x\nHidden=true\n"));
    EXPECT_FALSE(parse_desktop_entry("[Desktop Entry]\nType=Application\n"));
}

} // namespace
} // namespace pingwick
