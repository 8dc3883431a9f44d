// Child processes: command actions started through the command interpreter
// and never waited for, and programs run to their end with an argument list
// (the registry tool that keeps the start-with-Windows entry).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace pingwick::platform {

// [SECTION] Command actions

// The command interpreter by its full path, never looked up on PATH:
// cmd.exe in the Windows system folder, /bin/sh elsewhere.
std::filesystem::path command_interpreter_path();

// What follows cmd.exe on its command line for one command action:
// /C start "" [/min ]<command>. The command is appended as it stands, so
// cmd parses the user's own quotes, spaces and variables; the switches before
// it are always ours.
std::string start_arguments(std::string_view command, bool minimized);

// Starts a command action and returns at once; the child is not watched.
// The command is trimmed of white space first; an empty one fails with
// "The command is empty.". Windows: cmd.exe with start_arguments and no
// console window. Elsewhere: posix_command_arguments, detached from this
// process (the minimized flag has no meaning there). A failure to start gives
// the system's error text.
Status start_command(std::string_view command, bool minimized);

// Whether the text is one URL: a scheme of two or more letters, digits, "+",
// "-" or "." starting with a letter, then "://" (or "mailto:"), and no white space.
bool looks_like_url(std::string_view text);

// The argument list (program first) that starts a trimmed command action
// where there is no cmd.exe: a URL or the name of an existing file or folder
// opens with `opener` (xdg-open) as its one argument, anything else, and
// everything when there is no opener, runs as /bin/sh -c -- COMMAND.
std::vector<std::string> posix_command_arguments(std::string_view command, bool names_existing_path,
                                                 const std::optional<std::filesystem::path>& opener);

// [SECTION] Programs run to their end

// One command line from an argument list, quoted so that the Windows C
// runtime's parser (CommandLineToArgvW) gives back exactly these arguments.
std::string quote_windows_arguments(std::span<const std::string> arguments);

// Runs a program by its full path with these arguments (standard streams
// inherited, no console window on Windows), waits for it and gives its exit
// code. With a limit, a program still running after it is ended and the wait
// fails with a text that says it timed out.
Result<int> run_and_wait(const std::filesystem::path& program, std::span<const std::string> arguments,
                         std::optional<std::chrono::milliseconds> limit = std::nullopt);

// "it did not end within 10 seconds"
std::string timed_out_text(std::chrono::milliseconds limit);

// [SECTION] Start with Windows

// The registry tool reg.exe in the Windows system folder; none elsewhere.
std::optional<std::filesystem::path> registry_tool_path();

// The arguments of reg that add the "Pingwick" value under the user's Run key
// with the executable's path between double quotes as its data, or delete it.
std::vector<std::string> run_entry_arguments(bool start_with_windows, std::string_view executable_text);

// The longest wait for reg: a hung registry tool must not freeze every window.
inline constexpr std::chrono::milliseconds RUN_ENTRY_TIME_LIMIT{10000};

// Adds or removes the Run entry for this executable by running reg and waiting
// for it (at most RUN_ENTRY_TIME_LIMIT); gives reg's exit code. Fails where
// there is no registry, and when reg cannot start or times out.
Result<int> update_run_entry(bool start_with_windows);

} // namespace pingwick::platform
