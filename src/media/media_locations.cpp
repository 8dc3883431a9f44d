// The media folder of this installation, from the program's own place and
// the application-data folder, and the legacy disk folders it is filled from.
#include "media/cartoon_library.h"
#include "media/file_lookup.h"
#include "model/reminder_file.h"
#include "model/settings.h"
#include "platform/environment.h"

namespace pingwick {

std::filesystem::path media_dir() { return media_dir_for(platform::executable_path(), app_data_dir()); }

void install_cartoon_libraries() {
    // The animations disk first: its copy of a file wins over the install disk's.
    const std::filesystem::path sources[] = {legacy_animations_disk_dir(), legacy_install_disk_dir()};
    install_cartoon_libraries_from(media_dir(), sources);
}

} // namespace pingwick
