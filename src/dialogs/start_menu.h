// The Start-menu records of the Action Chooser: its groups (folders) and the
// items of one group, and the rules that name, sort and pick them from the
// entries a scan found. The app walks the folders (app/dialogs/start_menu_scan.h).
//
// On Linux without the Start-menu variables the desktop's application folders
// stand in: one group per folder, one item per desktop entry.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pingwick {

struct StartMenuEntry {
    std::string name;           // shown in the list
    std::filesystem::path path; // a group's folder or an item's file
    // What choosing the item puts into the command field when it is not the
    // quoted path itself: a desktop entry's Exec line.
    std::string command;
    bool desktop_entries = false; // a group of an application folder

    bool operator==(const StartMenuEntry&) const = default;
};

// A path as text; bytes that are no UTF-8 show as U+FFFD.
std::string path_shown_text(const std::filesystem::path& path);

// Unicode lower-case forms compared by their UTF-8 bytes; a prefix sorts first.
bool compare_names_ci(std::string_view a, std::string_view b);

// APPDATA and ProgramData, each followed by the Start menu's Programs folder
// as path components; an unset variable gives no root.
std::vector<std::filesystem::path> start_menu_roots(const std::optional<std::string>& app_data,
                                                    const std::optional<std::string>& program_data);

// The group of a Start-menu root itself, listed before its sub-folders.
inline constexpr std::string_view START_MENU_GROUP = "(Start menu)";

// Sorted with compare_names_ci (stable).
void sort_by_name(std::vector<StartMenuEntry>& entries);

// The groups of every root as found, sorted with sort_by_name; a folder under
// both roots is kept once, the first root's, while each root's own
// START_MENU_GROUP stays.
std::vector<StartMenuEntry> start_menu_group_list(std::vector<StartMenuEntry> groups);

// A Start-menu folder's item for a file: .lnk, .url and .exe (extension in
// any case), named without the extension; none for other files.
std::optional<StartMenuEntry> shortcut_item(const std::filesystem::path& file);

// The group of an application folder: "(My applications)" for one inside
// `home`, else named by the folder that holds it ("/usr/share").
StartMenuEntry application_folder_group(const std::filesystem::path& folder, const std::optional<std::string>& home);

// A desktop entry's [Desktop Entry] Name and Exec line (its field codes
// removed); none when it has no name, is hidden or is not an application.
struct DesktopEntry {
    std::string name;
    std::string exec;
};
std::optional<DesktopEntry> parse_desktop_entry(std::string_view text);

} // namespace pingwick
