// Where the program's files live, worked out once by the application and
// passed to the units that read or write there: none of them looks the
// folders up for itself.
#pragma once

#include <filesystem>
#include <optional>

namespace pingwick {

struct AppFolders {
    std::filesystem::path data;            // settings, reminders, the instance lock
    std::filesystem::path install_disk;    // data / "legacy" / "install-disk"
    std::filesystem::path animations_disk; // data / "legacy" / "animations-disk"
    // "media" beside the program when it holds a cartoon library, else
    // data / "media"; need not exist.
    std::filesystem::path media;
};

// The folders under `data`, for the program at `executable` (none: unknown).
AppFolders app_folders_in(const std::filesystem::path& data, const std::optional<std::filesystem::path>& executable);

// The folders of this user and this program: app_data_dir() and the running executable.
AppFolders app_folders();

} // namespace pingwick
