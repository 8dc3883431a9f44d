// Command actions started for real through /bin/sh and watched for a failed
// start, as the frame loop does it.
#include "app/alerts/command_launches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "alerts/execution.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

// Watches until no start is left to judge, at the moment `now` on the clock
// (the shell's own time runs meanwhile, on a generous bound).
void watch_until_judged(AppState& state, std::int64_t now, std::size_t left = 0) {
    for (int i = 0; i < 1000 && state.launches.size() > left; ++i) {
        watch_command_launches(state, now);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(CommandLaunches, ACommandTheShellCannotStartShowsTheExecutionProblemWithTheShellsWords) {
    AppState state;
    const std::string action = "/nonexistent/program --flag";
    start_command_action(state, action, false);
    // Started without waiting for the shell's verdict.
    ASSERT_EQ(state.launches.size(), 1u);
    watch_until_judged(state, state.launches[0].started_nanos);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    const MessageBoxRequest& box = state.message_boxes.front();
    EXPECT_EQ(box.title, EXECUTION_PROBLEM_TITLE);
    EXPECT_EQ(box.kind, notice_kind());
    EXPECT_TRUE(box.text.starts_with("Can't execute this action:\n" + action + "\n\n")) << box.text;
    EXPECT_NE(box.text.find("/nonexistent/program: not found"), std::string::npos) << box.text;
}

TEST(CommandLaunches, ACommandThatRunsAndFailsOrFailsAfterTheFirstSecondsShowsNothing) {
    AppState state;
    start_command_action(state, "exit 9", false);
    start_command_action(state, "sleep 30; /nonexistent/program", false);
    ASSERT_EQ(state.launches.size(), 2u);
    const std::int64_t started = state.launches.back().started_nanos; // the later start
    watch_until_judged(state, started, 1);
    ASSERT_EQ(state.launches.size(), 1u);
    EXPECT_EQ(state.launches[0].action, "sleep 30; /nonexistent/program");
    watch_command_launches(state, started + LAUNCH_WATCH_NANOS);
    EXPECT_TRUE(state.launches.empty());
    EXPECT_TRUE(state.message_boxes.empty());
}

TEST(CommandLaunches, AnActionNamingAFileWithNoOpenerInstalledSaysWhatIsMissing) {
    test::TempFolder folder("launches");
    const test::EnvGuard path_guard("PATH");
    platform::set_env("PATH", platform::path_text(folder.path()));
    const std::filesystem::path document = folder.path() / "$(touch PWN).txt";
    ASSERT_TRUE(platform::write_file_atomic(document, "a document").ok());
    AppState state;
    start_command_action(state, platform::path_text(document), false);
    EXPECT_TRUE(state.launches.empty());
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes.front().title, EXECUTION_PROBLEM_TITLE);
    EXPECT_NE(state.message_boxes.front().text.find("xdg-open"), std::string::npos);
}

} // namespace
} // namespace pingwick
