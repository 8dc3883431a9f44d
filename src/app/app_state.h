// The one record that holds everything the running program knows. There is
// exactly one per process; the per-frame update passes it by reference to
// every operation, and a dialog or window is open exactly while its field
// here says so.
//
// [SECTION] Seams
// [SECTION] Application state
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alerts/alert.h"
#include "app/app_folders.h"
#include "app/dialogs/message_box.h"
#include "dialogs/dialog_states.h"
#include "media/audio_player.h"
#include "media/bitmap_texture.h"
#include "media/cartoon_library.h"
#include "media/sound_lookup.h"
#include "model/reminder.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/process.h"

namespace pingwick {

struct AppState;

//-----------------------------------------------------------------------------
// [SECTION] Seams
//-----------------------------------------------------------------------------

// Runs a fired reminder in place of execute_reminder, for tests. Called by
// fire_reminder with a copy of the reminder, its position (none for test
// runs) and why it fired. Empty: execute_reminder runs.
using ReminderExecutor =
    std::function<void(AppState& state, const Reminder& reminder, std::optional<std::size_t> index, FireKind kind)>;

struct MonitorSize {
    float width = 1920.0f; // points
    float height = 1080.0f;
};

// A native file dialog open beside the frame loop, and what its choice does.
// At most one is open at a time.
using FileChosen = std::function<void(AppState& state, const std::filesystem::path& path)>;
struct PendingFileDialog {
    std::shared_ptr<platform::FileDialog> dialog;
    FileChosen on_chosen; // not called when the user cancels
};

// A command action started in the last seconds, watched for a failed start.
struct PendingLaunch {
    std::string action; // as the reminder holds it, for the notice
    platform::CommandLaunch launch;
    std::int64_t started_nanos = 0; // platform::unix_nanos_now() at the start
};

// The minute of day no tick has run at yet.
inline constexpr std::uint32_t NO_TICK_YET = std::numeric_limits<std::uint32_t>::max();

//-----------------------------------------------------------------------------
// [SECTION] Application state
//-----------------------------------------------------------------------------

// The open dialogs. A dialog is open exactly while its field holds a value
// (the List while `list_open` is set).
struct DialogStates {
    bool list_open = false;
    bool list_details = false;
    // May name a position past the end after the list shrank; check it first.
    std::optional<std::size_t> list_selection;
    // The position and id the List last saw selected, so that the selection
    // follows its reminder when the list shifts under it.
    std::optional<std::pair<std::size_t, std::uint64_t>> list_selection_anchor;
    std::optional<EditorState> editor;
    std::optional<ActionsState> actions_dialog;
    std::optional<std::string> sound_dialog; // the sound name being edited
    std::optional<PrefsState> prefs_dialog;
    std::optional<BrowserState> browser;
    std::optional<HelpTopic> help_text;
    std::optional<PendingFileDialog> file_dialog;
};

// Screenshot mode: present `path` means the program draws one page and ends.
struct ScreenshotMode {
    std::optional<std::filesystem::path> path;
    std::optional<std::string> page;
    std::uint32_t frames = 0;
    bool requested = false;
};

// Fields hold their values before construction fills them (settings,
// libraries, audio and reminders are set by the shell's building step).
struct AppState {
    // Where the files live, worked out as the state is made.
    AppFolders folders = app_folders();

    // Model
    Settings settings;
    std::vector<Reminder> reminders;       // in file order
    std::optional<std::string> save_error; // text of the pending "Pingwick File Save Error" box
    // The reminder file that existed but did not read at the last load; the
    // list in memory is then a fallback and is never written over it.
    std::optional<std::string> unreadable_reminder_file;
    // While a tick fires, one-day firings owe the reminder file's save instead
    // of making it; the tick saves once at its end (HeldReminderSave).
    std::uint32_t save_hold_depth = 0;
    bool save_owed = false;

    // Media
    std::vector<CartoonLibrary> libraries; // Built-in first; fixed once built
    std::optional<std::filesystem::path> media_folder;
    std::string library_status;
    AudioPlayer audio; // no output until one is opened
    SoundCache sound_cache;
    TextureCache texture_cache;

    // Windows
    std::vector<Alert> alerts; // oldest first
    std::uint64_t next_alert_id = 1;
    MessageBoxQueue message_boxes;
    DialogStates dialogs;
    std::vector<PendingLaunch> launches; // oldest first
    ScreenshotMode screenshot;

    // Clock and frame
    Date today = platform::local_today();
    std::uint32_t last_tick_minute = NO_TICK_YET;
    MonitorSize monitor_size;
    float pixels_per_point = 1.0f;
    bool initialised = false;
    bool first_start_of_day = false;
    bool closing = false;

    ReminderExecutor executor;
};

} // namespace pingwick
