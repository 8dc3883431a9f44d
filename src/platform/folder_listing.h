// The entries of one folder, for the scans that walk the user's folders
// (the Start menu, the desktop's applications).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pingwick::platform {

enum class EntryKind : std::uint8_t { Other = 0, File = 1, Folder = 2 };

struct FolderEntry {
    std::filesystem::path path;
    EntryKind kind = EntryKind::Other; // a link counts as what it names

    bool operator==(const FolderEntry&) const = default;
};

// Every readable entry of a folder, in the system's order; a folder that
// cannot be read gives none, and a read that fails part way gives the
// entries read so far.
std::vector<FolderEntry> folder_entries(const std::filesystem::path& folder);

// Whether the path names a folder (links followed); false on any error.
bool is_folder(const std::filesystem::path& path);

} // namespace pingwick::platform
