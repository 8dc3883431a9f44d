// The desktop rules of Linux over given values: the autostart entry and its
// Exec quoting, the XDG folders, and finding a program on a PATH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_integration.h"
#include "platform/environment.h"
#include "support/env_guard.h"
#include "platform/files.h"
#include "support/folder_contents.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;

// The expected strings stack two escapes. Inside the quotes a backslash goes before each dollar
// sign, backtick, double quote and backslash, and then the key's string value doubles every
// backslash. So $HOME ends up with two backslashes before it, and a single backslash in a path
// becomes four. A percent sign is doubled because Exec reads it as the start of a field code,
// while a space needs only the quotes.
TEST(AutostartEntry, ExecQuotesThePathByTheDesktopEntryRules) {
    struct Case {
        std::string path, exec;
    };
    const Case cases[] = {
        {"/usr/bin/pingwick", "\"/usr/bin/pingwick\""},
        {"/opt/my apps/pingwick", "\"/opt/my apps/pingwick\""},
        {"/opt/$HOME/`x`/\"q\"", "\"/opt/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/100%/p", "\"/opt/100%%/p\""},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop_exec_argument(c.path), c.exec) << c.path;
    // The whole text is compared, so key order and the final newline count too.
    EXPECT_EQ(autostart_entry_text("/usr/bin/pingwick"),
              "[Desktop Entry]\nType=Application\nName=Pingwick\nComment=Fires your reminders on time\n"
              "Exec=\"/usr/bin/pingwick\"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
}

TEST(AutostartEntry, LivesUnderTheConfigFolderAndIsWrittenAndRemoved) {
    EXPECT_EQ(autostart_entry_path(std::string("/cfg"), std::string("/home/u")),
              fs::path("/cfg/autostart/pingwick.desktop"));
    // A relative XDG_CONFIG_HOME is ignored as if it were unset, and the home folder's .config is
    // used.
    EXPECT_EQ(autostart_entry_path(std::string("relative"), std::string("/home/u")),
              fs::path("/home/u/.config/autostart/pingwick.desktop"));
    EXPECT_EQ(autostart_entry_path(std::nullopt, std::string("/home/u")),
              fs::path("/home/u/.config/autostart/pingwick.desktop"));
    EXPECT_FALSE(autostart_entry_path(std::nullopt, std::nullopt));

    test::TempFolder dir("autostart");
    // The test does not create the autostart folder, so the first update has to.
    const fs::path file = dir.path() / "autostart" / "pingwick.desktop";
    ASSERT_TRUE(update_autostart_entry(file, true, "/bin/pingwick").ok());
    EXPECT_EQ(test::read_text(file), autostart_entry_text("/bin/pingwick"));
    // Removal goes by the file alone, so the program path may be empty.
    ASSERT_TRUE(update_autostart_entry(file, false, "").ok());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(update_autostart_entry(file, false, "").ok()); // already gone
}

TEST(ApplicationFolders, DataHomeThenEachDataDir) {
    using Paths = std::vector<fs::path>;
    EXPECT_EQ(xdg_application_folders(std::string("/dh"), std::string("/h"), std::string("/a:/b/")),
              (Paths{"/dh/applications", "/a/applications", "/b/applications"}));
    // With both variables unset the defaults apply, the folder under home coming first.
    EXPECT_EQ(xdg_application_folders(std::nullopt, std::string("/h"), std::nullopt),
              (Paths{"/h/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}));
    // An empty data home counts as unset, and without a home folder it adds nothing. The list
    // splits into two empty entries, "rel" and "/x"; only the absolute one stays.
    EXPECT_EQ(xdg_application_folders(std::string(""), std::nullopt, std::string("::rel:/x")),
              (Paths{"/x/applications"}));
}

TEST(ProgramOnPath, TheFirstNameFoundAsAnExecutableFile) {
    test::TempFolder dir("path");
    const fs::path a = dir.path() / "a";
    const fs::path b = dir.path() / "b";
    fs::create_directories(a);
    fs::create_directories(b / "rec2");                  // a folder is no program
    ASSERT_TRUE(write_file_atomic(a / "rec1", "").ok()); // not executable
    ASSERT_TRUE(write_file_atomic(b / "rec1", "").ok());
    fs::permissions(b / "rec1", fs::perms::owner_all);
    ASSERT_TRUE(write_file_atomic(a / "rec3", "").ok());
    fs::permissions(a / "rec3", fs::perms::owner_all);

    // The leading colon makes an empty first entry, which the search must get past.
    const std::string path_value = ":" + path_text(a) + ":" + path_text(b);
    constexpr std::string_view first[] = {"rec2", "rec1", "rec3"};
    // The order of names outranks the order of folders. rec2 is only a folder and a/rec1 lacks the
    // execute bit, so b/rec1 wins, although rec3 lies in the earlier folder a.
    EXPECT_EQ(find_program_on_path(first, path_value), b / "rec1");
    constexpr std::string_view none[] = {"rec2", "nothing"};
    EXPECT_FALSE(find_program_on_path(none, path_value));
}

TEST(SoundRecorder, TheFirstRecorderOnThePathInSingleQuotesOrNothing) {
    test::EnvGuard path("PATH");
    test::TempFolder dir("recorder");
    // PATH holds only this folder, so a recorder installed on the machine cannot change the
    // result.
    ASSERT_TRUE(set_env("PATH", path_text(dir.path())));
    EXPECT_TRUE(sound_recorder_commands().empty());
    for (const char* name : {"audio-recorder", "gnome-sound-recorder"}) {
        ASSERT_TRUE(write_file_atomic(dir.path() / name, "").ok());
        fs::permissions(dir.path() / name, fs::perms::owner_all);
    }
    // Both programs now exist, yet one command comes back: gnome-sound-recorder is preferred even
    // though it was written second.
    EXPECT_EQ(sound_recorder_commands(),
              std::vector<std::string>{"'" + path_text(dir.path() / "gnome-sound-recorder") + "'"});
}

} // namespace
} // namespace pingwick::platform
