/*
 * Turns paths and desktop entry text into named, sorted entries for the Action Chooser. It keeps
 * no state and reads no folders or files: callers pass in what they found. shortcut_item and
 * application_folder_group build single entries, parse_desktop_entry takes a text apart line by
 * line, and start_menu_group_list sorts before it drops duplicates, because it compares neighbours
 * only.
 */
#include "dialogs/start_menu.h"

#include <algorithm>

#include "base/casemap.h"
#include "base/utf8.h"
#include "platform/files.h"

namespace pingwick {

namespace fs = std::filesystem;

namespace {

// Gives a view into the caller's text, not a copy. A carriage return goes only from the end, where
// splitting a CRLF text at newlines leaves it.
std::string_view trim_ascii(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The escapes of a desktop entry's string values.
std::string unescape_value(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        // Stepping past the escaped character keeps it from being read again: two backslashes and
        // an n give one backslash and an n, not a newline. Unknown escapes keep their backslash.
        const char c = v[++i];
        switch (c) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += c;
            break;
        }
    }
    return out;
}

// The Exec line without its field codes (files, URLs, icon, name), "%%"
// kept as "%": the reminder starts the program with no arguments of its own.
std::string exec_without_field_codes(std::string_view exec) {
    std::string out;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 == exec.size()) {
            out += exec[i];
            continue;
        }
        // Skips the code letter whatever it is: "viewer %U" becomes "viewer " and the trim below
        // takes the space, while "50%%" becomes "50%".
        if (exec[++i] == '%') out += '%';
    }
    return std::string(utf8::trim(out));
}

// Whether `path` lies in `folder`, component by component.
bool inside(const fs::path& path, const fs::path& folder) {
    // Compares whole components, so "/opt/apps2" is not inside "/opt/apps" as a string prefix test
    // would say. Nothing is looked up on disk, and ".." is not resolved.
    auto p = path.begin();
    for (const fs::path& part : folder) {
        if (part.empty()) continue;
        while (p != path.end() && p->empty()) ++p;
        if (p == path.end() || *p != part) return false;
        ++p;
    }
    // A path that runs out together with the folder is the folder itself, which does not count as
    // inside.
    return p != path.end();
}

} // namespace

// Decoding and encoding again is what replaces the bad bytes, so the text is for showing and need
// not lead back to the file.
std::string path_shown_text(const fs::path& path) { return utf8::encode(utf8::decode(platform::path_text(path))); }

bool compare_names_ci(std::string_view a, std::string_view b) {
    const std::string la = to_lower_full(a);
    const std::string lb = to_lower_full(b);
    // char_traits<char> compares as unsigned char: UTF-8 byte order.
    return la < lb;
}

std::vector<fs::path> start_menu_roots(const std::optional<std::string>& app_data,
                                       const std::optional<std::string>& program_data) {
    std::vector<fs::path> roots;
    // The order matters: when groups are gathered in root order, a duplicate folder is kept from
    // app_data.
    for (const auto* value : {&app_data, &program_data}) {
        if (!*value) continue;
        roots.push_back(platform::to_path(**value) / "Microsoft" / "Windows" / "Start Menu" / "Programs");
    }
    return roots;
}

void sort_by_name(std::vector<StartMenuEntry>& entries) {
    // Stability keeps entries with equal names in the order found, which start_menu_group_list
    // needs to keep the first root's folder.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StartMenuEntry& a, const StartMenuEntry& b) { return compare_names_ci(a.name, b.name); });
}

std::vector<StartMenuEntry> start_menu_group_list(std::vector<StartMenuEntry> groups) {
    sort_by_name(groups);
    std::vector<StartMenuEntry> kept;
    for (StartMenuEntry& g : groups) {
        // The sort ignores case but this test does not, so "Games" and "games" both stay.
        if (!kept.empty() && g.name == kept.back().name && g.name != START_MENU_GROUP) continue;
        kept.push_back(std::move(g));
    }
    return kept;
}

std::optional<StartMenuEntry> shortcut_item(const fs::path& file) {
    // Lower-casing lets "Setup.EXE" pass as ".exe"; the item is then named "Setup".
    const std::string extension = to_lower_full(path_shown_text(file.extension()));
    if (extension != ".lnk" && extension != ".url" && extension != ".exe") return std::nullopt;
    return StartMenuEntry{path_shown_text(file.stem()), file, {}, false};
}

// An empty home has no components, so every folder would count as inside it; the test for an empty
// value prevents that.
StartMenuEntry application_folder_group(const fs::path& folder, const std::optional<std::string>& home) {
    // A name short enough for the list: the long folder paths all end alike.
    const bool own = home && !home->empty() && inside(folder, platform::to_path(*home));
    std::string name = own ? std::string("(My applications)") : path_shown_text(folder.parent_path());
    return {std::move(name), folder, {}, true};
}

std::optional<DesktopEntry> parse_desktop_entry(std::string_view text) {
    bool in_main_group = false;
    std::optional<std::string> name;
    std::optional<std::string> exec;
    // Unlike Name and Exec, the last Type line decides, while hidden stays set once any line has
    // set it.
    bool application = false;
    bool hidden = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline, end is npos and the rest of the text is taken as the last line.
        const std::string_view line = trim_ascii(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any other group header switches reading off, so the Name and Exec of further groups
            // are ignored.
            in_main_group = line == "[Desktop Entry]";
            continue;
        }
        if (!in_main_group) continue;
        // Splits at the first equals sign only, so "Exec=env A=1 tool" keeps "env A=1 tool" as its
        // value.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim_ascii(line.substr(0, eq));
        // Trimmed before unescaping, so a space written as an escape at either end of a name
        // survives.
        const std::string value = unescape_value(trim_ascii(line.substr(eq + 1)));
        // The first of a key counts; localised keys ("Name[de]") are not the key.
        if (key == "Name" && !name) name = value;
        else if (key == "Exec" && !exec) exec = value;
        else if (key == "Type") application = value == "Application";
        else if (key == "Hidden" || key == "NoDisplay") hidden = hidden || value == "true";
    }
    if (!name || name->empty() || !application || hidden) return std::nullopt;
    // A missing Exec does not reject the entry; it comes back with an empty command.
    return DesktopEntry{utf8::encode(utf8::decode(*name)), exec ? exec_without_field_codes(*exec) : std::string{}};
}

} // namespace pingwick
