// Child processes: command actions started through the command interpreter
// and watched only for a failed start, and programs run to their end with an
// argument list (the registry tool that keeps the start-with-Windows entry).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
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

// [SECTION] Command actions watched for a failed start

// The report channel of a started command (per system; none on Windows,
// where cmd's start reports its own failures).
struct LaunchChannel;
struct LaunchChannelDeleter {
    void operator()(LaunchChannel* channel) const;
};

// What a started command action has told so far. Linux: the shell's exit
// status once it ends and the first ERROR_OUTPUT_LIMIT bytes of its standard
// error, which still reaches this program's standard error as well.
struct CommandLaunch {
    std::unique_ptr<LaunchChannel, LaunchChannelDeleter> channel; // none once nothing more can arrive
    std::string error_output;
    std::optional<int> exit_status;         // 128 + the signal for a command ended by one
    std::optional<std::string> start_error; // the system could not start the program at all
};

inline constexpr std::size_t ERROR_OUTPUT_LIMIT = 4096;

// start_command, with the child watched: poll_launch reads what it reports.
Result<CommandLaunch> launch_command(std::string_view command, bool minimized);

// Takes in what the child reported since the last call, without waiting.
void poll_launch(CommandLaunch& launch);

// Why the command could not start, from what it has reported: the system's
// refusal, or a shell that ended with 126 (not runnable) or 127 (not found),
// or with 2 and a message (a syntax error), giving the shell's message. None
// while it runs and for a command that ran; the caller watches only its first
// seconds, so a 2 much later is the command's own business.
std::optional<std::string> launch_failure(const CommandLaunch& launch);

// Whether the text is one URL: a scheme of two or more letters, digits, "+",
// "-" or "." starting with a letter, then "://" (or "mailto:") and more. What
// follows may hold anything, spaces too: no program is named like that, and a
// shell must never read it.
bool looks_like_url(std::string_view text);

// The text of one shell word that is a file name written plainly, in single
// quotes (a ' inside as '\'') or in double quotes without $, ` or \ in them:
// what Browse Files puts into the field. None for anything the shell would
// expand, split or run.
std::optional<std::string> quoted_word_text(std::string_view text);

// The single-quoted form that /bin/sh reads back as exactly `path`; a path of
// letters, digits and "/._-+,:@" alone stays bare.
std::string posix_shell_quoted(std::string_view path);

// The same, quoted even when the path is plain.
std::string posix_single_quoted(std::string_view path);

// The form cmd reads back as `path`: in double quotes when it holds a space or
// one of & | < > ^ ( ) % !; a text already in quotes stays as it is.
std::string cmd_quoted(std::string_view path);

// A chosen file as a command line for this system's interpreter, so that it
// runs nothing but itself even when arguments are typed after it.
std::string quote_path_for_command_line(std::string_view path);

// A Start-menu item as a command line: always in quotes (double on Windows,
// single for /bin/sh, which would expand $ and ` inside double quotes).
std::string quote_item_path_for_command_line(std::string_view path);

inline constexpr const char* NO_OPENER_TEXT =
    "Nothing can open it: the program xdg-open is missing (install the package xdg-utils).";

// The argument list (program first) that starts a trimmed command action
// where there is no cmd.exe. A URL, or an existing file or folder named bare
// or as one quoted word (`exists` says which names exist), opens with
// `opener` (xdg-open) as its one argument and is never read by a shell; with
// no opener that fails with NO_OPENER_TEXT. Anything else runs as
// /bin/sh -c -- COMMAND.
Result<std::vector<std::string>> posix_command_arguments(std::string_view command,
                                                         const std::function<bool(const std::string&)>& exists,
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
