// The media folder of this installation, from the program's own place and
// the application-data folder.
#include "media/file_lookup.h"
#include "model/settings.h"
#include "platform/environment.h"

namespace pingwick {

std::filesystem::path media_dir() { return media_dir_for(platform::executable_path(), app_data_dir()); }

} // namespace pingwick
