// Installing the cartoon libraries and their sounds: copied from the legacy
// disk folders into the media folder, KWAJ-compressed copies expanded.
#pragma once

#include <filesystem>
#include <span>

namespace pingwick {

// Copies the libraries and sounds that the media folder lacks from the
// legacy disk folders (the first folder's copy of a file wins), expanding
// KWAJ-compressed ones. Silent: every failure only skips its file.
void install_cartoon_libraries(const std::filesystem::path& media_folder,
                               std::span<const std::filesystem::path> source_folders);

} // namespace pingwick
