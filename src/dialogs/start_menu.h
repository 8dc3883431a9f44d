// The Start-menu records of the Action Chooser: its groups (folders) and the
// items of one group, read from folders given by the caller, so the rules
// run the same on every system and on fixture folders.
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

// Each root's "(Start menu)" group and its sub-folders, sorted with
// compare_names_ci (stable); a folder under both roots is kept once, the
// first root's.
std::vector<StartMenuEntry> scan_start_menu(std::span<const std::filesystem::path> roots);

// One group per application folder that exists, in order: "(My
// applications)" for one inside `home`, else the folder that holds it
// ("/usr/share").
std::vector<StartMenuEntry> application_folder_groups(std::span<const std::filesystem::path> folders,
                                                      const std::optional<std::string>& home);

// The roots of the Start menu when the variables name any, else the
// application folders given.
std::vector<StartMenuEntry> start_menu_groups(const std::optional<std::string>& app_data,
                                              const std::optional<std::string>& program_data,
                                              std::span<const std::filesystem::path> application_folders,
                                              const std::optional<std::string>& home);

// The items of a group, sorted with compare_names_ci (stable): a Start-menu
// folder's .lnk, .url and .exe files (extension in any case) named without
// the extension; an application folder's desktop entries by their Name.
std::vector<StartMenuEntry> read_group_items(const StartMenuEntry& group);

// A desktop entry's [Desktop Entry] Name and Exec line (its field codes
// removed); none when it has no name, is hidden or is not an application.
struct DesktopEntry {
    std::string name;
    std::string exec;
};
std::optional<DesktopEntry> parse_desktop_entry(std::string_view text);

} // namespace pingwick
