/*
 * Answers from the C library's environment and from /proc. The data folder is worked out through
 * `env` afresh on each call, so a change made with `set_env` shows at the next one.
 */
#include <cstdlib>
#include <system_error>

#include "platform/environment.h"

namespace pingwick::platform {

std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool set_env(const char* name, const std::optional<std::string>& value) {
    if (!value) return ::unsetenv(name) == 0;
    // The 1 replaces an existing value; with 0 the old one would stay and the call still succeed.
    return ::setenv(name, value->c_str(), 1) == 0;
}

std::filesystem::path app_data_root() {
    if (auto appdata = env("APPDATA"); appdata && !appdata->empty()) return *appdata;
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty()) return *xdg;
    // HOME=/home/ann gives /home/ann/.config when neither variable above has a value.
    if (auto home = env("HOME"); home && !home->empty()) return std::filesystem::path(*home) / ".config";
    return ".";
}

std::optional<std::filesystem::path> executable_path() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return path;
}

} // namespace pingwick::platform
