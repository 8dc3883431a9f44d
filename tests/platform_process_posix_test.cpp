// Child processes on Linux: the nearest thing to cmd's start is /bin/sh -c,
// detached and not waited for; there is no registry.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;

// The child runs on its own; give it a generous bound to show its effect.
bool wait_for_file(const fs::path& path, const std::string& content) {
    for (int i = 0; i < 1000; ++i) {
        auto bytes = read_file(path);
        if (bytes.ok() && std::string(bytes->begin(), bytes->end()) == content) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(StartCommandPosix, RunsTheTrimmedCommandThroughTheShellWithoutWaiting) {
    test::TempFolder dir("process");
    const fs::path go = dir.path() / "go";
    const fs::path marker = dir.path() / "marker file.txt";
    // The command waits (for at most 20 s) until the test lets it go, which
    // the test can do only after start_command has returned.
    const std::string go_file = "'" + path_text(go) + "'";
    const std::string command = "  i=0; while [ ! -e " + go_file +
                                " ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; " + "[ -e " + go_file +
                                " ] && printf started > '" + path_text(marker) + "'  ";
    ASSERT_TRUE(start_command(command, true).ok());
    ASSERT_TRUE(write_file_atomic(go, "").ok());
    EXPECT_TRUE(wait_for_file(marker, "started"));
}

TEST(StartCommandPosix, ACommandThatBeginsWithADashIsTheCommandNotShellOptions) {
    // The shell would otherwise read the text as its own switches ("-i", "-s"
    // and the like) and never run it.
    test::TempFolder dir("process");
    const fs::path marker = dir.path() / "dash.txt";
    const std::string command = "-v 2>/dev/null; printf started > '" + path_text(marker) + "'";
    ASSERT_TRUE(start_command(command, false).ok());
    EXPECT_TRUE(wait_for_file(marker, "started"));
}

TEST(StartCommandPosix, ACommandThatFailsAfterTheStartIsNotSeen) { EXPECT_TRUE(start_command("exit 9", false).ok()); }

TEST(RunAndWaitPosix, GivesTheExitCodeAndPassesArgumentsUntouched) {
    const std::vector<std::string> exit3 = {"-c", "exit 3"};
    EXPECT_EQ(run_and_wait("/bin/sh", exit3).value(), 3);
    const std::vector<std::string> check = {"-c", "[ \"$1\" = 'a \"b\" c' ] && [ \"$2\" = '' ]", "sh", "a \"b\" c", ""};
    EXPECT_EQ(run_and_wait("/bin/sh", check).value(), 0);
}

TEST(RunAndWaitPosix, AProgramPastTheLimitIsEndedAndTheWaitFails) {
    const std::vector<std::string> hang = {"-c", "sleep 30"};
    const auto start = std::chrono::steady_clock::now();
    const Result<int> r = run_and_wait("/bin/sh", hang, std::chrono::seconds(1));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "it did not end within 1 second");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const std::vector<std::string> quick = {"-c", "exit 4"};
    EXPECT_EQ(run_and_wait("/bin/sh", quick, std::chrono::seconds(10)).value(), 4);
}

TEST(RunEntryPosix, ThereIsNoRegistryToChange) {
    EXPECT_FALSE(registry_tool_path().has_value());
    EXPECT_FALSE(update_run_entry(true).ok());
}

} // namespace
} // namespace pingwick::platform

namespace pingwick::platform {
namespace {

TEST(PosixCommandArguments, OpenFilesFoldersAndUrlsWithTheOpenerAndRunTheRestInTheShell) {
    const std::optional<std::filesystem::path> opener = std::filesystem::path("/usr/bin/xdg-open");
    struct Case {
        std::string command;
        bool names_existing_path;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"/home/ann/notes.txt", true, {"/usr/bin/xdg-open", "/home/ann/notes.txt"}},
        {"/home/ann/My Documents", true, {"/usr/bin/xdg-open", "/home/ann/My Documents"}},
        {"https://example.org/a?b=1&c=2", false, {"/usr/bin/xdg-open", "https://example.org/a?b=1&c=2"}},
        {"mailto:ann@example.org", false, {"/usr/bin/xdg-open", "mailto:ann@example.org"}},
        // A file whose name starts with a dash is still the file, not an option.
        {"-notes.txt", true, {"/usr/bin/xdg-open", "./-notes.txt"}},
        // Anything else is a command line for the shell, quotes and all.
        {"firefox https://example.org", false, {"/bin/sh", "-c", "--", "firefox https://example.org"}},
        {"echo \"a b\" > /tmp/x", false, {"/bin/sh", "-c", "--", "echo \"a b\" > /tmp/x"}},
        {"/no/such/file.txt", false, {"/bin/sh", "-c", "--", "/no/such/file.txt"}},
        {"x://", false, {"/bin/sh", "-c", "--", "x://"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(posix_command_arguments(c.command, c.names_existing_path, opener), c.expected) << c.command;
    }
    // Without an opener everything goes to the shell.
    EXPECT_EQ(posix_command_arguments("/home/ann/notes.txt", true, std::nullopt),
              (std::vector<std::string>{"/bin/sh", "-c", "--", "/home/ann/notes.txt"}));
}

TEST(LooksLikeUrl, NeedsASchemeAndNoWhiteSpace) {
    for (const char* url : {"http://a", "https://example.org/x", "ftp://h/f", "svn+ssh://h/r", "mailto:a@b"}) {
        EXPECT_TRUE(looks_like_url(url)) << url;
    }
    for (const char* text : {"", "http://", "a://b", "1http://b", "http://a b", "C:\\x", "notes.txt", "mailto:"}) {
        EXPECT_FALSE(looks_like_url(text)) << text;
    }
}

} // namespace
} // namespace pingwick::platform
