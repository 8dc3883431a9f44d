#include "app/app_folders.h"

#include "media/file_lookup.h"
#include "model/settings.h"
#include "platform/environment.h"

namespace pingwick {

AppFolders app_folders_in(const std::filesystem::path& data, const std::optional<std::filesystem::path>& executable) {
    // Users copy the contents of the two legacy disks here by hand.
    const std::filesystem::path legacy = data / "legacy";
    return AppFolders{data, legacy / "install-disk", legacy / "animations-disk", media_dir_for(executable, data)};
}

AppFolders app_folders() { return app_folders_in(app_data_dir(), platform::executable_path()); }

} // namespace pingwick
