#include "dialogs/sound_dialog.h"

#include "dialogs/start_menu.h"

#include <vector>

#include "base/utf8.h"
#include "platform/files.h"

namespace pingwick {

namespace {

// The components that name a folder: repeated and trailing separators give
// empty components, which do not count.
std::vector<std::filesystem::path> components(const std::filesystem::path& p) {
    std::vector<std::filesystem::path> out;
    for (const std::filesystem::path& c : p)
        if (!c.empty()) out.push_back(c);
    return out;
}

} // namespace

std::string sound_name_for_picked(const std::filesystem::path& picked, std::string_view sound_dir) {
    const bool in_sound_folder = !sound_dir.empty() &&
                                 components(picked.parent_path()) == components(platform::to_path(sound_dir));
    const std::string text = path_shown_text(picked);
    if (in_sound_folder || text.size() >= 64) return path_shown_text(picked.filename());
    return text;
}

} // namespace pingwick
