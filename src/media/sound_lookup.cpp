#include "media/sound_lookup.h"

#include <system_error>
#include <utility>

#include "media/file_lookup.h"
#include "platform/files.h"

namespace pingwick {

namespace fs = std::filesystem;

std::string sound_file_name(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

namespace {

std::optional<std::vector<std::uint8_t>> search_sound(std::string_view sound_dir,
                                                      const std::optional<fs::path>& media_folder,
                                                      std::string_view name) {
    const fs::path as_path = platform::to_path(name);
    std::error_code ec;
    if (as_path.is_absolute() && fs::is_regular_file(as_path, ec)) {
        if (auto bytes = read_file_maybe_kwaj(as_path)) return bytes;
    }

    // Only the last component is looked for, and only among the entries the
    // folders list, so a name cannot reach outside them.
    const std::string file_name = sound_file_name(name);
    if (file_name.empty()) return std::nullopt;
    std::vector<fs::path> folders;
    if (!sound_dir.empty()) folders.push_back(platform::to_path(sound_dir));
    if (media_folder) {
        folders.push_back(*media_folder);
        folders.push_back(*media_folder / SOUNDS_FOLDER_NAME);
    }
    for (const fs::path& folder : folders) {
        const std::optional<fs::path> match = find_file_nocase(folder, file_name);
        if (!match) continue;
        // A match that cannot be read or expanded does not end the search.
        if (auto bytes = read_file_maybe_kwaj(*match)) return bytes;
    }
    return std::nullopt;
}

} // namespace

const std::vector<std::uint8_t>* find_sound(SoundCache& cache, std::string_view sound_dir,
                                            const std::optional<fs::path>& media_folder, std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key(name);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.insert_or_assign(std::move(key), search_sound(sound_dir, media_folder, name)).first;
    // Map nodes are stable, so the bytes stay where they are for the caller.
    return found->second ? &*found->second : nullptr;
}

bool play_sound_by_name(AudioPlayer& player, SoundCache& cache, std::string_view sound_dir,
                        const std::optional<fs::path>& media_folder, std::string_view name) {
    const std::vector<std::uint8_t>* bytes = find_sound(cache, sound_dir, media_folder, name);
    return bytes != nullptr && play_wav(player, *bytes);
}

} // namespace pingwick
