#include "app/frame_update.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "app/alerts/alert_pass.h"
#include "app/alerts/command_launches.h"
#include "app/alerts/execute_reminder.h"
#include "app/command_line.h"
#include "app/reminder_storage.h"
#include "app/reminder_tick.h"
#include "app/screenshot_pages.h"
#include "base/geometry.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace pingwick {

namespace {

// The day is renewed before the minute check, so at midnight the reminders are checked against the
// new day. Frames within one minute check once: 08:59 is minute 539, and the first frame at 09:00
// sees 540 and checks. The test is for a different minute, not a later one, so a clock set back
// also causes a check.
void keep_time(AppState& state) {
    const LocalDateTime now = platform::local_now();
    if (now.date != state.today) start_new_day(state, now.date);
    if (const auto log = platform::env(TICK_LOG_VARIABLE); log && !log->empty()) {
        // The tick log is a diagnostic: a failed write must not disturb the frame.
        (void)platform::append_to_file_shared(platform::to_path(*log), tick_log_line(now));
    }
    const std::uint32_t m = minute_of_day(now);
    if (m != state.last_tick_minute) {
        state.last_tick_minute = m;
        check_reminders(state, false);
    }
}

void show_front_message_box(AppState& state, FrameShell& shell) {
    if (state.message_boxes.empty()) return;
    // A copy: answering may push new requests (a missed reminder fired now).
    const MessageBoxRequest request = state.message_boxes.front();
    const ConfirmAnswer answer = shell.show_message_box(request);
    if (answer == ConfirmAnswer::None) return;
    // Removed before the answer is acted on, so whatever the Yes queues joins behind the requests
    // still waiting. No and Yes both remove it; without an answer it stays for the next frame.
    state.message_boxes.pop_front();
    if (answer == ConfirmAnswer::Yes) apply_message_box_yes(state, request);
}

// True when the program is leaving.
bool handle_close_request(AppState& state, FrameShell& shell, const FrameInput& input) {
    if (!input.close_requested) return false;
    if (state.closing) {
        // The user insists while the shutdown alerts are still open: leave,
        // but never without the files.
        save_and_close(state, shell);
        return true;
    }
    // A second close while the question waits leaves the windows as they
    // are: raising the main window again would only cover the question.
    if (!has_confirm_close(state.message_boxes)) {
        state.message_boxes.push_back({CLOSE_TITLE, CLOSE_TEXT, confirm_close_kind()});
        shell.restore_and_focus_main_window();
    } else {
        // The question waits, perhaps minimised out of sight: show it again.
        shell.show_message_box_again();
    }
    return false;
}

// Only ASCII letters are lowered, and only the last extension counts: "shot.PNG" passes,
// "shot.png.bak" does not.
bool names_png(const std::filesystem::path& path) {
    std::string extension = platform::path_text(path.extension());
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".png";
}

// The counter rises first, so the capture is requested on the 120th call, and the flag keeps it to
// one request. The image comes back in a later frame's input.
void screenshot_steps(AppState& state, FrameShell& shell, const FrameInput& input) {
    ++state.screenshot.frames;
    if (state.screenshot.frames >= SCREENSHOT_CAPTURE_FRAME && !state.screenshot.requested) {
        state.screenshot.requested = true;
        shell.request_screenshot();
    }
    if (input.screenshot && state.screenshot.path) {
        const RgbaImage image = opaque_image(*input.screenshot);
        const std::filesystem::path& path = *state.screenshot.path;
        if (path.has_parent_path()) {
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
        }
        // PNG is the one format written; any other extension writes nothing
        // and still counts as done.
        if (names_png(path)) shell.write_png(path, image);
        shell.exit_process(0);
        return;
    }
    // Tested after the image, so a capture arriving on call 601, the first past the limit, is
    // still used. Status 2 tells this from a finished run's 0.
    if (state.screenshot.frames > SCREENSHOT_GIVE_UP_FRAME) {
        shell.exit_process(2);
        return;
    }
    // Asks for the next frame at once, since the counting above advances only when frames are
    // drawn.
    shell.request_repaint(0);
}

} // namespace

void first_frame_work(AppState& state, std::span<const std::string> arguments) {
    state.initialised = true;
    const LocalDateTime now = platform::local_now();
    const std::string today = format_local_time("%Y-%m-%d", now);
    // Compared before last_started is overwritten; the other way round, no start would count as
    // the day's first. The early save lets a second start today see the date even if this run ends
    // abruptly.
    state.first_start_of_day = today != state.settings.last_started;
    state.settings.last_started = today;
    save_settings(state.settings, settings_path());
    start_new_day(state, now.date);
    // Set here so that keep_time does not check this same minute again on the next frame; the
    // start-up check below covers it.
    state.last_tick_minute = minute_of_day(platform::local_now());

    // Every firing of the start together saves the reminder file once.
    std::optional<HeldReminderSave> one_save(std::in_place, state);
    const std::size_t count = state.reminders.size();
    // The count is fixed beforehand, so reminders added by a firing are not visited, and the size
    // is read again in case the list shrinks. For the same reason r is not used after a firing.
    for (std::size_t i = 0; i < count && i < state.reminders.size(); ++i) {
        Reminder& r = state.reminders[i];
        if (r.time_kind == TimeKind::AtFirstStartupOfDay && r.early_preminder_due && state.first_start_of_day) {
            // Cleared before firing, so the save that follows records it as done. In this pass the
            // early notice takes the place of the start-up firing.
            r.early_preminder_due = false;
            fire_reminder(state, i, FireKind::PreMinder);
        } else if (r.pending_today && (r.time_kind == TimeKind::AtStartup ||
                                       (r.time_kind == TimeKind::AtFirstStartupOfDay && state.first_start_of_day))) {
            fire_reminder(state, i, FireKind::Startup);
        }
    }
    check_reminders(state, true);
    // Ends the hold here, before the test pop-up, which is no part of the reminder list.
    one_save.reset();

    if (const auto popup = test_pop_argument({arguments.begin(), arguments.end()})) {
        Reminder test = default_reminder();
        test.name = "Test";
        test.action = fmt::format("<{}>Time for the weekly staff meeting!", *popup);
        run_executor(state, test, std::nullopt, FireKind::Test);
    }
}

// The list may have changed while the question waited, so the reminder is looked up again; if it
// is gone, nothing happens.
void apply_message_box_yes(AppState& state, const MessageBoxRequest& request) {
    switch (request.kind.type) {
    case MessageBoxType::Notice: return;
    case MessageBoxType::ConfirmMissed:
        if (const auto index = resolve_request_reminder(request.kind, state.reminders)) {
            fire_reminder(state, *index, FireKind::Scheduled);
        }
        return;
    case MessageBoxType::ConfirmDelete:
        if (const auto index = resolve_request_reminder(request.kind, state.reminders)) {
            state.reminders.erase(state.reminders.begin() + static_cast<std::ptrdiff_t>(*index));
            // A selection kept across the erase could point at a different reminder.
            state.dialogs.list_selection.reset();
            save_reminders(state);
        }
        return;
    case MessageBoxType::ConfirmClose: start_closing(state); return;
    }
}

void start_closing(AppState& state) {
    const HeldReminderSave one_save(state);
    const std::uint32_t m = minute_of_day(platform::local_now());
    // Firing may change the list (an executor's message box never removes
    // one, but the length is re-read each time all the same).
    for (std::size_t i = 0; i < state.reminders.size(); ++i) {
        const Reminder& r = state.reminders[i];
        if (!r.pending_today) continue;
        // Strictly later: a reminder set for 17:30 (minute 1050) does not fire when closing at
        // 17:30, but does at 17:31.
        const bool after_passed = r.time_kind == TimeKind::AtShutdownAfter &&
                                  static_cast<std::uint32_t>(minute_of_day(r.hour, r.minute)) < m;
        if (r.time_kind == TimeKind::AtShutdown || after_passed) fire_reminder(state, i, FireKind::Shutdown);
    }
    state.closing = true;
}

void save_and_close(AppState& state, FrameShell& shell) {
    save_settings(state.settings, settings_path());
    save_reminders(state);
    shell.close_main_window();
}

void frame_update(AppState& state, FrameShell& shell, const FrameInput& input) {
    state.pixels_per_point = input.pixels_per_point;
    if (input.monitor.width > 100.0f) state.monitor_size = input.monitor;

    const bool normal = !state.screenshot.path;
    if (normal && input.quit_requested) {
        // The system is ending the session or the process: no time to ask.
        save_and_close(state, shell);
        return;
    }
    if (!normal && input.quit_requested) {
        shell.exit_process(2);
        return;
    }

    if (normal) {
        if (!state.initialised) {
            first_frame_work(state, input.arguments);
        } else {
            keep_time(state);
        }
    }

    // An unknown page shows the main window.
    const ScreenshotPage* page = !normal && state.screenshot.page ? find_screenshot_page(*state.screenshot.page)
                                                                  : nullptr;
    if (page != nullptr) {
        if (state.screenshot.frames == 0) page->open(state);
        shell.show_dialogs(state, true);
    } else {
        shell.draw_main_window(state);
    }

    if (!normal) {
        screenshot_steps(state, shell, input);
        return;
    }

    // The dialog manager, then the alert windows; the message box comes after them.
    shell.show_dialogs(state, false);
    show_alerts(state, shell);
    watch_command_launches(state, platform::unix_nanos_now());
    show_front_message_box(state, shell);

    if (handle_close_request(state, shell, input)) return;
    if (state.closing && state.alerts.empty()) {
        save_and_close(state, shell);
        return;
    }
    int repaint_ms = state.alerts.empty() ? IDLE_REPAINT_MS : ALERT_REPAINT_MS;
    if (!state.launches.empty()) repaint_ms = std::min(repaint_ms, LAUNCH_REPAINT_MS);
    shell.request_repaint(repaint_ms);
}

std::array<float, 4> background_colour() { return unit_floats(KEY_COLOUR); }

// The milliseconds are padded to three digits, so 42 is written as .042 and not .42.
std::string tick_log_line(const LocalDateTime& now) {
    return fmt::format("{}.{:03}\n", format_local_time("%H:%M:%S", now), now.millisecond);
}

// Pixels are four bytes with alpha last, so the loop visits bytes 3, 7, 11 and so on. It works on
// its own copy; the caller's capture is unchanged.
RgbaImage opaque_image(RgbaImage image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

} // namespace pingwick
