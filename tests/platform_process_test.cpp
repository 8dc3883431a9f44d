// The argument texts of child processes: command actions through the
// command interpreter, quoted argument lists and the reg command of start
// with Windows. Starting real children is tested per system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

TEST(StartArguments, PutOurSwitchesFirstAndTheCommandVerbatimAfterThem) {
    struct Case {
        std::string command;
        bool minimized;
        std::string expected;
    };
    const Case cases[] = {
        {"notepad.exe", false, "/C start \"\" notepad.exe"},
        {"notepad.exe", true, "/C start \"\" /min notepad.exe"},
        // Quotes, variables and operators are the interpreter's business.
        {"\"C:\\Program Files\\App\\app.exe\" -x \"%USERPROFILE%\\a b.txt\"", false,
         "/C start \"\" \"C:\\Program Files\\App\\app.exe\" -x \"%USERPROFILE%\\a b.txt\""},
        {"a & b | c > d", true, "/C start \"\" /min a & b | c > d"},
        {"C:\\Users\\J\xc3\xb6rg\\notes.txt", false, "/C start \"\" C:\\Users\\J\xc3\xb6rg\\notes.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(start_arguments(c.command, c.minimized), c.expected) << c.command;
}

TEST(StartCommand, ThatIsEmptyAfterTrimmingIsRefusedWithTheProgramsText) {
    // U+3000 (ideographic space) and U+00A0 count as white space too.
    for (const std::string& blank :
         {std::string(""), std::string("   "), std::string("\t\r\n "), std::string("\xe3\x80\x80\xc2\xa0")}) {
        for (const bool minimized : {false, true}) {
            const Status started = start_command(blank, minimized);
            ASSERT_FALSE(started.ok());
            EXPECT_EQ(started.error(), "The command is empty.");
        }
    }
}

TEST(StartCommand, WithAnEmbeddedNulIsRefusedRatherThanCutShort) {
    EXPECT_FALSE(start_command(std::string("echo safe\0rm -rf x", 18), false).ok());
}

TEST(CmdQuoted, QuotesAPathWhenTheInterpreterWouldSplitOrExpandIt) {
    struct Case {
        std::string path, command;
    };
    const Case cases[] = {
        {"C:\\Tools\\tool.exe", "C:\\Tools\\tool.exe"},
        {"C:\\Program Files\\tool.exe", "\"C:\\Program Files\\tool.exe\""},
        {"C:\\R&D\\tool.exe", "\"C:\\R&D\\tool.exe\""},
        {"C:\\100%\\tool.exe", "\"C:\\100%\\tool.exe\""},
        {"C:\\a|b\\c^d.exe", "\"C:\\a|b\\c^d.exe\""},
        {"C:\\x(86)\\y!.exe", "\"C:\\x(86)\\y!.exe\""},
        {"C:\\in<out>.exe", "\"C:\\in<out>.exe\""},
        {"\"C:\\Program Files\\tool.exe\"", "\"C:\\Program Files\\tool.exe\""},
    };
    for (const Case& c : cases) EXPECT_EQ(cmd_quoted(c.path), c.command) << c.path;
}

TEST(LaunchFailure, IsWhatTheShellSaidWhenItCouldNotStartTheCommand) {
    struct Case {
        std::optional<int> exit_status;
        std::string error_output;
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {std::nullopt, "", std::nullopt}, // still running
        {std::nullopt, "/bin/sh: 1: x: not found\n", std::nullopt},
        {0, "", std::nullopt},
        {9, "it ran and failed\n", std::nullopt},
        {1, "", std::nullopt},
        {127, "/bin/sh: 1: /nonexistent/program: not found\n", "/bin/sh: 1: /nonexistent/program: not found"},
        {127, "", "The program was not found."},
        {126, "/bin/sh: 1: /tmp/a.txt: Permission denied\n", "/bin/sh: 1: /tmp/a.txt: Permission denied"},
        {126, "", "The program could not be run."},
        {2, "/bin/sh: 1: Syntax error: Unterminated quoted string\n",
         "/bin/sh: 1: Syntax error: Unterminated quoted string"},
        {2, "", std::nullopt}, // a quiet 2 is the command's own answer
    };
    for (const Case& c : cases) {
        CommandLaunch launch;
        launch.exit_status = c.exit_status;
        launch.error_output = c.error_output;
        EXPECT_EQ(launch_failure(launch), c.failure) << c.error_output;
    }
    CommandLaunch refused;
    refused.start_error = "No such file or directory";
    EXPECT_EQ(launch_failure(refused), "No such file or directory");
}

TEST(QuoteWindowsArguments, FollowsTheRuntimesParsingRules) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"add", "/v", "Pingwick"}, "add /v Pingwick"},
        {{""}, "\"\""},
        {{"a b", "c\td"}, "\"a b\" \"c\td\""},
        {{"\"C:\\Program Files\\Pingwick\\pingwick.exe\""}, "\"\\\"C:\\Program Files\\Pingwick\\pingwick.exe\\\"\""},
        // Backslashes are literal unless a quote follows them.
        {{"C:\\dir\\"}, "C:\\dir\\"},
        {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},
        {{"\\\\server\\share"}, "\\\\server\\share"},
    };
    for (const Case& c : cases) EXPECT_EQ(quote_windows_arguments(c.args), c.expected) << c.expected;
}

TEST(RunEntryArguments, AddAndDeleteThePingwickValueOfTheRunKey) {
    const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    EXPECT_EQ(run_entry_arguments(true, "C:\\Program Files\\Pingwick\\pingwick.exe"),
              (std::vector<std::string>{"add", key, "/v", "Pingwick", "/t", "REG_SZ", "/d",
                                        "\"C:\\Program Files\\Pingwick\\pingwick.exe\"", "/f"}));
    // An executable path that cannot be had is an empty path between quotes.
    EXPECT_EQ(run_entry_arguments(true, ""),
              (std::vector<std::string>{"add", key, "/v", "Pingwick", "/t", "REG_SZ", "/d", "\"\"", "/f"}));
    EXPECT_EQ(run_entry_arguments(false, "C:\\ignored.exe"),
              (std::vector<std::string>{"delete", key, "/v", "Pingwick", "/f"}));
}

TEST(RunAndWait, OfAProgramThatDoesNotExistFails) {
    test::TempFolder dir("process");
    EXPECT_FALSE(run_and_wait(dir.path() / "no-such-program", {}).ok());
}

} // namespace
} // namespace pingwick::platform
