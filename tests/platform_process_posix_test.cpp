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
    const fs::path marker = dir.path() / "marker file.txt";
    const std::string command = "  sleep 0.2; printf started > '" + path_text(marker) + "'  ";
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(start_command(command, true).ok());
    // It returned before the command's own sleep was over.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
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

TEST(RunEntryPosix, ThereIsNoRegistryToChange) {
    EXPECT_FALSE(registry_tool_path().has_value());
    EXPECT_FALSE(update_run_entry(true).ok());
}

} // namespace
} // namespace pingwick::platform
