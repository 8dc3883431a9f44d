// The reminder record and its enumerations: the one record every part of the
// program works on.
//
// [SECTION] Enumerations
// [SECTION] Reminder
// [SECTION] Defaults, copies and samples
// [SECTION] Small helpers
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_time.h"

namespace pingwick {

using Date = std::chrono::year_month_day;

//-----------------------------------------------------------------------------
// [SECTION] Enumerations
//-----------------------------------------------------------------------------

// A value read from the reminder file may be 0..15; 8..15 never fire and read
// as At in the schedule sentence.
enum class TimeKind : std::uint8_t {
    At = 0,
    AtEvery = 1,
    AtStartup = 2,
    AtShutdown = 3,
    AtFirstStartupOfDay = 4,
    AtShutdownAfter = 5,
    About = 6,
    AboutEvery = 7,
};

enum class Frequency : std::uint8_t { Daily = 0, Weekly = 1, Monthly = 2 };

enum class PreMinderUnit : std::uint8_t { Minutes = 0, Hours = 1, Days = 2, Weeks = 3, Months = 4 };

enum class MissedPolicy : std::uint8_t { ExecuteAsap = 0, ConfirmThenExecute = 1, Ignore = 2 };

// Why a reminder runs. Test is never logged.
enum class FireKind : std::uint8_t { Scheduled = 0, PreMinder = 1, Snoozed = 2, Startup = 3, Shutdown = 4, Test = 5 };

// Editor labels, position = value: the editor's drop-downs list them.
inline constexpr std::array<std::string_view, 8> TIME_KIND_LABELS = {
    "At",
    "At Every",
    "At Windows Startup",
    "At Windows Shutdown",
    "At First Startup of Day",
    "At Windows Shutdown After",
    "About",
    "About Every",
};
inline constexpr std::array<std::string_view, 5> PRE_MINDER_UNIT_LABELS = {"Minute(s)", "Hour(s)", "Day(s)", "Week(s)",
                                                                           "Month(s)"};
inline constexpr std::array<std::string_view, 3> MISSED_POLICY_LABELS = {"Execute ASAP", "Confirm, then Execute",
                                                                         "Ignore Reminder"};

// "(Scheduled)" ... "(Shutdown)"; empty for Test.
std::string_view fire_kind_log_text(FireKind kind);

//-----------------------------------------------------------------------------
// [SECTION] Reminder
//-----------------------------------------------------------------------------

struct Reminder {
    // Texts
    std::string name;
    std::string action = "<message>Your reminder message text goes here.";
    std::string sound; // empty = none

    // Dates and time
    Date start_date{};
    Date end_date{};          // equal to start_date makes a one-day reminder
    std::uint16_t hour = 9;   // 0..23
    std::uint16_t minute = 0; // 0..59

    // Schedule
    TimeKind time_kind = TimeKind::At;
    Frequency frequency = Frequency::Daily;
    std::uint16_t day_spec =
        0; // Daily: interval - 1; Weekly: weekday mask (bit 0 Monday); Monthly: day - 1, > 30 last day
    std::uint16_t week_spec = 0;  // interval - 1, or week-of-month mask (bit 4 = last week)
    std::uint16_t month_spec = 0; // interval - 1, or month mask (bit 0 January)
    bool by_week_of_month = false;
    bool by_month_mask = false;
    std::uint16_t every_choice = 2; // 15, 30 min, 1, 2, 4, 6, 12 h
    std::uint16_t about_choice = 2; // About: +-1 .. 240 min; About Every: mean 15 .. 720 min
    PreMinderUnit preminder_unit = PreMinderUnit::Minutes;
    std::uint8_t preminder_amount = 0; // 0 = no Pre-Minder
    MissedPolicy missed_policy = MissedPolicy::ExecuteAsap;

    // Options
    bool disabled = false;
    bool minimized = false;
    bool beep = false;
    std::uint16_t legacy_word1 = 0; // reminder file offset 28, carried unchanged
    std::uint16_t legacy_word2 = 0; // reminder file offset 30, carried unchanged

    // Run-time state; only `fired` is stored in the reminder file.
    bool fired = false;
    bool pending_today = false;
    bool preminder_shown = false;
    std::uint32_t snooze_minutes = 0;
    bool window_offset_set = false;
    std::int32_t window_offset = 0; // minutes, -w..+w
    bool early_preminder_due = false;
    std::int32_t early_preminder_minute = 0;

    // Run-time identity: unique per process, never written to the file. A
    // position in the list goes stale when the list changes; holders of a
    // position keep this id too and look the reminder up again when they act.
    std::uint64_t id = 0;

    bool is_one_day() const { return start_date == end_date; }
};

//-----------------------------------------------------------------------------
// [SECTION] Defaults, copies and samples
//-----------------------------------------------------------------------------

// A fresh process-unique identity for a reminder joining the list.
std::uint64_t next_reminder_id();

// The defaults, from today to today + 7300 days, with a fresh id.
Reminder default_reminder();

// An independent copy with every field, the run-time state too. The copy keeps
// the id: a copy that joins the list as a new reminder takes next_reminder_id().
Reminder copy_reminder(const Reminder& reminder);

// Sets a sample's schedule fields on top of the defaults.
using SamplePatch = std::function<void(Reminder&)>;

// default_reminder() with name, action and time set, disabled, then patched.
Reminder make_sample(std::string_view name, std::string_view action, std::uint16_t hour, std::uint16_t minute,
                     const SamplePatch& patch);

// The five disabled samples a first start installs, in order.
std::vector<Reminder> sample_reminders();

//-----------------------------------------------------------------------------
// [SECTION] Small helpers
//-----------------------------------------------------------------------------

// The message part of an action: after the first ">" when the action starts
// with "<" and has one, else the whole action.
std::string message_text(std::string_view action);

// The scheduler's clock: hour * 60 + minute. A reminder's own time is kept
// within the day when it is read from its file.
constexpr std::int32_t minute_of_day(std::int32_t hour, std::int32_t minute) { return hour * 60 + minute; }

// A local time's minute of day, kept in 0..1439 whatever its fields hold.
std::uint32_t minute_of_day(const LocalDateTime& time);

// 28..31, Gregorian leap years.
unsigned days_in_month(Date date);

// Finds the position of the reminder with this id.
std::optional<std::size_t> find_reminder(const std::vector<Reminder>& reminders, std::uint64_t id);

} // namespace pingwick
