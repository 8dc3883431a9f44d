/*
 * Checks the state that build_app_state returns and the files it leaves behind, for a normal start
 * and for screenshot mode. Each test prepares a temporary application-data folder, calls build()
 * once or more, then inspects the returned AppState and the disk. The folder is reached through
 * the APPDATA variable and the time through a test clock, so both must be set before the first
 * build. A build without a path is a normal start; one with a path is a screenshot run, which the
 * tests expect to leave the audio unopened.
 */
#include "app/app_build.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

// A file that can't be read yields a marker text, so a comparison fails with a readable message
// instead of touching a missing result.
std::string read_text(const fs::path& path) {
    const auto bytes = platform::read_file(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(unreadable)");
}

class BuildStateTest : public ::testing::Test {
protected:
    // The guard is constructed before the body changes APPDATA. The clock's address can be handed
    // out here because the members are all constructed by the time the body runs.
    BuildStateTest() : appdata_guard_("APPDATA") {
        platform::set_env("APPDATA", platform::path_text(appdata()));
        platform::set_test_clock(&clock_);
    }
    // The platform holds a pointer to a member, so it is withdrawn here, before clock_ is
    // destroyed.
    ~BuildStateTest() override { platform::set_test_clock(nullptr); }

    fs::path appdata() const { return folder_.path() / "appdata"; }
    fs::path data_dir() const { return appdata() / "Pingwick"; }

    // The callback takes the place of opening a real audio device: it counts the call and hands
    // back a default player, so a test can tell whether audio was asked for at all.
    std::unique_ptr<AppState> build(std::optional<std::string> path, std::optional<std::string> page) {
        return build_app_state(std::move(path), std::move(page), [this] {
            ++audio_opened_;
            return AudioPlayer{};
        });
    }

    // Every file under the application-data folder.
    std::vector<fs::path> files() const {
        // Paths come back relative to the application-data folder. A folder that was never created
        // counts as empty; without the check the iterator would throw.
        std::vector<fs::path> out;
        if (!fs::exists(appdata())) return out;
        for (const auto& e : fs::recursive_directory_iterator(appdata()))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), appdata()));
        return out;
    }

    test::TempFolder folder_{"build"};
    test::EnvGuard appdata_guard_;
    platform::TestClock clock_{
        {std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::March, std::chrono::day{4}}, 10, 0, 0}, 0};
    int audio_opened_ = 0;
};

TEST_F(BuildStateTest, FirstNormalStartWritesTheSamplesAndOpensAudio) {
    const auto state = build(std::nullopt, std::nullopt);
    EXPECT_EQ(audio_opened_, 1);
    EXPECT_EQ(state->reminders.size(), 5u);
    EXPECT_TRUE(fs::exists(data_dir() / "myevents.evt"));
    ASSERT_EQ(state->libraries.size(), 1u);
    EXPECT_EQ(state->library_status, "The cartoon libraries aren't installed yet; using the built-in pop-ups.");
    EXPECT_EQ(state->today, clock_.local.date);
    EXPECT_EQ(state->settings.version, 2u);
    EXPECT_FALSE(state->screenshot.path.has_value());
    EXPECT_EQ(state->last_tick_minute, NO_TICK_YET);
    EXPECT_EQ(state->next_alert_id, 1u);
    EXPECT_FALSE(state->initialised || state->closing || state->dialogs.list_open);
}

TEST_F(BuildStateTest, SettingsOfAnOlderVersionKeepTheirValuesAndBecomeVersionTwo) {
    // The saved day is the one before the test clock's 4 March, so a build that put today's date
    // in last_started would be noticed.
    Settings old = default_settings();
    old.version = 1;
    old.anim_speed = 150;
    old.last_started = "2026-03-03";
    save_settings(old, data_dir() / "settings.json");
    const auto state = build(std::nullopt, std::nullopt);
    EXPECT_EQ(state->settings.version, 2u);
    EXPECT_EQ(state->settings.anim_speed, 150u);
    EXPECT_EQ(state->settings.last_started, "2026-03-03");
}

TEST_F(BuildStateTest, AStartRemovesTheTemporaryFilesOfDeadSavesBesideItsFiles) {
    // A process id no system hands out: the save that left these died.
    const std::string dead = ".2147483644.1766000000000000000.0.tmp";
    // The reminder file lies outside the data folder, so the cleaning has to reach two folders:
    // that of the settings and that of the reminders.
    Settings settings = default_settings();
    const fs::path elsewhere = folder_.path() / "kept" / "events.evt";
    settings.reminder_file = platform::path_text(elsewhere);
    save_settings(settings, data_dir() / "settings.json");
    fs::create_directories(elsewhere.parent_path());
    // The leftovers are named with a dot, the file's name and the suffix, such as ".events.evt"
    // followed by the dead id. The plain notes.txt shows that other files in the folder survive.
    for (const fs::path& path :
         {data_dir() / (".settings.json" + dead), elsewhere.parent_path() / (".events.evt" + dead),
          elsewhere.parent_path() / "notes.txt"}) {
        ASSERT_TRUE(platform::write_file_atomic(path, std::string_view("left behind")));
    }
    // The screenshot run has to come first: the normal start below removes the very files it must
    // leave alone.
    const auto shot = build(std::string(platform::path_text(folder_.path() / "shot.png")), std::nullopt);
    EXPECT_TRUE(fs::exists(data_dir() / (".settings.json" + dead))) << "screenshot mode touches nothing";

    const auto state = build(std::nullopt, std::nullopt);
    EXPECT_FALSE(fs::exists(data_dir() / (".settings.json" + dead)));
    EXPECT_FALSE(fs::exists(elsewhere.parent_path() / (".events.evt" + dead)));
    EXPECT_TRUE(fs::exists(elsewhere.parent_path() / "notes.txt"));
}

TEST_F(BuildStateTest, ADamagedSettingsFileIsKeptBesideItAndANoticeSaysWhere) {
    fs::create_directories(data_dir());
    const fs::path settings = data_dir() / "settings.json";
    const std::string mine = platform::path_text(folder_.path() / "mine.evt");
    // One trailing comma: the whole file does not read.
    const std::string damaged = "{\n  \"reminder_file\": \"" + mine + "\",}";
    ASSERT_TRUE(platform::write_file_atomic(settings, damaged).ok());
    // A copy kept at an earlier start is never replaced.
    ASSERT_TRUE(platform::write_file_atomic(data_dir() / "settings.damaged.json", "earlier").ok());

    const auto state = build(std::nullopt, std::nullopt);
    // The damaged text names mine.evt, so finding the default here shows that nothing was taken
    // from the part before the error.
    EXPECT_EQ(state->settings.reminder_file, default_settings().reminder_file);
    // The plain name is already taken by the earlier copy, so the new one gets the suffix -2.
    const fs::path kept = data_dir() / "settings.damaged-2.json";
    EXPECT_EQ(read_text(kept), damaged);
    EXPECT_EQ(read_text(data_dir() / "settings.damaged.json"), "earlier");
    ASSERT_EQ(state->message_boxes.size(), 1u);
    const MessageBoxRequest& notice = state->message_boxes.front();
    EXPECT_EQ(notice.title, SETTINGS_RESET_TITLE);
    EXPECT_EQ(notice.kind, notice_kind());
    EXPECT_EQ(notice.text, "The settings could not be read from\n" + platform::path_text(settings) +
                               "\nand were reset to their defaults.\n\nThe old file is now\n" +
                               platform::path_text(kept));

    // The first save of the defaults then loses nothing.
    save_settings(state->settings, settings);
    EXPECT_EQ(read_text(kept), damaged);
}

TEST_F(BuildStateTest, ReadableOrMissingSettingsAreNotKeptAndNotNoticed) {
    const auto first = build(std::nullopt, std::nullopt);
    EXPECT_TRUE(first->message_boxes.empty());
    // The first build covers the missing file; this save gives the second one a readable file.
    save_settings(first->settings, data_dir() / "settings.json");
    const auto second = build(std::nullopt, std::nullopt);
    EXPECT_TRUE(second->message_boxes.empty());
    EXPECT_FALSE(fs::exists(data_dir() / "settings.damaged.json"));
}

TEST_F(BuildStateTest, ScreenshotWithoutAPageTouchesNothing) {
    const auto state = build(platform::path_text(folder_.path() / "shot.png"), std::nullopt);
    EXPECT_EQ(audio_opened_, 0);
    ASSERT_EQ(state->libraries.size(), 1u);
    EXPECT_EQ(state->libraries[0].name, "Built-in");
    EXPECT_FALSE(state->media_folder.has_value());
    EXPECT_EQ(state->library_status, "");
    EXPECT_EQ(state->reminders.size(), 5u);
    for (const Reminder& r : state->reminders) EXPECT_FALSE(r.disabled) << r.name;
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(state->screenshot.path, folder_.path() / "shot.png");
}

TEST_F(BuildStateTest, ScreenshotWithAPageLoadsTheLibrariesButNoAudioOrFiles) {
    // Unlike the run without a page, this one reaches the library step, which is why the status is
    // no longer empty.
    const auto state = build(platform::path_text(folder_.path() / "shot.png"), std::string("browser"));
    EXPECT_EQ(audio_opened_, 0);
    EXPECT_EQ(state->screenshot.page, "browser");
    EXPECT_EQ(state->library_status, "The cartoon libraries aren't installed yet; using the built-in pop-ups.");
    EXPECT_FALSE(fs::exists(data_dir() / "myevents.evt"));
}

TEST_F(BuildStateTest, ANormalStartInstallsFromTheLegacyDisksIntoTheMediaFolder) {
    // An ASSERT needs a function returning void and leaves only this lambda, so after a failed
    // write the test itself still goes on.
    const auto put = [](const fs::path& path, std::string_view text) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(platform::write_file_atomic(path, text).ok()) << platform::path_text(path);
    };
    // Both disks carry the same file name with different contents, so the installed text tells
    // which disk won.
    put(data_dir() / "legacy" / "install-disk" / "molvex1.dll", "from the install disk");
    put(data_dir() / "legacy" / "animations-disk" / "molvex1.dll", "from the animations disk");
    put(data_dir() / "legacy" / "install-disk" / "ding.wav", "ding");

    const auto state = build(std::nullopt, std::nullopt);
    EXPECT_EQ(state->folders.data, data_dir());
    EXPECT_EQ(state->media_folder, data_dir() / "media");
    // The installed name is in capitals although the sources are in small letters, which matters
    // on a case-sensitive file system.
    const auto library = platform::read_file(data_dir() / "media" / "MOLVEX1.DLL");
    ASSERT_TRUE(library.ok());
    EXPECT_EQ(std::string(library->begin(), library->end()), "from the animations disk");
    EXPECT_TRUE(fs::exists(data_dir() / "media" / "sounds" / "ding.wav"));
    // Not a library: the built-in pop-ups stay the only ones.
    EXPECT_EQ(state->library_status, "The cartoon libraries aren't installed yet; using the built-in pop-ups.");
}

} // namespace
} // namespace pingwick
