// The process's environment and its place on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pingwick::platform {

// An environment variable as UTF-8; none when unset.
std::optional<std::string> env(const char* name);

// The folder under which per-user application data lives: APPDATA when set
// (always on Windows), else on Linux $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path app_data_root();

// The running program's own file.
std::optional<std::filesystem::path> executable_path();

} // namespace pingwick::platform
