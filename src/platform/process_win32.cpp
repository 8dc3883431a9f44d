/*
 * Starts programs on Windows with CreateProcessW, widening the texts just before the call. A
 * command action goes to cmd.exe through start_command, which drops its handles at once, so
 * launch_command has no channel to hand out and poll_launch nothing to read. run_and_wait instead
 * keeps the process handle until the child has ended or its time is up. Full paths for cmd.exe and
 * reg.exe come from system_folder.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/utf8.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/wide_text_win32.h"

namespace pingwick::platform {

namespace {

// The system folder from the system itself, not from a variable that anyone
// starting this process could have pointed elsewhere.
std::filesystem::path system_folder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const UINT n = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (n == 0) break;
        // On success the count leaves out the terminating null, so it is below the buffer size. A
        // buffer that is too small gives the size needed instead, and the loop grows it and asks
        // again.
        if (n < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), n));
        buffer.resize(n + 1);
    }
    // Reached only when the system call fails.
    if (auto root = env("SystemRoot"); root && !root->empty()) return to_path(*root) / L"System32";
    return L"C:\\Windows\\System32";
}

// The quotes keep a path with spaces, such as one under Program Files, together as the first word
// of the command line.
std::wstring quoted_program(const std::filesystem::path& program) { return L"\"" + program.native() + L"\""; }

} // namespace

std::filesystem::path command_interpreter_path() { return system_folder() / L"cmd.exe"; }

std::optional<std::filesystem::path> registry_tool_path() { return system_folder() / L"reg.exe"; }

Status start_command(std::string_view command, bool minimized) {
    const std::string_view trimmed = utf8::trim(command);
    if (trimmed.empty()) return make_error("The command is empty.");
    // A NUL would silently cut the command short at the system boundary.
    if (trimmed.find('\0') != std::string_view::npos) return make_error("The command contains a NUL character.");

    const std::filesystem::path interpreter = command_interpreter_path();
    // CreateProcessW may write into the command line it is given, so this has to be a modifiable
    // string.
    std::wstring line = quoted_program(interpreter) + L" " + to_wide(start_arguments(trimmed, minimized));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        return make_error(system_error_text(GetLastError()));
    }
    // Closing the handles does not end the child; keeping them would leak two for each command.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Done{};
}

// cmd's start shows its own box when it cannot find what it is given, so
// there is nothing to watch here.
struct LaunchChannel {};

void LaunchChannelDeleter::operator()(LaunchChannel* channel) const { delete channel; }

Result<CommandLaunch> launch_command(std::string_view command, bool minimized) {
    const Status started = start_command(command, minimized);
    if (!started) return make_error(started.error());
    // With no channel, status or error set, launch_failure gives none for it.
    return CommandLaunch{};
}

void poll_launch(CommandLaunch& /*launch*/) {}

std::string quote_path_for_command_line(std::string_view path) { return cmd_quoted(path); }

// Quotes even a plain path, unlike cmd_quoted. Windows file names cannot contain a double quote,
// so none is escaped.
std::string quote_item_path_for_command_line(std::string_view path) { return "\"" + std::string(path) + "\""; }

Result<int> run_and_wait(const std::filesystem::path& program, std::span<const std::string> arguments,
                         std::optional<std::chrono::milliseconds> limit) {
    std::wstring line = quoted_program(program);
    if (!arguments.empty()) line += L" " + to_wide(quote_windows_arguments(arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // These handles reach the child only if handle inheritance is on, hence the TRUE in the call
    // below.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        return make_error(system_error_text(GetLastError()));
    }
    CloseHandle(process.hThread);
    DWORD code = 0;
    // INFINITE is the largest DWORD, so a long limit is capped one below it to remain a limit.
    // Comparing in 64 bits matters: 4294967296 ms would otherwise narrow to 0.
    const DWORD wait_ms = limit ? static_cast<DWORD>(std::min<std::int64_t>(limit->count(), INFINITE - 1)) : INFINITE;
    const DWORD waited_for = WaitForSingleObject(process.hProcess, wait_ms);
    if (waited_for == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone, so this gives it up to a second to
        // end.
        WaitForSingleObject(process.hProcess, 1000);
        CloseHandle(process.hProcess);
        return make_error(timed_out_text(*limit));
    }
    const bool waited = waited_for == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code);
    // Read before CloseHandle, which could replace the error of the failed wait.
    const DWORD error = GetLastError();
    CloseHandle(process.hProcess);
    if (!waited) return make_error(system_error_text(error));
    // Codes above the range of int, as crashed programs give, come out negative.
    return static_cast<int>(code);
}

} // namespace pingwick::platform
