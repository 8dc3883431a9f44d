/*
 * Loads and saves the reminder list against a temporary folder and checks the list, the error text
 * and the disk after each step. The fixture names a reminder file that does not exist, and the
 * tests put a folder in its place when it has to be unreadable. Loading also settles what saving
 * may do later: a path that failed to read is refused until it is loaded again, while another path
 * is written as usual.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/app_folders.h"
#include "app/app_state.h"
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

class ReminderStorage : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_env("APPDATA", platform::path_text(folder_.path() / "appdata"));
        // Must follow the change of APPDATA, because the folder paths are built from it. The first
        // test checks this on install_disk.
        state_.folders = app_folders();
        state_.settings.reminder_file = platform::path_text(file_);
        state_.today = Date{year{2026}, December, day{21}};
    }
    test::TempFolder folder_{"reminder-storage"};
    test::EnvGuard appdata_{"APPDATA"};
    // The folder "data" is not created here, so the first save has to make it. folder_ is declared
    // earlier and is therefore ready for this initializer.
    fs::path file_ = folder_.path() / "data" / "events.evt";
    AppState state_;
};

TEST_F(ReminderStorage, FirstStartImportsFromTheLegacyInstallDiskAndSavesAtOnce) {
    const fs::path disk = state_.folders.install_disk;
    ASSERT_EQ(disk, folder_.path() / "appdata" / "Pingwick" / "legacy" / "install-disk");
    fs::create_directories(disk);
    Reminder legacy;
    legacy.name = "Legacy";
    legacy.start_date = legacy.end_date = Date{year{1998}, May, day{4}};
    ASSERT_TRUE(
        platform::write_file_atomic(disk / "myevents.evt", build_event_file(std::vector<Reminder>{legacy})).ok());

    load_reminders(state_);
    ASSERT_EQ(state_.reminders.size(), 1u);
    // The imported dates of 1998 are long past, so both are moved to the fixture's today, and the
    // file written at once already holds the new dates.
    EXPECT_EQ(state_.reminders[0].start_date, state_.today);
    EXPECT_EQ(state_.reminders[0].end_date, state_.today);
    EXPECT_FALSE(state_.save_error);
    const auto stored = platform::read_file(file_);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(parse_event_file(*stored)[0].start_date, state_.today);
}

TEST_F(ReminderStorage, SaveErrorIsSetOnFailureAndKeptOnSuccess) {
    state_.reminders.push_back(default_reminder());
    // A file cannot take the place of a folder that has something in it, so the write fails.
    fs::create_directories(file_ / "inside"); // a folder under the file's name
    save_reminders(state_);
    EXPECT_EQ(state_.save_error, std::optional<std::string>(REMINDER_SAVE_ERROR_TEXT));

    // A message from some other failure, which a successful save must leave for the user to see.
    state_.save_error = "Couldn't write the text file.";
    state_.settings.reminder_file = platform::path_text(folder_.path() / "other.evt");
    save_reminders(state_);
    EXPECT_EQ(state_.save_error, std::optional<std::string>("Couldn't write the text file."));
    EXPECT_TRUE(fs::exists(folder_.path() / "other.evt"));
}

TEST_F(ReminderStorage, AnUnreadableFileKeepsItsPlaceAndTellsTheUser) {
    fs::create_directories(file_);
    load_reminders(state_);
    EXPECT_EQ(state_.reminders.size(), 5u) << "the samples, in memory";
    EXPECT_EQ(state_.save_error, std::optional<std::string>(REMINDER_READ_ERROR_TEXT));
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(ReminderStorage, LaterSavesNeverReplaceAFileThatDidNotRead) {
    // Stands for a file locked by another program at start and free later.
    fs::create_directories(file_);
    load_reminders(state_);
    // The path is free now, so a write would succeed. Only the memory of the failed read holds it
    // back.
    fs::remove(file_);
    state_.save_error.reset();

    save_reminders(state_);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(state_.save_error, std::optional<std::string>(REMINDER_READ_ERROR_TEXT));

    // A new file name in Preferences is written, and a reload clears the guard.
    state_.settings.reminder_file = platform::path_text(folder_.path() / "new.evt");
    save_reminders(state_);
    EXPECT_TRUE(fs::exists(folder_.path() / "new.evt"));
    state_.settings.reminder_file = platform::path_text(file_);
    load_reminders(state_);
    EXPECT_TRUE(fs::exists(file_)) << "missing now: the samples are saved at once";
}

TEST_F(ReminderStorage, ScreenshotModeNeitherReadsNorWrites) {
    // Setting this path is what turns the mode on. The five samples are all enabled, and the
    // skipped save is not reported as an error.
    state_.screenshot.path = folder_.path() / "shot.png";
    load_reminders(state_);
    ASSERT_EQ(state_.reminders.size(), 5u);
    for (const Reminder& r : state_.reminders) EXPECT_FALSE(r.disabled);
    save_reminders(state_);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(state_.save_error);
}

} // namespace
} // namespace pingwick
