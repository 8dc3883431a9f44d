// What a test folder holds: a file's text and the sorted names of a folder's
// entries. Header-only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace pingwick::test {

// The file's bytes as text, or "<error text>" when it cannot be read, so a
// failed comparison shows why.
inline std::string read_text(const std::filesystem::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes.ok()) return "<" + bytes.error() + ">";
    return std::string(bytes->begin(), bytes->end());
}

inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(platform::path_text(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace pingwick::test
