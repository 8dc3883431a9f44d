/*
 * Builds, writes and removes the XDG autostart entry, and turns colon-separated folder lists into
 * application folders or a program's path. The environment values come in as arguments, so nothing
 * here reads the environment itself. To switch autostart on, update_autostart_entry makes the
 * folder, then writes the text from autostart_entry_text, which passes the executable through
 * desktop_exec_argument.
 */
#include "platform/desktop_integration.h"

#include <algorithm>
#include <system_error>

#include "platform/files.h"

namespace pingwick::platform {

namespace fs = std::filesystem;

std::string desktop_exec_argument(std::string_view argument) {
    // Quoting rule of the Exec key first, then the string-value escapes of the
    // whole entry: a backslash inside quotes becomes four in the file.
    std::string quoted = "\"";
    for (const char c : argument) {
        // Both passes act on a dollar sign: a$b is first quoted as "a\$b", then the second pass
        // doubles the backslash, giving "a\\$b". Swapping the passes would leave the backslashes
        // added by quoting undoubled.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (const char c : quoted) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '%': out += "%%"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string autostart_entry_text(std::string_view executable_text) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pingwick\n"
           "Comment=Fires your reminders on time\n"
           "Exec=" +
           desktop_exec_argument(executable_text) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::optional<fs::path> autostart_entry_path(const std::optional<std::string>& config_home,
                                             const std::optional<std::string>& home) {
    // A relative value is invalid by the base-directory rules and is ignored.
    if (config_home && !config_home->empty() && to_path(*config_home).is_absolute()) {
        return to_path(*config_home) / "autostart" / "pingwick.desktop";
    }
    // Reached also when XDG_CONFIG_HOME is set but relative, so such a value falls back to HOME.
    if (home && !home->empty()) return to_path(*home) / ".config" / "autostart" / "pingwick.desktop";
    return std::nullopt;
}

Status update_autostart_entry(const fs::path& file, bool on, std::string_view executable_text) {
    std::error_code ec;
    if (!on) {
        // remove sets no error for a file that is not there, so switching off twice succeeds.
        fs::remove(file, ec);
        if (ec) return make_error("cannot remove " + path_text(file), ec.message());
        return Done{};
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) return make_error("cannot create " + path_text(file.parent_path()), ec.message());
    return write_file_atomic(file, autostart_entry_text(executable_text));
}

// The user's own folder comes first and the system folders follow in list order; duplicates are
// kept, and no folder is checked for existence.
std::vector<fs::path> xdg_application_folders(const std::optional<std::string>& data_home,
                                              const std::optional<std::string>& home,
                                              const std::optional<std::string>& data_dirs) {
    std::vector<fs::path> out;
    if (data_home && !data_home->empty() && to_path(*data_home).is_absolute()) {
        out.push_back(to_path(*data_home) / "applications");
    } else if (home && !home->empty()) {
        out.push_back(to_path(*home) / ".local" / "share" / "applications");
    }
    const std::string dirs = data_dirs && !data_dirs->empty() ? *data_dirs : "/usr/local/share/:/usr/share/";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // Without a further colon, find returns npos and min cuts it to the length, so the last
        // entry runs to the end. For "/a:/b" (length 5) start goes 0, 3, 6, and 6 ends the loop.
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const fs::path dir = to_path(std::string_view(dirs).substr(start, colon - start));
        if (!dir.empty() && dir.is_absolute()) out.push_back(dir / "applications");
        start = colon + 1;
    }
    return out;
}

std::optional<fs::path> find_program_on_path(std::span<const std::string_view> names, std::string_view path_value) {
    // Names are the outer loop, so an earlier name in the last folder wins over a later name in
    // the first.
    for (const std::string_view name : names) {
        std::size_t start = 0;
        while (start <= path_value.size()) {
            const std::size_t colon = std::min(path_value.find(':', start), path_value.size());
            const std::string_view dir = path_value.substr(start, colon - start);
            // Moved on before the checks below, since each continue would otherwise repeat the
            // same entry forever.
            start = colon + 1;
            // An empty entry would mean the current folder: never looked in.
            if (dir.empty()) continue;
            const fs::path candidate = to_path(dir) / to_path(name);
            std::error_code ec;
            // status follows symbolic links, so a link to a program counts as a regular file.
            const fs::file_status st = fs::status(candidate, ec);
            if (ec || !fs::is_regular_file(st)) continue;
            if ((st.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) ==
                fs::perms::none) {
                continue;
            }
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace pingwick::platform
