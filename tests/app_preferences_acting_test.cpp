// Edit Preferences' OK on the application state: the settings taken, a new
// reminder file read or written, an unreadable one left alone, and the
// start entry changed only when the box changed, with a notice on failure.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/preferences_acting.h"
#include "app/reminder_storage.h"
#include "model/event_record.h"
#include "model/reminder_file.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// Only the name differs from the default reminder, so a test can tell by it which list it is
// looking at.
Reminder named(std::string name) {
    Reminder r = default_reminder();
    r.name = std::move(name);
    return r;
}

// Holds a state with one reminder, "Kept", and a reminder file that does not exist on disk. The
// start entry of the system is not touched: the callback handed to apply_preferences only records
// what was asked.
class PreferencesOk : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the application's data folder into the temporary one before a test saves or loads
        // anything there.
        platform::set_env("APPDATA", platform::path_text(folder_.path() / "appdata"));
        state_.settings = default_settings();
        state_.settings.reminder_file = platform::path_text(folder_.path() / "old.evt");
        state_.today = Date{year{2026}, December, day{21}};
        state_.reminders = {named("Kept")};
    }

    // Notes each request, also one that is made to fail, and answers with result_, which is
    // success until a test replaces it.
    Status record_change(bool on) {
        changes_.push_back(on);
        return result_;
    }

    // Goes directly to apply_preferences, without the button handling of act_on_preferences. The
    // dialog state is taken by value, so the test's own copy stays as it was.
    void press_ok(PrefsState prefs) {
        apply_preferences(state_, prefs, [this](bool on) { return record_change(on); });
    }

    test::TempFolder folder_{"prefs"};
    test::EnvGuard appdata_{"APPDATA"};
    AppState state_;
    std::vector<bool> changes_;
    Status result_ = Done{};
};

TEST_F(PreferencesOk, TakesTheEditedFieldsAndTheParsedSpeedAndSavesTheSettings) {
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.log_file = "log.txt";
    prefs.settings.sound_dir = "/snd";
    prefs.settings.sound_enabled = false;
    prefs.settings.color_highlights = false;
    // The spaces are ignored, and the 5 is raised to the lowest speed, 10.
    prefs.speed_text = " 5 ";
    // A message stored while the dialog was open is not lost by its old copy.
    state_.settings.stored_messages = {"newer"};
    press_ok(prefs);
    EXPECT_EQ(state_.settings.log_file, "log.txt");
    EXPECT_EQ(state_.settings.sound_dir, "/snd");
    EXPECT_FALSE(state_.settings.sound_enabled);
    EXPECT_FALSE(state_.settings.color_highlights);
    EXPECT_EQ(state_.settings.anim_speed, 10u);
    EXPECT_EQ(state_.settings.stored_messages, std::vector<std::string>{"newer"});
    // Compares the whole settings as read back from disk, so a field that was applied but not
    // saved would show here.
    EXPECT_EQ(load_settings(settings_path()), state_.settings);
    // The reminder file did not change: it is neither read nor written.
    EXPECT_FALSE(fs::exists(folder_.path() / "old.evt"));
    EXPECT_EQ(state_.reminders.size(), 1u);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(PreferencesOk, ANewPathWithNothingThereReceivesTheCurrentList) {
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    // The folder "sub" does not exist yet, so saving has to create it.
    const fs::path fresh = folder_.path() / "sub" / "new.evt";
    prefs.settings.reminder_file = platform::path_text(fresh);
    press_ok(prefs);
    const auto bytes = platform::read_file(fresh);
    ASSERT_TRUE(bytes.ok());
    const auto stored = parse_event_file(*bytes);
    ASSERT_EQ(stored.size(), 1u);
    // The list in memory goes out to the new file; changing the path does not start an empty list.
    EXPECT_EQ(stored[0].name, "Kept");
    EXPECT_EQ(state_.settings.reminder_file, platform::path_text(fresh));
}

TEST_F(PreferencesOk, AnExistingFileReplacesTheListArmsItForTodayAndDropsStalePositions) {
    Reminder today = named("Today");
    // The fixture's day, 21 December 2026, lies between these two dates. "Off" shares them and
    // differs only in being disabled, while the range of "Past" ended in 2021, so of the three
    // only "Today" may be pending.
    today.start_date = Date{year{2026}, December, day{1}};
    today.end_date = Date{year{2027}, December, day{1}};
    Reminder off = today;
    off.name = "Off";
    off.disabled = true;
    Reminder past = today;
    past.name = "Past";
    past.start_date = Date{year{2020}, January, day{1}};
    past.end_date = Date{year{2021}, January, day{1}};
    const fs::path other = folder_.path() / "other.evt";
    ASSERT_TRUE(platform::write_file_atomic(other, build_event_file(std::vector<Reminder>{today, off, past})).ok());

    // Position 0 meant "Kept". After the new file is read it would mean "Today", so the selection
    // and the two dialogs must be cleared rather than carried over.
    state_.dialogs.list_selection = 0;
    // The editor also holds the reminder's id, which is why it can stay open: the id is looked up
    // in the new list and not found, where a position would hit another reminder.
    state_.dialogs.editor = editor_state_for(0, state_.reminders[0]);
    state_.dialogs.actions_dialog = ActionsState{};
    state_.dialogs.sound_dialog = "x.wav";
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.reminder_file = platform::path_text(other);
    press_ok(prefs);

    ASSERT_EQ(state_.reminders.size(), 3u);
    EXPECT_EQ(state_.reminders[0].name, "Today");
    EXPECT_TRUE(state_.reminders[0].pending_today);
    EXPECT_FALSE(state_.reminders[1].pending_today);
    EXPECT_FALSE(state_.reminders[2].pending_today);
    EXPECT_FALSE(state_.dialogs.list_selection);
    EXPECT_FALSE(state_.dialogs.actions_dialog);
    EXPECT_FALSE(state_.dialogs.sound_dialog);
    // The editor stays, and its reminder is no longer in the list under its id.
    ASSERT_TRUE(state_.dialogs.editor);
    EXPECT_FALSE(find_reminder(state_.reminders, *state_.dialogs.editor->reminder_id));
    EXPECT_FALSE(state_.save_error);
}

TEST_F(PreferencesOk, AnUnreadableNewFileKeepsTheListAndIsNeverWrittenOver) {
    const fs::path locked = folder_.path() / "locked.evt";
    fs::create_directories(locked); // exists, cannot be read as a file
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.reminder_file = platform::path_text(locked);
    press_ok(prefs);
    ASSERT_EQ(state_.reminders.size(), 1u);
    EXPECT_EQ(state_.reminders[0].name, "Kept");
    // The text of a failed read, not of a failed save. The list is still the one from before the
    // new path was chosen.
    EXPECT_EQ(state_.save_error, std::optional<std::string>(REMINDER_READ_ERROR_TEXT));
    EXPECT_TRUE(fs::is_directory(locked));
    // A later save does not touch it either.
    state_.save_error.reset();
    save_reminders(state_);
    EXPECT_TRUE(fs::is_directory(locked));
    EXPECT_EQ(state_.save_error, std::optional<std::string>(REMINDER_READ_ERROR_TEXT));
}

TEST_F(PreferencesOk, TheStartEntryChangesOnlyWithTheBoxAndAFailureIsNoticed) {
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.start_with_windows = true;
    press_ok(prefs);
    EXPECT_EQ(changes_, std::vector<bool>{true});
    // The dialog is built anew from the settings, where the box is now on. Old and new value
    // agree, so no second request is recorded.
    press_ok(prefs_dialog_from_settings(state_.settings)); // OK again, nothing changed
    EXPECT_EQ(changes_, std::vector<bool>{true});
    EXPECT_TRUE(state_.message_boxes.empty());

    // The error's own words have to turn up inside the notice, in brackets.
    result_ = make_error("it did not end within 10 seconds");
    prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.start_with_windows = false;
    press_ok(prefs);
    // The request was made once and is not repeated after the failure. Only the notice tells the
    // user that the setting and the start entry now differ.
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(state_.settings.start_with_windows) << "the setting stays as chosen";
    ASSERT_EQ(state_.message_boxes.size(), 1u);
    EXPECT_EQ(state_.message_boxes[0].title, RUN_ENTRY_TITLE);
    EXPECT_EQ(state_.message_boxes[0].kind, notice_kind());
    EXPECT_NE(state_.message_boxes[0].text.find("could not be changed (it did not end within 10 seconds)"),
              std::string::npos);
}

// The returned bool says whether the dialog stays open: false for Cancel, true for Help and for
// the video test.
TEST_F(PreferencesOk, CancelAppliesNothingHelpAndVideoTestKeepTheDialogOpen) {
    PrefsState prefs = prefs_dialog_from_settings(state_.settings);
    prefs.settings.log_file = "changed";
    prefs.settings.start_with_windows = true;
    // Compared again at the end, because the edited copy in prefs must not reach the settings
    // through any of the three buttons.
    const Settings before = state_.settings;
    auto change = [this](bool on) { return record_change(on); };
    EXPECT_FALSE(act_on_preferences(state_, prefs, PrefsButton::Cancel, change));
    EXPECT_EQ(state_.settings, before);
    EXPECT_TRUE(changes_.empty());

    EXPECT_TRUE(act_on_preferences(state_, prefs, PrefsButton::Help, change));
    EXPECT_EQ(state_.dialogs.help_text, HelpTopic::General);
    EXPECT_TRUE(act_on_preferences(state_, prefs, PrefsButton::VideoTest, change));
    // The result is written into the dialog's own state, which is therefore passed by reference,
    // unlike in press_ok.
    ASSERT_TRUE(prefs.video_result);
    EXPECT_NE(prefs.video_result->find("Recommended speed factor: 100%"), std::string::npos);
    EXPECT_EQ(state_.settings, before);
}

} // namespace
} // namespace pingwick
