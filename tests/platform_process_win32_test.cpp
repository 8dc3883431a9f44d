// Windows child processes: command actions through cmd's start, programs run
// to their end, argument quoting as the runtime parses it, and the reg
// command of start with Windows (run only under Wine, in its own registry).
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;

// The child runs on its own; give it a generous bound to show its effect.
bool wait_for_text_start(const fs::path& path, const std::string& start) {
    // 1500 tries with 20 ms between them give the child at least 30 seconds.
    for (int i = 0; i < 1500; ++i) {
        auto bytes = read_file(path);
        // Only the start is compared, because echo adds a line end after the text. A file that is
        // missing or still empty is simply tried again.
        if (bytes.ok() && std::string(bytes->begin(), bytes->end()).starts_with(start)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool running_under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and the one of Windows does not. GetModuleHandleW adds no
    // reference, so there is nothing to release.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(CommandInterpreterWin32, IsCmdInTheSystemFolderByItsFullPath) {
    const fs::path cmd = command_interpreter_path();
    EXPECT_TRUE(cmd.is_absolute());
    EXPECT_EQ(path_text(cmd.filename()), "cmd.exe");
    EXPECT_TRUE(fs::is_regular_file(cmd)) << path_text(cmd);
    const auto reg = registry_tool_path();
    ASSERT_TRUE(reg.has_value());
    // Both tools must come from the same folder, so neither depends on a search through PATH.
    EXPECT_EQ(reg->parent_path(), cmd.parent_path());
    EXPECT_EQ(path_text(reg->filename()), "reg.exe");
}

TEST(StartCommandWin32, StartsAQuotedBatchFileInAFolderWithSpacesAndNonAsciiLetters) {
    test::TempFolder dir("win32");
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized);
        // Each round has a marker of its own; with a shared one the second round would find the
        // text of the first and pass without a start.
        const fs::path marker = dir.path() / (minimized ? "min.txt" : "normal.txt");
        const fs::path folder = dir.path() / to_path("my scripts \xc3\xa4");
        fs::create_directories(folder);
        const fs::path script = folder / (minimized ? "min.bat" : "normal.bat");
        ASSERT_TRUE(write_file_atomic(script, "@echo started> \"" + path_text(marker) + "\"\r\n").ok());
        // Leading and trailing white space are trimmed; the quotes are the user's.
        const Status started = start_command("  \"" + path_text(script) + "\"  ", minimized);
        ASSERT_TRUE(started.ok()) << started.error();
        // A successful start says nothing of the script itself; only the marker shows that it ran.
        EXPECT_TRUE(wait_for_text_start(marker, "started"));
    }
}

TEST(RunAndWaitWin32, GivesTheExitCodeAndHandsOnTheEnvironment) {
    test::EnvGuard guard("PINGWICK_CHILD_CODE");
    ASSERT_TRUE(set_env("PINGWICK_CHILD_CODE", "12"));
    const std::vector<std::string> exit7 = {"/c", "exit 7"};
    EXPECT_EQ(run_and_wait(command_interpreter_path(), exit7).value(), 7);
    // The child expands the variable, so 12 can come back only if it received the value set above.
    const std::vector<std::string> from_env = {"/c", "exit %PINGWICK_CHILD_CODE%"};
    EXPECT_EQ(run_and_wait(command_interpreter_path(), from_env).value(), 12);
}

TEST(QuoteWindowsArgumentsWin32, TheSystemsParserGivesBackEveryArgument) {
    // These are the hard cases of quoting. The argument with a space and a final backslash needs
    // quotes, so that backslash must be doubled or it would escape the closing quote; the one
    // without a space can stay as it is.
    const std::vector<std::string> args = {
        "add",
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run",
        "\"C:\\Program Files\\Pingwick\\pingwick.exe\"",
        "",
        "trailing\\",
        "spaced trailing\\",
        "a\\\\\"b",
        "tab\there",
        "\"",
        "\\\\server\\share",
        "J\xc3\xb6rg \xe6\x97\xa5",
    };
    // The parser treats the first word, the program name, by simpler rules, so a plain name stands
    // there and the loop below starts at 1. to_path serves only to turn UTF-8 into UTF-16.
    const std::wstring line = L"program.exe " + std::wstring(to_path(quote_windows_arguments(args)).native());
    int count = 0;
    LPWSTR* parsed = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(parsed, nullptr);
    std::vector<std::string> back;
    for (int i = 1; i < count; ++i) back.push_back(path_text(fs::path(parsed[i])));
    // The array and its strings are one block from the system, freed once and only after the
    // strings are copied.
    LocalFree(parsed);
    EXPECT_EQ(back, args);
}

// Asks for the size first and then for the text. A value that is missing, or that is not of type
// REG_SZ, gives nullopt.
std::optional<std::wstring> read_run_value() {
    DWORD size = 0;
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"Pingwick", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size is in bytes and counts the closing null: "ab" gives 6 bytes, so 3 characters.
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key, L"Pingwick", RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second call sets size to what it really wrote. The closing nulls are then dropped, so
    // "ab" ends with 2 characters and compares equal to plain text.
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

// The loop counts from 1 to 2 in steps of 0, so it never passes its end and only the limit can
// stop it.
TEST(RunAndWaitWin32, AProgramPastTheLimitIsEndedAndTheWaitFails) {
    // A loop that never ends by itself.
    const std::vector<std::string> spin = {"/C", "for /L %i in (1,0,2) do @rem"};
    const auto start = std::chrono::steady_clock::now();
    const Result<int> r = run_and_wait(command_interpreter_path(), spin, std::chrono::seconds(1));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "it did not end within 1 second");
    // The limit is 1 second; the rest of the 10 leaves a slow machine time to end the child.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RunEntryWin32, RegAddsTheQuotedExecutablePathAndDeletesIt) {
    // Only Wine's private registry may be changed by a test, never a real user's.
    if (!running_under_wine()) GTEST_SKIP() << "changes the Run key only under Wine";
    // Kept because the steps below overwrite the value and then delete it.
    const std::optional<std::wstring> before = read_run_value();

    const Result<int> added = update_run_entry(true);
    ASSERT_TRUE(added.ok()) << added.error();
    // ok() tells that reg ran to its end; the 0 is reg's own exit code for success.
    EXPECT_EQ(*added, 0);
    const auto exe = executable_path();
    ASSERT_TRUE(exe.has_value());
    // The quotes are part of the stored value, so that a path with spaces still reads as one
    // program name.
    EXPECT_EQ(read_run_value(), L"\"" + exe->native() + L"\"");

    const Result<int> deleted = update_run_entry(false);
    ASSERT_TRUE(deleted.ok()) << deleted.error();
    EXPECT_EQ(*deleted, 0);
    EXPECT_EQ(read_run_value(), std::nullopt);

    // Written back through the registry directly, since update_run_entry(true) would store the
    // path of this test program instead of the earlier text.
    if (before) {
        HKEY run = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_SET_VALUE,
                          &run) == ERROR_SUCCESS) {
            // REG_SZ data is measured in bytes with its closing null, hence the + 1: "ab" is
            // stored as 6 bytes.
            RegSetValueExW(run, L"Pingwick", 0, REG_SZ, reinterpret_cast<const BYTE*>(before->c_str()),
                           static_cast<DWORD>((before->size() + 1) * sizeof(wchar_t)));
            RegCloseKey(run);
        }
    }
}

} // namespace
} // namespace pingwick::platform
