/*
 * Builds the command lines and argument lists for child processes, and judges what a started
 * command reported back. A command action outside Windows passes through posix_command_arguments,
 * which uses looks_like_url and quoted_word_text to choose between the opener and a shell. Quoting
 * and parsing are a pair: quoted_word_text reads back what posix_single_quoted writes for a
 * non-empty path. The functions keep no state between calls, and only update_run_entry runs a
 * program, through run_and_wait.
 */
#include "platform/process.h"

#include <algorithm>

#include "base/utf8.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace pingwick::platform {

namespace {
// HKCU is the current user's own part of the registry, so the entry affects this user alone.
constexpr std::string_view RUN_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
} // namespace

std::string start_arguments(std::string_view command, bool minimized) {
    // cmd's start takes a first argument in quotes as the window title. The empty title keeps a
    // command that begins with a quoted path from being taken for one.
    std::string out = "/C start \"\" ";
    if (minimized) out += "/min ";
    out += command;
    return out;
}

bool looks_like_url(std::string_view text) {
    if (text.empty()) return false;
    // The prefix is 7 characters long, so a bare "mailto:" does not pass here, and it fails below
    // for want of "://".
    if (text.starts_with("mailto:") && text.size() > 7) return true;
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon < 2 || colon + 3 >= text.size()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(text[0])) return false;
    for (const char c : text.substr(0, colon)) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

namespace {

// Characters that need no quoting anywhere in a /bin/sh word.
bool shell_plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@").find(c) != std::string_view::npos;
}

} // namespace

// Joins adjacent pieces as the shell does: 'it'\''s' is read as it, then a quote, then s, giving
// it's. A space, "$" or ";" outside quotes gives none, since the text is then more than one plain
// word.
std::optional<std::string> quoted_word_text(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inside = text.substr(i + 1, close - i - 1);
            // Inside double quotes the shell still expands these.
            if (inside.find_first_of("$`\\") != std::string_view::npos) return std::nullopt;
            out.append(inside);
            i = close + 1;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\'') {
            out += '\''; // the middle of '\''
            i += 2;
        } else if (shell_plain(c)) {
            out += c;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // A pair of quotes with nothing inside parses, but names no file.
    if (out.empty()) return std::nullopt;
    return out;
}

std::string posix_shell_quoted(std::string_view path) {
    // all_of is true for an empty range, so the empty path needs its own test: it must become ''
    // and not vanish from the command line.
    if (!path.empty() && std::all_of(path.begin(), path.end(), shell_plain)) return std::string(path);
    return posix_single_quoted(path);
}

std::string posix_single_quoted(std::string_view path) {
    std::string out = "'";
    for (const char c : path) {
        // Nothing can be escaped inside single quotes, so this closes them, adds an escaped quote
        // and opens them again: a'b becomes 'a'\''b'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += '\'';
    return out;
}

std::string cmd_quoted(std::string_view path) {
    // The size test matters for a lone quote character, which is both front and back.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') return std::string(path);
    // cmd splits an unquoted "&" into a second command and expands "%" and
    // "!"; inside quotes all of these are plain characters of a file name.
    if (path.find_first_of(" &|<>^()%!") == std::string_view::npos) return std::string(path);
    return "\"" + std::string(path) + "\"";
}

// The whole text is tried as a URL and as an existing name before it is parsed as a word. That way
// a bare name with a space, such as my file.txt, still opens, although quoted_word_text gives none
// for it.
Result<std::vector<std::string>> posix_command_arguments(std::string_view command,
                                                         const std::function<bool(const std::string&)>& exists,
                                                         const std::optional<std::filesystem::path>& opener) {
    // What the opener gets: never a text that a shell reads.
    std::optional<std::string> target;
    bool url = false;
    if (looks_like_url(command)) {
        target = std::string(command);
        url = true;
    } else if (exists(std::string(command))) {
        target = std::string(command);
    } else if (auto word = quoted_word_text(command)) {
        if (looks_like_url(*word)) {
            url = true;
            target = std::move(word);
        } else if (exists(*word)) {
            target = std::move(word);
        }
    }
    if (target) {
        // Checked only once there is a target, so ordinary shell commands work without an opener.
        if (!opener) return make_error(NO_OPENER_TEXT);
        // xdg-open would read a leading "-" as an option of its own.
        if (!url && target->starts_with('-')) *target = "./" + *target;
        return std::vector<std::string>{path_text(*opener), *target};
    }
    // "--" ends the shell's own options, so a command beginning with "-" is
    // still the command.
    return std::vector<std::string>{path_text(command_interpreter_path()), "-c", "--", std::string(command)};
}

// The start error is looked at first because a failed exec reports twice on POSIX: its error text,
// and then exit status 127 from the same child. Other statuses, such as 1, are results of a
// command that did run.
std::optional<std::string> launch_failure(const CommandLaunch& launch) {
    if (launch.start_error) return launch.start_error;
    if (!launch.exit_status) return std::nullopt;
    const int status = *launch.exit_status;
    const std::string_view said = utf8::trim(launch.error_output);
    constexpr int NOT_RUNNABLE = 126;
    constexpr int NOT_FOUND = 127;
    constexpr int SHELL_SYNTAX_ERROR = 2;
    if (status == NOT_RUNNABLE || status == NOT_FOUND) {
        if (!said.empty()) return std::string(said);
        return status == NOT_FOUND ? "The program was not found." : "The program could not be run.";
    }
    if (status == SHELL_SYNTAX_ERROR && !said.empty()) return std::string(said);
    return std::nullopt;
}

std::string quote_windows_arguments(std::span<const std::string> arguments) {
    std::string out;
    for (const std::string& arg : arguments) {
        if (!out.empty()) out += ' ';
        // An empty argument has to be written as "" or the parser would lose it and shift the ones
        // after it.
        if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
            out += arg;
            continue;
        }
        // Backslashes are literal except before a quote, where each one must
        // be doubled; the closing quote counts as such a quote too.
        out += '"';
        // Length of the run of backslashes read but not yet written, since how to write it depends
        // on the character that follows.
        std::size_t backslashes = 0;
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                // One backslash before a quote becomes three: two for the literal backslash and
                // one that escapes the quote.
                out.append(backslashes * 2 + 1, '\\');
            } else {
                out.append(backslashes, '\\');
            }
            backslashes = 0;
            out += c;
        }
        out.append(backslashes * 2, '\\');
        out += '"';
    }
    return out;
}

std::string timed_out_text(std::chrono::milliseconds limit) {
    // The cast drops fractions: 1500 ms is reported as 1 second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    return "it did not end within " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// /f stops reg from asking before it overwrites or deletes; a question would hold up the caller,
// which waits for reg to end.
std::vector<std::string> run_entry_arguments(bool start_with_windows, std::string_view executable_text) {
    if (start_with_windows) {
        return {"add", std::string(RUN_KEY),
                "/v",  "Pingwick",
                "/t",  "REG_SZ",
                "/d",  "\"" + std::string(executable_text) + "\"",
                "/f"};
    }
    return {"delete", std::string(RUN_KEY), "/v", "Pingwick", "/f"};
}

// An error means that reg gave no exit code. When reg itself refuses, for instance to delete a
// value that is absent, the call succeeds with a nonzero code, so callers must check both.
Result<int> update_run_entry(bool start_with_windows) {
    const std::optional<std::filesystem::path> reg = registry_tool_path();
    if (!reg) return make_error("there is no registry on this system");
    const std::optional<std::filesystem::path> exe = executable_path();
    const std::vector<std::string> args = run_entry_arguments(start_with_windows, exe ? path_text(*exe) : "");
    return run_and_wait(*reg, args, RUN_ENTRY_TIME_LIMIT);
}

} // namespace pingwick::platform
