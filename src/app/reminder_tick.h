// The scheduler's engine: the minute tick that decides which reminders fire,
// the fire step that records a firing and hands it to the executor, and the
// new-day refresh that arms each reminder's per-day state.
//
// [SECTION] Minute tick
// [SECTION] Fire step
// [SECTION] New day
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Minute tick
//-----------------------------------------------------------------------------

// A fired At reminder counts as on time up to this many minutes late.
inline constexpr std::int64_t ON_TIME_MINUTES = 4;

// About: the half-width of the window in minutes, by about_choice % 7.
inline constexpr std::array<std::int32_t, 7> ABOUT_WINDOWS{1, 5, 15, 30, 60, 120, 240};
// About Every: the mean period in minutes, by about_choice % 7.
inline constexpr std::array<std::uint64_t, 7> ABOUT_EVERY_PERIODS{15, 30, 60, 120, 240, 360, 720};

// Walks every reminder once for the local minute of day now and fires those
// whose moment has come. Runs on each change of the minute and once with
// `startup` on the first frame: startup mode leaves snooze countdowns alone
// and skips At Every and About Every.
void check_reminders(AppState& state, bool startup);

// Whether At Every with this choice fires at hour h, minute m.
bool at_every_matches(std::uint16_t every_choice, std::uint32_t h, std::uint32_t m);

// The About offset for a random draw: -w..+w for the reminder's window.
std::int32_t about_offset(std::uint16_t about_choice, std::uint64_t draw);

// The minute of day an About reminder at `t` fires with `offset`: held within
// the day (0..1439), so a window reaching past midnight fires at its edge on
// the reminder's own day instead of never or as missed.
std::int32_t about_fire_minute(std::int32_t t, std::int32_t offset);

//-----------------------------------------------------------------------------
// [SECTION] Fire step
//-----------------------------------------------------------------------------

// Marks the reminder at `index` fired (except for Pre-Minders), saves the
// reminder file when a one-day reminder first fires (or owes that save while
// a HeldReminderSave lives), appends the event-log line when a log file is
// set, and hands a copy to state.executor. An index past the end does nothing.
void fire_reminder(AppState& state, std::size_t index, FireKind kind);

// Holds the saves of one-day firings while it lives; the outermost one saves
// the reminder file once at its end when any firing owed it. A tick firing
// thousands of one-day reminders so writes the file once, and still before
// it returns: nothing fired is lost when the program dies afterwards.
class HeldReminderSave {
public:
    explicit HeldReminderSave(AppState& state);
    ~HeldReminderSave();
    HeldReminderSave(const HeldReminderSave&) = delete;
    HeldReminderSave& operator=(const HeldReminderSave&) = delete;

private:
    AppState& state_;
};

// "Mon Dec 21 09:00:00 2026 Name  (Scheduled)\n", control characters of the
// name written as '?'.
std::string event_log_line(const LocalDateTime& time, std::string_view name, FireKind kind);

//-----------------------------------------------------------------------------
// [SECTION] New day
//-----------------------------------------------------------------------------

// Stores `today`, removes fired one-day reminders of past dates (clearing the
// List's selection and saving the file when any went), and recomputes every
// reminder's per-day state for today.
void start_new_day(AppState& state, Date today);

} // namespace pingwick
