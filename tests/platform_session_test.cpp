// The instance lock and the process check, on whichever system the tests run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/session.h"
#include "support/folder_contents.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;
using State = InstanceLock::State;
using test::names_in;
using test::TempFolder;

// Larger than any process id Linux hands out (at most 2^22) and a multiple of
// four, as Windows ids are: no process has it.
constexpr std::uint64_t DEAD_PROCESS = 2'147'483'644;

TEST(InstanceLock, IsHeldByOneOwnerAtATimeAndFreeAgainOnceItGoes) {
    TempFolder dir("session");
    const fs::path file = dir.path() / "pingwick.lock";
    {
        const InstanceLock first = InstanceLock::take(file, true);
        ASSERT_EQ(first.state(), State::Taken);
        // Another open of the file, as a second instance makes it.
        EXPECT_EQ(InstanceLock::take(file, false).state(), State::HeldByAnother);
        EXPECT_EQ(InstanceLock::take(file, true).state(), State::HeldByAnother);
        InstanceLock moved = InstanceLock::take(dir.path() / "other.lock", true);
        moved = InstanceLock::take(dir.path() / "third.lock", true); // the first of these is released
        EXPECT_EQ(InstanceLock::take(dir.path() / "other.lock", false).state(), State::Taken);
    }
    EXPECT_EQ(InstanceLock::take(file, false).state(), State::Taken);
}

TEST(InstanceLock, WithoutCreateAMissingFileIsUnavailableAndNothingIsMade) {
    TempFolder dir("session");
    EXPECT_EQ(InstanceLock::take(dir.path() / "pingwick.lock", false).state(), State::Unavailable);
    EXPECT_EQ(InstanceLock::take(dir.path() / "missing" / "pingwick.lock", true).state(), State::Unavailable);
    EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(ProcessCheck, KnowsThisProcessAndNoProcessUnderAnUnusedId) {
    EXPECT_TRUE(process_is_running(current_process_id()));
    EXPECT_FALSE(process_is_running(DEAD_PROCESS));
    EXPECT_FALSE(process_is_running(0));
    EXPECT_FALSE(process_is_running(0xFFFF'FFFF'FFFF'FFFFull));
}

TEST(StaleTemporaryFiles, OnlyThoseOfDeadProcessesBesideTheTargetGo) {
    TempFolder dir("session");
    const fs::path target = dir.path() / "myevents.evt";
    const std::string dead = std::to_string(DEAD_PROCESS);
    const std::string alive = std::to_string(current_process_id());
    const std::vector<std::string> kept = {
        "myevents.evt",
        ".myevents.evt." + alive + ".1766000000000000000.0.tmp", // a save under way
        ".settings.json." + dead + ".1766000000000000000.0.tmp", // beside another file
        ".myevents.evt." + dead + ".1766000000000000000.0.old",  // the only copy after a cut-short replace
        ".myevents.evt." + dead + ".x.0.tmp",                    // not our pattern
        ".myevents.evt." + dead + ".17.0.1.tmp",
        "myevents.evt." + dead + ".1.0.tmp",
        "notes.txt",
    };
    for (const std::string& name : kept) ASSERT_TRUE(write_file_atomic(dir.path() / name, std::string_view("x")));
    const std::string stale_file = ".myevents.evt." + dead + ".1766000000000000000.3.tmp";
    ASSERT_TRUE(write_file_atomic(dir.path() / stale_file, std::string_view("half a save")));
    // A folder of that name is no temporary file of ours.
    const std::string stale_folder = ".myevents.evt." + dead + ".1766000000000000000.4.tmp";
    fs::create_directories(dir.path() / stale_folder);

    remove_stale_temporary_files(target);
    std::vector<std::string> expected = kept;
    expected.push_back(stale_folder);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
    remove_stale_temporary_files(dir.path() / "missing" / "myevents.evt"); // no folder: nothing happens
}

} // namespace
} // namespace pingwick::platform
