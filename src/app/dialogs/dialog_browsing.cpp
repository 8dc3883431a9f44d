/*
 * Describes the native file dialog behind each Browse button and stores the path picked. The
 * request builders only fill in a description; the browse functions pass it on with a callback
 * that receives the application state and the path. Since the choice arrives after the browse
 * function has returned, each callback looks up its dialog again and does nothing if it has
 * closed.
 */
#include "app/dialogs/dialog_browsing.h"

#include "app/dialogs/file_dialogs.h"
#include "dialogs/sound_dialog.h"
#include "dialogs/start_menu.h"
#include "platform/files.h"
#include "platform/process.h"

namespace pingwick {

namespace {

// Sets the fields all requests share and leaves the others at their defaults, for callers to
// adjust on the returned value.
platform::FileDialogRequest request_of(platform::FileDialogKind kind, std::string title,
                                       std::vector<platform::FileFilter> filters, std::uintptr_t owner) {
    platform::FileDialogRequest r;
    r.kind = kind;
    r.title = std::move(title);
    r.filters = std::move(filters);
    r.owner = owner;
    return r;
}

} // namespace

platform::FileDialogRequest browse_files_request(std::uintptr_t owner) {
    return request_of(platform::FileDialogKind::Open, "Browse Executable Files",
                      {{"All Files (*.*)", {"*"}}, {"Programs Only", {"exe", "com", "bat", "lnk"}}}, owner);
}

platform::FileDialogRequest sound_file_request(std::string_view sound_dir, std::uintptr_t owner) {
    platform::FileDialogRequest r = request_of(platform::FileDialogKind::Open, "Browse Sound (.WAV) Files",
                                               {{"Waveform Files", {"wav"}}}, owner);
    // With no sound directory set, the request's folder keeps its default instead of being made
    // from an empty path.
    if (!sound_dir.empty()) r.folder = platform::to_path(sound_dir);
    return r;
}

// The kind follows what the row stores: the two file rows use a Save dialog, which also accepts a
// name that does not exist yet, and the directory row picks a folder and needs no filters.
platform::FileDialogRequest preference_path_request(PrefsBrowse row, std::uintptr_t owner) {
    switch (row) {
    case PrefsBrowse::ReminderFile: {
        platform::FileDialogRequest r = request_of(platform::FileDialogKind::Save, "Browse for Preference Files",
                                                   {{"Event Files (*.EVT)", {"evt"}}}, owner);
        // OK loads an existing file, it does not replace it.
        r.confirm_overwrite = false;
        return r;
    }
    case PrefsBrowse::LogFile:
        return request_of(platform::FileDialogKind::Save, "Browse for Preference Files",
                          {{"Text Files", {"txt", "log"}}}, owner);
    case PrefsBrowse::SoundDir:
        return request_of(platform::FileDialogKind::Folder, "Browse Sound Directories", {}, owner);
    }
    // Reached only with a value outside the enumerators; the result is a default request.
    return {};
}

void browse_action_file(AppState& state, std::uintptr_t owner) {
    (void)start_file_dialog(state, browse_files_request(owner), [](AppState& s, const std::filesystem::path& path) {
        // Quoted for the interpreter that reads the field: the file runs
        // nothing but itself, even with arguments typed after it.
        if (s.dialogs.actions_dialog) {
            s.dialogs.actions_dialog->path = platform::quote_path_for_command_line(path_shown_text(path));
        }
    });
}

void browse_sound_file(AppState& state, std::uintptr_t owner) {
    (void)start_file_dialog(state, sound_file_request(state.settings.sound_dir, owner),
                            [](AppState& s, const std::filesystem::path& path) {
                                // The name is worked out against the sound directory in force when
                                // the choice arrives, not the one the dialog was opened with.
                                if (s.dialogs.sound_dialog) {
                                    *s.dialogs.sound_dialog = sound_name_for_picked(path, s.settings.sound_dir);
                                }
                            });
}

// `row` is captured by value because the callback outlives this call; the state comes in as a
// parameter instead.
void browse_preference_path(AppState& state, PrefsBrowse row, std::uintptr_t owner) {
    (void)start_file_dialog(state, preference_path_request(row, owner),
                            [row](AppState& s, const std::filesystem::path& path) {
                                if (!s.dialogs.prefs_dialog) return;
                                // The path goes into the dialog's own settings, not the
                                // application's, so picking a file changes nothing outside the
                                // dialog by itself.
                                Settings& copy = s.dialogs.prefs_dialog->settings;
                                std::string& field = row == PrefsBrowse::ReminderFile ? copy.reminder_file
                                                     : row == PrefsBrowse::LogFile    ? copy.log_file
                                                                                      : copy.sound_dir;
                                field = path_shown_text(path);
                            });
}

} // namespace pingwick
