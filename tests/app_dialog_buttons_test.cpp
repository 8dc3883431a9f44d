// The Action Chooser's, the Sound dialog's and the Animation Browser's
// buttons on the application state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/action_chooser_acting.h"
#include "app/dialogs/browser_acting.h"
#include "app/dialogs/dialog_browsing.h"
#include "app/dialogs/file_dialogs.h"
#include "app/dialogs/reminder_edit_storing.h"
#include "app/dialogs/sound_dialog_acting.h"
#include "platform/desktop_integration.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "support/env_guard.h"

namespace pingwick {
namespace {

// Sets only the id, which is the part an action names, as "owl" in "<owl>Lunch".
PopupEntry entry(std::string id) {
    PopupEntry e;
    e.id = std::move(id);
    return e;
}

// One call of the executor, with the reminder held by value because the callback receives only a
// reference.
struct TestRun {
    Reminder reminder;
    std::optional<std::size_t> index;
    FireKind kind;
};

class DialogButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Selections count libraries and entries from 0 and entries start again in each library:
        // owl is entry 1 of library 0, dog is entry 0 of library 1.
        state_.libraries = {{"Built-in", {entry("clown"), entry("owl")}, std::nullopt},
                            {"Library #1", {entry("dog")}, std::nullopt}};
        state_.executor = [this](AppState&, const Reminder& r, std::optional<std::size_t> i, FireKind k) {
            runs_.push_back({r, i, k});
        };
    }
    // Opens the editor of a new reminder, one without a position in the list. The text is set
    // after the editor is built and replaces the one taken from the action, so the caller has to
    // keep the two in step.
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

// The editor's Actions button, as the dialog manager runs it: the editor is
// out of the state while its code is acted on.
std::optional<ActionsState> press_actions(AppState& state) {
    // While act_on_editor runs, the state holds no editor, so the chooser has to be filled from
    // the argument. The editor is put back afterwards because the chooser's OK writes into the one
    // in the state.
    EditorState editor = std::move(*state.dialogs.editor);
    state.dialogs.editor.reset();
    act_on_editor(state, editor, EditorButton::Actions);
    state.dialogs.editor = std::move(editor);
    return state.dialogs.actions_dialog;
}

// The name in the action is matched without regard to case: "<DOG>" finds the entry "dog", which
// selects library 1 and the tab for animated reminders.
TEST_F(DialogButtons, TheChooserOpensOnTheEditorsActionAndOkWritesItBack) {
    open_editor_on("<DOG>Walk", "Walk");
    auto chooser = press_actions(state_);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->tab, ActionTab::AnimatedReminders);
    EXPECT_EQ(chooser->library_selection, 1u);

    chooser->tab = ActionTab::StartMenuItems;
    chooser->path = "\"C:\\x.lnk\"";
    chooser->start_minimized = true;
    // False means that the chooser closes. The path is written with the quotes it was given, as
    // action and as text alike, since a command has no prefix to strip.
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "\"C:\\x.lnk\"");
    EXPECT_TRUE(state_.dialogs.editor->reminder.minimized);
    EXPECT_EQ(state_.dialogs.editor->text, "\"C:\\x.lnk\"");

    // The Message Box tab clears the minimized flag.
    chooser->tab = ActionTab::MessageBox;
    // start_minimized is still true from the tab before, so it is the choice of tab that clears
    // the flag in the editor.
    chooser->message = "Hi";
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<message>Hi");
    EXPECT_FALSE(state_.dialogs.editor->reminder.minimized);
}

// No library has an entry called "nobody", so nothing is selected and there is no action to build.
// OK then closes without writing, which keeps the old action and the minimized flag instead of
// blanking them.
TEST_F(DialogButtons, OkWithNothingBuiltClosesAndLeavesTheEditorAlone) {
    open_editor_on("<nobody>x", "x", true);
    auto chooser = press_actions(state_);
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->library_selection);
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Ok));
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<nobody>x");
    EXPECT_TRUE(state_.dialogs.editor->reminder.minimized);
    EXPECT_FALSE(act_on_action_chooser(state_, *chooser, ActionsButton::Cancel));
    EXPECT_TRUE(act_on_action_chooser(state_, *chooser, ActionsButton::TestNow));
    EXPECT_TRUE(runs_.empty()) << "Test Now with nothing chosen runs nothing";
}

// No editor is open here. Test Now builds a reminder of its own from the chooser's fields, named
// "Test" and without an index, and returns true to keep the chooser open.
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

// While it lives, answers file dialogs with one fixed path, or as cancelled if that is empty, and
// keeps the requests. Use one at a time: the destructor removes the hook and does not bring back
// an earlier one. Don't copy or move it, since the hook captures its address.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::optional<std::filesystem::path> path) {
        platform::set_file_dialog_hook([this, path](const platform::FileDialogRequest& r) {
            asked.push_back(r);
            return platform::FileDialogOutcome{path, ""};
        });
    }
    ~FileDialogAnswer() { platform::set_file_dialog_hook({}); }
    std::vector<platform::FileDialogRequest> asked;
};

TEST_F(DialogButtons, BrowseChoicesLandInTheOpenDialogsState) {
    state_.settings.sound_dir = "/snd";
    state_.dialogs.sound_dialog = "old.wav";
    state_.dialogs.actions_dialog = ActionsState{};
    // The Preferences dialog edits a copy of the settings, so a browsed path lands there first.
    state_.dialogs.prefs_dialog = prefs_dialog_from_settings(state_.settings);
    {
        // The inner braces end one answer before the next is installed; otherwise the destructors
        // would run only at the end of the test.
        FileDialogAnswer answer(std::filesystem::path("/snd/bell.wav"));
        browse_sound_file(state_, 0);
        ASSERT_EQ(answer.asked.size(), 1u);
        EXPECT_EQ(answer.asked[0].title, "Browse Sound (.WAV) Files");
        EXPECT_EQ(answer.asked[0].folder, std::filesystem::path("/snd"));
        // A file inside the sound folder is kept by its bare name: "/snd/bell.wav" under "/snd"
        // becomes "bell.wav".
        EXPECT_EQ(state_.dialogs.sound_dialog, std::optional<std::string>("bell.wav"));
    }
    {
        FileDialogAnswer answer(std::filesystem::path("/R&D/tool.exe"));
        browse_action_file(state_, 0);
        EXPECT_EQ(answer.asked[0].kind, platform::FileDialogKind::Open);
        EXPECT_EQ(answer.asked[0].filters.size(), 2u);
        // Quoted for the interpreter that will read the field.
        EXPECT_EQ(state_.dialogs.actions_dialog->path, platform::quote_path_for_command_line("/R&D/tool.exe"));
    }
    {
        FileDialogAnswer answer(std::filesystem::path("/data/new.evt"));
        browse_preference_path(state_, PrefsBrowse::ReminderFile, 0);
        // Gets the same answer as the call before, which is why an .evt path ends up as the sound
        // folder. What counts is which field receives it and which kind of dialog was asked for.
        browse_preference_path(state_, PrefsBrowse::SoundDir, 0);
        EXPECT_EQ(answer.asked[0].kind, platform::FileDialogKind::Save);
        EXPECT_EQ(answer.asked[1].kind, platform::FileDialogKind::Folder);
        // OK loads an existing reminder file rather than replacing it: no
        // question about replacing, and no name offered.
        EXPECT_FALSE(answer.asked[0].confirm_overwrite);
        EXPECT_TRUE(answer.asked[0].proposed_name.empty());
        EXPECT_FALSE(answer.asked[0].folder);
        EXPECT_EQ(state_.dialogs.prefs_dialog->settings.reminder_file, "/data/new.evt");
        EXPECT_EQ(state_.dialogs.prefs_dialog->settings.sound_dir, "/data/new.evt");
        EXPECT_TRUE(state_.settings.reminder_file.empty()) << "nothing applied before OK";
    }
    {
        // A cancelled dialog leaves the name chosen in the first block as it was.
        FileDialogAnswer cancelled(std::nullopt);
        browse_sound_file(state_, 0);
        EXPECT_EQ(state_.dialogs.sound_dialog, std::optional<std::string>("bell.wav"));
    }
}

TEST_F(DialogButtons, SoundOkStoresTheNameAsTypedCancelStoresNothing) {
    std::vector<std::string> started;
    // Takes the place of starting programs: it notes the command and reports success.
    CommandStarter services = [&](std::string_view c, bool) {
        started.emplace_back(c);
        return Status(Done{});
    };
    open_editor_on("<message>x", "x");
    std::string name = "bell.wav";

    EXPECT_TRUE(act_on_sound_dialog(state_, name, SoundButton::Test, services)); // no output: silent
    // The spaces at both ends have to survive OK, since the name is stored without trimming.
    name = " my sound ";
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Cancel, services));
    EXPECT_EQ(state_.dialogs.editor->reminder.sound, "");
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Ok, services));
    EXPECT_EQ(state_.dialogs.editor->reminder.sound, " my sound ");

    state_.dialogs.editor.reset();
    // With no editor in the state there is nowhere to write the name, yet OK still closes the
    // dialog.
    EXPECT_FALSE(act_on_sound_dialog(state_, name, SoundButton::Ok, services)); // dropped
    // Still empty after Test, Cancel and OK, so the comparison below sees only what Record
    // started.
    EXPECT_TRUE(started.empty());

    // Record starts the system's recorder commands, each once, in order.
    EXPECT_TRUE(act_on_sound_dialog(state_, name, SoundButton::Record, services));
    EXPECT_EQ(started, platform::sound_recorder_commands());
}

TEST_F(DialogButtons, RecordWithNoRecorderInstalledSaysWhichWereLookedFor) {
    if (platform::registry_tool_path()) GTEST_SKIP() << "Windows always offers its recorders";
    std::vector<std::string> started;
    const CommandStarter services = [&](std::string_view c, bool) {
        started.emplace_back(c);
        return Status(Done{});
    };
    const test::EnvGuard path_guard("PATH");
    // A search path that leads nowhere makes the lookup come up empty, whatever is installed on
    // the machine.
    platform::set_env("PATH", "/nonexistent-folder");
    EXPECT_TRUE(act_on_sound_dialog(state_, "x", SoundButton::Record, services));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(state_.message_boxes.size(), 1u);
    EXPECT_EQ(state_.message_boxes[0].title, NO_RECORDER_TITLE);
    EXPECT_EQ(state_.message_boxes[0].text,
              "No sound recorder was found. Pingwick looked for: gnome-sound-recorder, audio-recorder.");
    EXPECT_EQ(state_.message_boxes[0].kind, notice_kind());
}

TEST_F(DialogButtons, BrowserNewReminderOpensTheEditorAndTheList) {
    // Library 0, entry 1 and the text: the owl, so the action becomes "<owl>Lunch".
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
    // Library 1 exists but holds a single entry, so entry 1 is one past its end. Both buttons must
    // check this before they look the entry up; they do nothing and leave the browser open.
    const BrowserState out_of_range{1, 1, "x"};
    // Removes the editor from the first New Reminder, so that one opened by mistake below would
    // show.
    state_.dialogs.editor.reset();
    EXPECT_TRUE(act_on_browser(state_, out_of_range, BrowserButton::TestNow));
    EXPECT_TRUE(act_on_browser(state_, out_of_range, BrowserButton::NewReminder));
    EXPECT_EQ(runs_.size(), 1u);
    EXPECT_FALSE(state_.dialogs.editor);
    EXPECT_FALSE(act_on_browser(state_, browser, BrowserButton::Close));
}

// The chooser and the Sound dialog of an editor that New Reminder replaces go
// with it: their OK cannot write into the new reminder.
TEST_F(DialogButtons, BrowserNewReminderClosesTheReplacedEditorsSubDialogs) {
    // An editor with both of its sub-dialogs open, put into the state directly instead of through
    // their buttons.
    state_.dialogs.editor = editor_state_for(std::nullopt, default_reminder());
    state_.dialogs.actions_dialog = ActionsState{};
    state_.dialogs.sound_dialog = "chime.wav";
    const BrowserState browser{0, 1, "Lunch"};
    EXPECT_TRUE(act_on_browser(state_, browser, BrowserButton::NewReminder));
    ASSERT_TRUE(state_.dialogs.editor);
    EXPECT_EQ(state_.dialogs.editor->reminder.action, "<owl>Lunch");
    EXPECT_FALSE(state_.dialogs.actions_dialog);
    EXPECT_FALSE(state_.dialogs.sound_dialog);
}

} // namespace
} // namespace pingwick
