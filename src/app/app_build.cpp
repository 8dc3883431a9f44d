#include "app/app_build.h"

#include <filesystem>

#include "alerts/builtin_popups.h"
#include "app/reminder_storage.h"
#include "media/library_install.h"
#include "media/library_load.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace pingwick {

std::string settings_reset_text(const DamagedSettings& damaged) {
    std::string text = "The settings could not be read from\n" + platform::path_text(damaged.file) +
                       "\nand were reset to their defaults.\n\n";
    if (damaged.kept) return text + "The old file is now\n" + platform::path_text(*damaged.kept);
    return text + "The old file could not be kept beside it (" + damaged.keep_error + ").";
}

std::unique_ptr<AppState> build_app_state(std::optional<std::string> screenshot_path,
                                          std::optional<std::string> screenshot_page, const AudioOpener& open_audio) {
    auto state = std::make_unique<AppState>();

    if (screenshot_path) {
        state->settings = load_settings(settings_path());
    } else {
        LoadedSettings loaded = load_settings_keeping_damaged(settings_path());
        state->settings = std::move(loaded.settings);
        if (loaded.damaged) {
            state->message_boxes.push_back({SETTINGS_RESET_TITLE, settings_reset_text(*loaded.damaged), notice_kind()});
        }
    }
    state->settings.version = SETTINGS_VERSION;
    if (!screenshot_path) {
        // A save cut short by a kill leaves its temporary file behind, up to
        // megabytes; this instance alone saves here now.
        platform::remove_stale_temporary_files(settings_path());
        platform::remove_stale_temporary_files(platform::to_path(state->settings.reminder_file));
    }

    const bool use_cartoons = !screenshot_path || screenshot_page;
    if (use_cartoons) {
        // The animations disk first: its copy of a file wins over the install disk's.
        const std::filesystem::path disks[] = {state->folders.animations_disk, state->folders.install_disk};
        install_cartoon_libraries(state->folders.media, disks);
        LoadedLibraries loaded = load_cartoon_libraries(builtin_library(), state->folders.media);
        state->libraries = std::move(loaded.libraries);
        state->media_folder = std::move(loaded.media_folder);
        state->library_status = std::move(loaded.status);
    } else {
        state->libraries.push_back(builtin_library());
    }

    state->today = platform::local_today();

    if (!screenshot_path && open_audio) state->audio = open_audio();

    if (screenshot_path) state->screenshot.path = platform::to_path(*screenshot_path);
    state->screenshot.page = std::move(screenshot_page);

    load_reminders(*state);
    return state;
}

} // namespace pingwick
