// The Sound dialog's name for a picked file, and the Animation Browser's
// chosen entry and its two reminders.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/animation_browser.h"
#include "dialogs/sound_dialog.h"
#include "platform/files.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// A picked file loses its folder when that folder is sound_dir itself, with extra slashes ignored,
// or when the whole path has 64 bytes or more. A subfolder of sound_dir does not count, so
// /snd/sub/ding.wav stays whole.
TEST(SoundDialogPick, ABareNameInTheSoundFolderOrForALongPathElseThePath) {
    struct Case {
        std::string picked, sound_dir, name;
    };
    // 63 bytes; with /ding.wav appended the path has 72, so its length alone decides while the
    // sound folder is empty.
    const std::string long_dir = "/home/user/a-folder-whose-long-name-makes-the-whole-path-long/x";
    const Case cases[] = {
        {"/snd/ding.wav", "/snd", "ding.wav"},
        {"/snd/ding.wav", "/snd/", "ding.wav"},
        {"/snd/ding.wav", "//snd//", "ding.wav"},
        {"/snd/ding.wav", "/SND", "/snd/ding.wav"}, // letter case counts
        {"/snd/sub/ding.wav", "/snd", "/snd/sub/ding.wav"},
        {"/other/ding.wav", "", "/other/ding.wav"},
        {long_dir + "/ding.wav", "", "ding.wav"}, // 64 bytes or more
    };
    ASSERT_GE((long_dir + "/ding.wav").size(), 64u);
    for (const Case& c : cases) {
        EXPECT_EQ(sound_name_for_picked(platform::to_path(c.picked), c.sound_dir), c.name) << c.picked;
    }
    // The border: 63 bytes stay whole, 64 give the bare name.
    const std::string bytes63 = "/" + std::string(56, 'a') + "/b.wav";
    const std::string bytes64 = "/" + std::string(57, 'a') + "/b.wav";
    ASSERT_EQ(bytes63.size(), 63u);
    EXPECT_EQ(sound_name_for_picked(platform::to_path(bytes63), ""), bytes63);
    EXPECT_EQ(sound_name_for_picked(platform::to_path(bytes64), ""), "b.wav");
}

// Clown sits at index 0 and owl at 1, and the second library has no entries, so an animation index
// that is valid in the first is out of range in the second.
std::vector<CartoonLibrary> libraries() {
    PopupEntry owl;
    owl.id = "owl";
    PopupEntry clown;
    clown.id = "clown";
    return {{"Built-in", {clown, owl}, std::nullopt}, {"Library #1", {}, std::nullopt}};
}

TEST(BrowserChoice, BothIndicesMustNameAnEntry) {
    const auto libs = libraries();
    struct Case {
        std::optional<std::size_t> library, animation;
        const char* id; // none: nullptr
    };
    // In order: two valid pairs, one past the last entry, an empty library, one past the last
    // library, then either index unset. The last five must give null.
    const Case cases[] = {{0, 1, "owl"},   {0, 0, "clown"},  {0, 2, nullptr}, {1, 0, nullptr},
                          {2, 0, nullptr}, {{}, 0, nullptr}, {0, {}, nullptr}};
    for (const Case& c : cases) {
        const PopupEntry* e = browser_chosen_entry({c.library, c.animation, ""}, libs);
        if (c.id == nullptr) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->id, c.id);
        }
    }
}

TEST(BrowserReminders, NewReminderKeepsTheTextAsTypedTestFallsBackToTheTestMessage) {
    const auto libs = libraries();
    const PopupEntry& owl = libs[0].entries[1];
    // The action is the entry's id in angle brackets with the text directly behind it; an empty
    // text leaves the bare tag.
    const Reminder fresh = browser_new_reminder(owl, "Lunch");
    EXPECT_EQ(fresh.action, "<owl>Lunch");
    EXPECT_EQ(fresh.name, default_reminder().name);
    EXPECT_EQ(browser_new_reminder(owl, "").action, "<owl>");

    // Only an empty text brings in the test message; blanks around a typed text are kept.
    const Reminder test = browser_test_reminder(owl, "");
    EXPECT_EQ(test.name, "Test");
    EXPECT_EQ(test.action, "<owl>This is a test of an animated reminder.");
    EXPECT_EQ(browser_test_reminder(owl, " hi ").action, "<owl> hi ");
}

} // namespace
} // namespace pingwick
