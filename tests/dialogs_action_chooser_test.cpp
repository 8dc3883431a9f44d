// The Action Chooser's rules: the tab and selections it opens on, the action
// each tab builds, and the command a browsed file becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/action_chooser.h"

namespace pingwick {
namespace {

PopupEntry entry(std::string id) {
    PopupEntry e;
    e.id = std::move(id);
    e.description = "about " + e.id;
    return e;
}

// The ids set up three lookups: owl stands in two libraries, OWL repeats it within Library #1 in
// other letters, and Dog has a capital that the action looking for it lacks.
std::vector<CartoonLibrary> three_libraries() {
    return {
        {"Built-in", {entry("clown"), entry("owl")}, std::nullopt},
        {"Library #1", {entry("Dog"), entry("owl"), entry("OWL")}, std::nullopt},
        {"Library #2", {entry("cat")}, std::nullopt},
    };
}

Reminder with_action(std::string action, bool minimized = false) {
    Reminder r = default_reminder();
    r.action = std::move(action);
    r.minimized = minimized;
    return r;
}

TEST(ActionChooserOpening, TheTabFollowsTheActionsKind) {
    const auto libs = three_libraries();
    struct Case {
        std::string action;
        ActionTab tab;
        std::string path;
        std::optional<std::size_t> library, animation;
    };
    // <owl> matches entry 1 of Built-in and then entry 1 of Library #1, which wins; OWL at entry 2
    // comes too late. An unclosed tag counts as a plain message, while <> is closed and so opens
    // the animation tab, with nothing selected because no id is empty.
    const Case cases[] = {
        {"", ActionTab::MessageBox, "", {}, {}},
        {"<message>Hi", ActionTab::MessageBox, "", {}, {}},
        {"<MeSsAgE>Hi", ActionTab::MessageBox, "", {}, {}},
        {"<no closing tag", ActionTab::MessageBox, "", {}, {}},
        {"notepad.exe", ActionTab::FilesAndDocuments, "the text", {}, {}},
        // A later library's match replaces an earlier one's; within a library the first counts.
        {"<owl>Hoot", ActionTab::AnimatedReminders, "", 1, 1},
        {"<dog>Woof", ActionTab::AnimatedReminders, "", 1, 0},
        {"<CLOWN>x", ActionTab::AnimatedReminders, "", 0, 0},
        {"<nobody>x", ActionTab::AnimatedReminders, "", {}, {}},
        {"<>x", ActionTab::AnimatedReminders, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case passes the minimized flag, so it is shown to be kept whatever tab opens. The
        // text argument fills both message fields each time, but the path just for a file action.
        const ActionsState s = actions_state_for(with_action(c.action, true), "the text", libs);
        EXPECT_EQ(s.tab, c.tab);
        EXPECT_EQ(s.path, c.path);
        EXPECT_EQ(s.message, "the text");
        EXPECT_EQ(s.animation_text, "the text");
        EXPECT_TRUE(s.start_minimized);
        EXPECT_EQ(s.library_selection, c.library);
        EXPECT_EQ(s.animation_selection, c.animation);
        EXPECT_TRUE(s.groups.empty());
        EXPECT_FALSE(s.group_selection || s.item_selection);
    }
}

TEST(ActionChooserBuild, EachTabMakesItsOwnAction) {
    const auto libs = three_libraries();
    ActionsState s;
    // Fields of all tabs are filled at once, so an action that borrowed from another tab's fields
    // would show.
    s.message = "Lunch";
    s.path = "  \"C:\\x y\\app.exe\" /q ";
    s.start_minimized = true;
    s.library_selection = 2;
    s.animation_selection = 0;
    s.animation_text = "Meow";

    s.tab = ActionTab::MessageBox;
    // start_minimized is true here, yet the message and animation tabs give false: the flag counts
    // just for the two tabs that run a path.
    EXPECT_EQ(build_action(s, libs), (ActionChoice{"<message>Lunch", "Lunch", false}));
    // The path goes in as typed, not trimmed.
    s.tab = ActionTab::FilesAndDocuments;
    EXPECT_EQ(build_action(s, libs), (ActionChoice{s.path, s.path, true}));
    s.tab = ActionTab::StartMenuItems;
    EXPECT_EQ(build_action(s, libs), (ActionChoice{s.path, s.path, true}));
    s.tab = ActionTab::AnimatedReminders;
    EXPECT_EQ(build_action(s, libs), (ActionChoice{"<cat>Meow", "Meow", false}));
}

TEST(ActionChooserBuild, ABlankPathOrNoPopupMakesNothing) {
    const auto libs = three_libraries();
    ActionsState s;
    s.path = " \t ";
    s.tab = ActionTab::FilesAndDocuments;
    EXPECT_FALSE(build_action(s, libs));
    s.tab = ActionTab::StartMenuItems;
    EXPECT_FALSE(build_action(s, libs));

    // The selections are set one at a time, so each check on the way to an entry must refuse by
    // itself: no library, no entry, entry 1 in a library of one, and library 3 of three. Indexing
    // without these checks would read past the vectors.
    s.tab = ActionTab::AnimatedReminders;
    EXPECT_FALSE(build_action(s, libs));
    s.library_selection = 2;
    EXPECT_FALSE(build_action(s, libs)); // no entry chosen
    s.animation_selection = 1;
    EXPECT_FALSE(build_action(s, libs)); // past the library's one entry
    s.library_selection = 3;
    s.animation_selection = 0;
    EXPECT_FALSE(build_action(s, libs)); // past the libraries
}

TEST(ActionChooserBuild, TheTestReminderCarriesTheActionAndTheMinimizedFlag) {
    const Reminder r = action_test_reminder({"notepad", "notepad", true});
    EXPECT_EQ(r.name, "Test");
    EXPECT_EQ(r.action, "notepad");
    EXPECT_TRUE(r.minimized);
}

} // namespace
} // namespace pingwick
