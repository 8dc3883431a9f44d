/*
 * Builds the argument lists and texts for starting other programs, and adds or removes the
 * program's entry in the Run key of the registry. Most functions here just turn strings into
 * strings; update_run_entry is the one that starts a process, with the arguments from
 * run_entry_arguments.
 */
#include "platform/process.h"

#include "platform/environment.h"
#include "platform/files.h"

namespace pingwick::platform {

namespace {
constexpr std::string_view RUN_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
} // namespace

std::string start_arguments(std::string_view command, bool minimized) {
    // start takes a first quoted argument as a window title, so the empty title keeps a quoted
    // command from being read as one.
    std::string out = "/C start \"\" ";
    if (minimized) out += "/min ";
    out += command;
    return out;
}

bool looks_like_url(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t\r\n\v\f") != std::string_view::npos) return false;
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

// A URL or existing path goes to the opener if there is one; anything else is run by the shell as
// a single command string.
std::vector<std::string> posix_command_arguments(std::string_view command, bool names_existing_path,
                                                 const std::optional<std::filesystem::path>& opener) {
    const bool url = looks_like_url(command);
    if (opener && (url || names_existing_path)) {
        std::string target(command);
        // xdg-open would read a leading "-" as an option of its own.
        if (!url && target.starts_with('-')) target = "./" + target;
        return {path_text(*opener), target};
    }
    // "--" ends the shell's own options, so a command beginning with "-" is
    // still the command.
    return {path_text(command_interpreter_path()), "-c", "--", std::string(command)};
}

std::string quote_windows_arguments(std::span<const std::string> arguments) {
    std::string out;
    for (const std::string& arg : arguments) {
        if (!out.empty()) out += ' ';
        // An empty argument must be quoted too, or it would vanish from the line.
        if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
            out += arg;
            continue;
        }
        // Backslashes are literal except before a quote, where each one must
        // be doubled; the closing quote counts as such a quote too.
        out += '"';
        std::size_t backslashes = 0;
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') {
                // Doubles the backslashes before the quote and adds one to escape it: one
                // backslash and a quote become three backslashes and a quote.
                out.append(backslashes * 2 + 1, '\\');
            } else {
                out.append(backslashes, '\\');
            }
            backslashes = 0;
            out += c;
        }
        // A folder ending in one backslash gets two here, so that the closing quote still closes.
        out.append(backslashes * 2, '\\');
        out += '"';
    }
    return out;
}

std::string timed_out_text(std::chrono::milliseconds limit) {
    // Part seconds are cut off: 1500 ms reads "1 second".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    return "it did not end within " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::vector<std::string> run_entry_arguments(bool start_with_windows, std::string_view executable_text) {
    // The quotes inside the value keep a path with spaces whole when Windows runs the entry. With
    // /f reg does not stop to ask for confirmation.
    if (start_with_windows) {
        return {"add", std::string(RUN_KEY),
                "/v",  "Pingwick",
                "/t",  "REG_SZ",
                "/d",  "\"" + std::string(executable_text) + "\"",
                "/f"};
    }
    return {"delete", std::string(RUN_KEY), "/v", "Pingwick", "/f"};
}

Result<int> update_run_entry(bool start_with_windows) {
    const std::optional<std::filesystem::path> reg = registry_tool_path();
    if (!reg) return make_error("there is no registry on this system");
    const std::optional<std::filesystem::path> exe = executable_path();
    const std::vector<std::string> args = run_entry_arguments(start_with_windows, exe ? path_text(*exe) : "");
    return run_and_wait(*reg, args, RUN_ENTRY_TIME_LIMIT);
}

} // namespace pingwick::platform
