/*
 * Builds the Action Chooser's lists in two stages: first the groups, then the items of one group
 * when read_group_items is called for it. start_menu_groups chooses between Start-menu roots and
 * application folders, and takes its inputs as parameters; system_start_menu_groups supplies them
 * from the running system. Later, the group's desktop_entries flag decides how its folder is read.
 */
#include "app/dialogs/start_menu_scan.h"

#include "platform/desktop_integration.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/folder_listing.h"

namespace pingwick {

namespace fs = std::filesystem;

namespace {

std::vector<StartMenuEntry> shortcut_items(const fs::path& folder) {
    std::vector<StartMenuEntry> items;
    for (const platform::FolderEntry& entry : platform::folder_entries(folder)) {
        // Sub-folders are not descended into, so the items are those directly in this folder.
        if (entry.kind != platform::EntryKind::File) continue;
        if (auto item = shortcut_item(entry.path)) items.push_back(std::move(*item));
    }
    return items;
}

std::vector<StartMenuEntry> desktop_entry_items(const fs::path& folder) {
    std::vector<StartMenuEntry> items;
    for (const platform::FolderEntry& entry : platform::folder_entries(folder)) {
        // The comparison is case-sensitive: "a.DESKTOP" is passed over.
        if (entry.path.extension() != ".desktop" || entry.kind != platform::EntryKind::File) continue;
        const Result<std::vector<std::uint8_t>> bytes = platform::read_file(entry.path);
        // One unreadable file costs just its own item; the rest of the folder is still listed.
        if (!bytes) continue;
        // The view borrows the buffer without copying, so bytes must outlive the parsing below.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (auto parsed = parse_desktop_entry(text)) {
            items.push_back({std::move(parsed->name), entry.path, std::move(parsed->exec), false});
        }
    }
    return items;
}

} // namespace

std::vector<StartMenuEntry> scan_start_menu(std::span<const fs::path> roots) {
    std::vector<StartMenuEntry> groups;
    for (const fs::path& root : roots) {
        // Pushed before the listing, so two roots with one sub-folder each hand four entries to
        // start_menu_group_list.
        groups.push_back({std::string(START_MENU_GROUP), root, {}, false});
        for (const platform::FolderEntry& entry : platform::folder_entries(root)) {
            if (entry.kind != platform::EntryKind::Folder) continue;
            groups.push_back({path_shown_text(entry.path.filename()), entry.path, {}, false});
        }
    }
    return start_menu_group_list(std::move(groups));
}

std::vector<StartMenuEntry> application_folder_groups(std::span<const fs::path> folders,
                                                      const std::optional<std::string>& home) {
    std::vector<StartMenuEntry> groups;
    for (const fs::path& folder : folders) {
        if (platform::is_folder(folder)) groups.push_back(application_folder_group(folder, home));
    }
    return groups;
}

std::vector<StartMenuEntry> start_menu_groups(const std::optional<std::string>& app_data,
                                              const std::optional<std::string>& program_data,
                                              std::span<const fs::path> application_folders,
                                              const std::optional<std::string>& home) {
    const std::vector<fs::path> roots = start_menu_roots(app_data, program_data);
    // The choice rests on whether roots were named, not on what the scan finds: the application
    // folders are not tried after a scan.
    if (!roots.empty()) return scan_start_menu(roots);
    return application_folder_groups(application_folders, home);
}

std::vector<StartMenuEntry> system_start_menu_groups() {
    // The first two arguments share a type, so swapping them would still compile. Temporaries made
    // here last until the call returns, which keeps the span of folders valid.
    return start_menu_groups(platform::env("APPDATA"), platform::env("ProgramData"), platform::application_folders(),
                             platform::env("HOME"));
}

std::vector<StartMenuEntry> read_group_items(const StartMenuEntry& group) {
    std::vector<StartMenuEntry> items = group.desktop_entries ? desktop_entry_items(group.path)
                                                              : shortcut_items(group.path);
    // Both readers keep the order of the folder listing, so sorting here covers either kind.
    sort_by_name(items);
    return items;
}

} // namespace pingwick
