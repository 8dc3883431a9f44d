// The Action Chooser's, the Sound dialog's and the Animation Browser's
// buttons on the application state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/action_chooser_acting.h"
#include "app/app_state.h"
#include "app/browser_acting.h"
#include "app/sound_dialog_acting.h"

namespace pingwick {
namespace {

PopupEntry entry(std::string id) {
    PopupEntry e;
    e.id = std::move(id);
    return e;
}

struct TestRun {
    Reminder reminder;
    std::optional<std::size_t> index;
    FireKind kind;
};

class DialogButtons : public ::testing::Test {
protected:
    void SetUp() override {
        state_.libraries = {{"Built-in", {entry("clown"), entry("owl")}, std::nullopt},
                            {"Library #1", {entry("dog")}, std::nullopt}};
        state_.executor = [this](AppState&, const Reminder& r, std::optional<std::size_t> i, FireKind k) {
            runs_.push_back({r, i, k});
        };
    }
    void open_editor_on(std::string action, std::string text, bool minimized = false) {
        Reminder r = default_reminder();
        r.action = std::move(action);
        r.minimized = minimized;
        state_.dialogs.editor = editor_state_for(std::nullopt, r);
        state_.dialogs.editor->text = std::move(text);
    }
    AppState state_;
    std::vector<TestRun> runs_;
};

TEST_F(DialogButtons, TheChooserOpensOnTheEditorsActionAndOkWritesItBack) {
    EXPECT_FALSE(open_action_chooser(state_));
    open_editor_on("<DOG>Walk", "Walk");
    auto chooser = open_action_chooser(state_);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->tab, ActionTab::AnimatedReminders);
    EXPECT_EQ(chooser->library_selection, 1u);

    chooser->tab = ActionTab::StartMenuItems;
    chooser->path = "\"C:\\x.lnk\"";
    chooser->start_minimized = true;
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "\"C:\\x.lnk\"");
    EXPECT_TRUE(state_.dialogs.editor->reminder.minimized);
    EXPECT_EQ(state_.dialogs.editor->text, "\"C:\\x.lnk\"");

    // The Message Box tab clears the minimized flag.
    chooser->tab = ActionTab::MessageBox;
    chooser->message = "Hi";
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<message>Hi");
    EXPECT_FALSE(state_.dialogs.editor->reminder.minimized);
}

TEST_F(DialogButtons, OkWithNothingBuiltClosesAndLeavesTheEditorAlone) {
    open_editor_on("<nobody>x", "x", true);
    auto chooser = open_action_chooser(state_);
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->library_selection);
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<nobody>x");
    EXPECT_TRUE(state_.dialogs.editor->reminder.minimized);
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Cancel));
    EXPECT_TRUE(act_on_action_chooser(state_, *chooser, ActionsButton::TestNow));
    EXPECT_TRUE(runs_.empty()) << "Test Now with nothing chosen runs nothing";
}

TEST_F(DialogButtons, ChooserTestNowRunsATestReminderAndStaysOpen) {
    ActionsState chooser;
    chooser.tab = ActionTab::FilesAndDocuments;
    chooser.path = "notepad";
    chooser.start_minimized = true;
    EXPECT_TRUE(act_on_action_chooser(state_, chooser, ActionsButton::TestNow));
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].reminder.name, "Test");
    EXPECT_EQ(runs_[0].reminder.action, "notepad");
    EXPECT_TRUE(runs_[0].reminder.minimized);
    EXPECT_FALSE(runs_[0].index);
    EXPECT_EQ(runs_[0].kind, FireKind::Test);
    EXPECT_TRUE(act_on_action_chooser(state_, chooser, ActionsButton::Help));
    EXPECT_EQ(state_.dialogs.help_text, HelpTopic::General);
}

TEST_F(DialogButtons, SoundOkStoresTheNameAsTypedBrowseTakesThePickedFile) {
    std::vector<std::string> started;
    std::optional<std::filesystem::path> pick = "/snd/bell.wav";
    std::string asked_dir = "<not asked>";
    SoundDialogServices services{[&](std::string_view dir) {
                                     asked_dir = std::string(dir);
                                     return pick;
                                 },
                                 [&](std::string_view c, bool) {
                                     started.emplace_back(c);
                                     return Status(Done{});
                                 }};
    state_.settings.sound_dir = "/snd";
    open_editor_on("<message>x", "x");
    std::string name = "old.wav";
    EXPECT_TRUE(act_on_sound_dialog(state_, name, SoundButton::Browse, services));
    EXPECT_EQ(asked_dir, "/snd");
    EXPECT_EQ(name, "bell.wav");
    pick.reset(); // cancelled
    EXPECT_TRUE(act_on_sound_dialog(state_, name, SoundButton::Browse, services));
    EXPECT_EQ(name, "bell.wav");

    EXPECT_TRUE(act_on_sound_dialog(state_, name, SoundButton::Test, services)); // no output: silent
    name = " my sound ";
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Cancel, services));
    EXPECT_EQ(state_.dialogs.editor->reminder.sound, "");
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Ok, services));
    EXPECT_EQ(state_.dialogs.editor->reminder.sound, " my sound ");

    state_.dialogs.editor.reset();
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Ok, services)); // dropped
    EXPECT_TRUE(started.empty());
}

TEST_F(DialogButtons, BrowserNewReminderOpensTheEditorAndTheList) {
    BrowserState browser{0, 1, "Lunch"};
    EXPECT_TRUE(act_on_browser(state_, browser, BrowserButton::NewReminder));
    ASSERT_TRUE(state_.dialogs.editor);
    EXPECT_FALSE(state_.dialogs.editor->reminder_index);
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<owl>Lunch");
    EXPECT_EQ(state_.dialogs.editor->text, "Lunch");
    EXPECT_TRUE(state_.dialogs.list_open);

    // Test Now with an empty text uses the test message; out of range does nothing.
    browser.text.clear();
    EXPECT_TRUE(act_on_browser(state_, browser, BrowserButton::TestNow));
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].reminder.action, "<owl>This is a test of an animated reminder.");
    EXPECT_EQ(runs_[0].kind, FireKind::Test);
    const BrowserState out_of_range{1, 1, "x"};
    state_.dialogs.editor.reset();
    EXPECT_TRUE(act_on_browser(state_, out_of_range, BrowserButton::TestNow));
    EXPECT_TRUE(act_on_browser(state_, out_of_range, BrowserButton::NewReminder));
    EXPECT_EQ(runs_.size(), 1u);
    EXPECT_FALSE(state_.dialogs.editor);
    EXPECT_FALSE(act_on_browser(state_, browser, BrowserButton::Close));
}

} // namespace
} // namespace pingwick
