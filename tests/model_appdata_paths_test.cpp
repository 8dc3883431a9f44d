// The settings file and the reminder file where a user's application-data
// folder has letters outside ASCII, as it does for many user names: what is
// written under such a folder is read back from the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/file_lookup.h"
#include "model/reminder_file.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// A directory iterator gives entries in no fixed order, so the names are sorted before a test
// compares them with an exact list. Subfolders are listed by name but not entered.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(platform::path_text(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> names_of(const std::vector<Reminder>& reminders) {
    std::vector<std::string> names;
    for (const Reminder& r : reminders) names.push_back(r.name);
    return names;
}

// The parameter is a user name in UTF-8. It becomes one folder of the path that APPDATA points to,
// so each path the model derives from APPDATA has to carry it unharmed.
class NonAsciiAppData : public testing::TestWithParam<std::string> {
protected:
    // The folder is made first and APPDATA set last, before a test body asks for any default path.
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        root_ = folder_.path() / platform::to_path(GetParam()) / "AppData" / "Roaming";
        fs::create_directories(root_);
        ASSERT_TRUE(platform::set_env("APPDATA", platform::path_text(root_)));
    }

    // Where the application places the legacy install disk.
    fs::path install_disk() const { return root_ / "Pingwick" / "legacy" / "install-disk"; }

    test::EnvGuard appdata_{"APPDATA"};
    test::TempFolder folder_{"appdata"};
    fs::path root_;
};

TEST_P(NonAsciiAppData, SettingsAreSavedAndLoadedUnderIt) {
    EXPECT_EQ(app_data_dir(), root_ / "Pingwick");
    Settings settings = default_settings();
    EXPECT_EQ(settings.reminder_file, platform::path_text(root_ / "Pingwick" / "myevents.evt"));
    settings.anim_speed = 250;
    // The name goes into a stored value as well as into the folder, so the JSON text itself must
    // also carry the non-ASCII bytes through the round trip.
    settings.log_file = platform::path_text(root_ / "Pingwick" / platform::to_path(GetParam() + ".log"));
    save_settings(settings, settings_path());
    EXPECT_EQ(names_in(root_ / "Pingwick"), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(load_settings(settings_path()), settings);
}

TEST_P(NonAsciiAppData, TheReminderFileNamedInTheSettingsIsWrittenAndReadThere) {
    const Date today = platform::local_today();
    const fs::path file = platform::to_path(default_settings().reminder_file);
    const std::vector<Reminder> samples = sample_reminders();
    EXPECT_EQ(save_reminder_list(file, samples, false), std::nullopt);
    EXPECT_EQ(names_in(root_ / "Pingwick"), std::vector<std::string>{"myevents.evt"});

    // The install disk folder is not created in this test. The names alone would not tell a read
    // file from the built-in samples, as both lists are equal; save_now being false does, since a
    // fallback to the samples sets it.
    const ReminderLoad load = load_reminder_list(file, install_disk(), read_file_maybe_kwaj, today, false);
    EXPECT_FALSE(load.save_now);
    EXPECT_EQ(load.error, std::nullopt);
    EXPECT_EQ(names_of(load.reminders), names_of(samples));
}

TEST_P(NonAsciiAppData, TheLegacyReminderFileIsImportedFromTheInstallDiskUnderIt) {
    const Date today = platform::local_today();
    const fs::path disk = install_disk();
    fs::create_directories(disk);
    const std::vector<Reminder> samples = sample_reminders();
    ASSERT_EQ(save_reminder_list(disk / "myevents.evt", samples, false), std::nullopt);

    // Nothing has been written at this path, so the load turns to the install disk.
    const fs::path file = platform::to_path(default_settings().reminder_file);
    const ReminderLoad load = load_reminder_list(file, disk, read_file_maybe_kwaj, today, false);
    EXPECT_TRUE(load.save_now);
    EXPECT_EQ(names_of(load.reminders), names_of(samples));
}

// The bytes are spelled out so that the names do not depend on the encoding of the source file.
// They cover UTF-8 sequences of two, three and four bytes; the four-byte one becomes a surrogate
// pair in a UTF-16 path.
INSTANTIATE_TEST_SUITE_P(UserNames, NonAsciiAppData,
                         testing::Values("Zo\xc3\xab M\xc3\xbcller",         // Zoë Müller
                                         "\xe7\x94\xb0\xe4\xb8\xad",         // 田中
                                         "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0", // Анна
                                         "Pingu \xf0\x9f\x90\xa7"));         // outside the BMP
} // namespace
} // namespace pingwick
