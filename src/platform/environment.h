// The process's environment and its place on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pingwick::platform {

// An environment variable as UTF-8; none when unset.
std::optional<std::string> env(const char* name);

// Sets (or, with none, removes) an environment variable of this process, as
// `env` and child processes see it. False when the system refuses.
bool set_env(const char* name, const std::optional<std::string>& value);

// The folder under which per-user application data lives: APPDATA when set
// and not empty (always on Windows), else on Linux $XDG_CONFIG_HOME or
// ~/.config, and on Windows the current folder.
std::filesystem::path app_data_root();

// The running program's own file.
std::optional<std::filesystem::path> executable_path();

} // namespace pingwick::platform
