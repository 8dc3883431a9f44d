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
    const std::string command = "  i=0; while [ ! -e " + go_file + " ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; " +
                                "[ -e " + go_file + " ] && printf started > '" + path_text(marker) + "'  ";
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

TEST(StartCommandPosix, ACommandThatFailsAfterTheStartIsNotSeen) {
    EXPECT_TRUE(start_command("exit 9", false).ok());
}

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
