#include "platform/folder_listing.h"

#include <system_error>

namespace pingwick::platform {

namespace fs = std::filesystem;

namespace {

EntryKind kind_of(const fs::directory_entry& entry) {
    std::error_code ec;
    if (entry.is_directory(ec)) return EntryKind::Folder;
    if (entry.is_regular_file(ec)) return EntryKind::File;
    return EntryKind::Other;
}

} // namespace

std::vector<FolderEntry> folder_entries(const fs::path& folder) {
    std::vector<FolderEntry> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return out;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        out.push_back({it->path(), kind_of(*it)});
    }
    return out;
}

bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace pingwick::platform
