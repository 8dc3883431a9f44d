// Reading the cartoon libraries from the media folder into the pop-up
// catalogue, behind the Built-in library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "media/cartoon_library.h"

namespace pingwick {

struct LoadedLibraries {
    std::vector<CartoonLibrary> libraries; // the Built-in one first
    std::optional<std::filesystem::path> media_folder;
    std::string status;
};

// The libraries in `media_folder`; `media_folder` of the result is none when
// it is no folder.
LoadedLibraries load_cartoon_libraries(CartoonLibrary builtin, std::optional<std::filesystem::path> media_folder);

} // namespace pingwick
