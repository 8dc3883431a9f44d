#include "platform/desktop_integration.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace pingwick::platform {

Status set_start_with_system(bool on) {
    const auto file = autostart_entry_path(env("XDG_CONFIG_HOME"), env("HOME"));
    if (!file) return make_error("there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)");
    const std::optional<std::filesystem::path> exe = executable_path();
    // The path is needed only for writing the entry; switching off goes ahead without it and
    // passes an empty text that the removal never reads.
    if (on && !exe) return make_error("the program's own path is unknown");
    return update_autostart_entry(*file, on, exe ? path_text(*exe) : "");
}

std::vector<std::filesystem::path> application_folders() {
    return xdg_application_folders(env("XDG_DATA_HOME"), env("HOME"), env("XDG_DATA_DIRS"));
}

namespace {
constexpr std::string_view RECORDER_NAMES[] = {"gnome-sound-recorder", "audio-recorder"};
} // namespace

std::vector<std::string> sound_recorder_names() { return {std::begin(RECORDER_NAMES), std::end(RECORDER_NAMES)}; }

std::vector<std::string> sound_recorder_commands() {
    const auto path = env("PATH");
    if (!path) return {};
    const auto found = find_program_on_path(RECORDER_NAMES, *path);
    if (!found) return {};
    // The shell runs the full path in single quotes, so no character of it is
    // read as shell syntax.
    std::string quoted = "'";
    for (const char c : path_text(*found)) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return {quoted + "'"};
}

} // namespace pingwick::platform
