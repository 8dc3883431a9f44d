// The Action Chooser's Start-menu lists read from disk: the groups under the
// roots or application folders given, and the items of one group, so the
// scan runs the same on every system and on fixture folders.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/start_menu.h"

namespace pingwick {

// Each root's START_MENU_GROUP and its sub-folders, as start_menu_group_list
// orders them; a root that cannot be read still gives its own group.
std::vector<StartMenuEntry> scan_start_menu(std::span<const std::filesystem::path> roots);

// One application_folder_group per folder that exists, in order.
std::vector<StartMenuEntry> application_folder_groups(std::span<const std::filesystem::path> folders,
                                                      const std::optional<std::string>& home);

// The roots of the Start menu when the variables name any, else the
// application folders given.
std::vector<StartMenuEntry> start_menu_groups(const std::optional<std::string>& app_data,
                                              const std::optional<std::string>& program_data,
                                              std::span<const std::filesystem::path> application_folders,
                                              const std::optional<std::string>& home);

// start_menu_groups of this system: APPDATA and ProgramData, else the
// desktop's application folders with HOME.
std::vector<StartMenuEntry> system_start_menu_groups();

// The items of a group, sorted with sort_by_name: a Start-menu folder's
// shortcut_item files; an application folder's desktop entries by their Name.
// A folder that cannot be read gives none.
std::vector<StartMenuEntry> read_group_items(const StartMenuEntry& group);

} // namespace pingwick
