#include "app/reminder_tick.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/alerts/execute_reminder.h"
#include "app/dialogs/message_box.h"
#include "app/reminder_storage.h"
#include "base/local_time.h"
#include "base/utf8.h"
#include "model/random.h"
#include "model/schedule_rules.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace pingwick {

namespace {

constexpr std::int32_t LAST_MINUTE_OF_DAY = 24 * 60 - 1;

// The fields the tick decides on, read before it writes any flag. Copying
// these instead of the whole reminder keeps the texts off the heap: the tick
// walks every reminder once a minute.
struct TickView {
    bool disabled;
    TimeKind time_kind;
    std::uint16_t hour, minute;
    PreMinderUnit preminder_unit;
    std::uint8_t preminder_amount;
    MissedPolicy missed_policy;
    std::uint16_t every_choice, about_choice;
    bool pending_today, preminder_shown, window_offset_set;
    std::int32_t window_offset;
    bool early_preminder_due;
    std::int32_t early_preminder_minute;
};

TickView view_of(const Reminder& r) {
    return {r.disabled,      r.time_kind,           r.hour,
            r.minute,        r.preminder_unit,      r.preminder_amount,
            r.missed_policy, r.every_choice,        r.about_choice,
            r.pending_today, r.preminder_shown,     r.window_offset_set,
            r.window_offset, r.early_preminder_due, r.early_preminder_minute};
}

std::int64_t same_day_lead(const TickView& reminder) {
    switch (reminder.preminder_unit) {
    case PreMinderUnit::Minutes: return reminder.preminder_amount;
    case PreMinderUnit::Hours: return std::int64_t{reminder.preminder_amount} * 60;
    default: return 0; // longer leads are early Pre-Minders on earlier days
    }
}

void tick_at(AppState& state, std::size_t index, const TickView& copy, std::int64_t now) {
    const std::int64_t t = minute_of_day(copy.hour, copy.minute);
    Reminder& live = state.reminders[index];
    if (now >= t) {
        live.pending_today = false;
        if (now - t < ON_TIME_MINUTES) {
            fire_reminder(state, index, FireKind::Scheduled);
            return;
        }
        switch (copy.missed_policy) {
        case MissedPolicy::ExecuteAsap: fire_reminder(state, index, FireKind::Scheduled); break;
        case MissedPolicy::ConfirmThenExecute:
            state.message_boxes.push_back(confirm_missed_request(live, index));
            break;
        default: break; // Ignore, and values no editor writes
        }
        return;
    }
    const std::int64_t lead = same_day_lead(copy);
    if (lead != 0 && now + lead >= t && !copy.preminder_shown) {
        live.preminder_shown = true;
        fire_reminder(state, index, FireKind::PreMinder);
    }
}

void tick_about(AppState& state, std::size_t index, const TickView& copy, std::int64_t now) {
    const std::int32_t t = minute_of_day(copy.hour, copy.minute);
    std::int32_t offset = copy.window_offset;
    if (!copy.window_offset_set) {
        // Drawn once a day, on the first tick at which the reminder is pending.
        offset = about_offset(copy.about_choice, random_draw());
        state.reminders[index].window_offset_set = true;
        state.reminders[index].window_offset = offset;
    }
    const std::int64_t fire_at = about_fire_minute(t, offset);
    if (now < fire_at) return;
    state.reminders[index].pending_today = false;
    // A late About time under the other policies is dropped without a question.
    if (now - fire_at < ON_TIME_MINUTES || copy.missed_policy == MissedPolicy::ExecuteAsap) {
        fire_reminder(state, index, FireKind::Scheduled);
    }
}

} // namespace

bool at_every_matches(std::uint16_t every_choice, std::uint32_t h, std::uint32_t m) {
    switch (every_choice) {
    case 0: return m % 15 == 0;
    case 1: return m == 0 || m == 30;
    case 2: return m == 0;
    case 3: return m == 0 && h % 2 == 0;
    case 4: return m == 0 && h % 4 == 0;
    case 5: return m == 0 && h % 6 == 0;
    default: return m == 0 && (h == 0 || h == 12);
    }
}

std::int32_t about_offset(std::uint16_t about_choice, std::uint64_t draw) {
    const std::int32_t w = ABOUT_WINDOWS[about_choice % ABOUT_WINDOWS.size()];
    const std::uint64_t span = static_cast<std::uint64_t>(2 * w + 1);
    return static_cast<std::int32_t>(draw % span) - w;
}

std::int32_t about_fire_minute(std::int32_t t, std::int32_t offset) {
    return std::clamp(t + offset, 0, LAST_MINUTE_OF_DAY);
}

void check_reminders(AppState& state, bool startup) {
    const HeldReminderSave one_save(state);
    const std::int64_t now = minute_of_day(platform::local_now());
    const auto h = static_cast<std::uint32_t>(now / 60);
    const auto m = static_cast<std::uint32_t>(now % 60);

    const std::size_t count = state.reminders.size();
    // The bound is checked again on each step: the executor is outside code.
    for (std::size_t i = 0; i < count && i < state.reminders.size(); ++i) {
        Reminder& live = state.reminders[i];
        if (!startup && live.snooze_minutes != 0) {
            // Counted down even while disabled; nothing else runs for it.
            --live.snooze_minutes;
            if (live.snooze_minutes == 0) fire_reminder(state, i, FireKind::Snoozed);
            continue;
        }

        // Decisions read the values at entry; flags go to the reminder in the list.
        const TickView copy = view_of(live);
        if (copy.disabled) continue;

        if (copy.time_kind == TimeKind::At && copy.early_preminder_due && now >= copy.early_preminder_minute &&
            !copy.preminder_shown) {
            live.preminder_shown = true;
            // A late one is dropped unless the policy is to execute anyway.
            if (now - copy.early_preminder_minute < ON_TIME_MINUTES ||
                copy.missed_policy == MissedPolicy::ExecuteAsap) {
                fire_reminder(state, i, FireKind::PreMinder);
                if (i >= state.reminders.size()) break;
            }
        }

        if (!copy.pending_today) continue;
        switch (copy.time_kind) {
        case TimeKind::At: tick_at(state, i, copy, now); break;
        case TimeKind::AtEvery:
            // Stays pending all day.
            if (!startup && at_every_matches(copy.every_choice, h, m)) fire_reminder(state, i, FireKind::Scheduled);
            break;
        case TimeKind::About: tick_about(state, i, copy, now); break;
        case TimeKind::AboutEvery: {
            if (startup) break;
            const std::uint64_t p = ABOUT_EVERY_PERIODS[copy.about_choice % ABOUT_EVERY_PERIODS.size()];
            if (random_draw() % p == p - 1) fire_reminder(state, i, FireKind::Scheduled);
            break;
        }
        default: break; // the start and close kinds fire from the frame
        }
    }
}

std::string event_log_line(const LocalDateTime& time, std::string_view name, FireKind kind) {
    // A name read from a damaged file may hold control bytes: one line per firing.
    return fmt::format("{} {}  {}\n", format_local_time("%a %b %d %H:%M:%S %Y", time), utf8::printable(name),
                       fire_kind_log_text(kind));
}

void fire_reminder(AppState& state, std::size_t index, FireKind kind) {
    if (index >= state.reminders.size()) return;
    const Reminder copy = copy_reminder(state.reminders[index]);

    if (kind != FireKind::PreMinder && !copy.fired) {
        state.reminders[index].fired = true;
        // A one-day reminder is purged by the next new day only when `fired`
        // reached the file.
        if (copy.is_one_day()) {
            if (state.save_hold_depth > 0) state.save_owed = true;
            else save_reminders(state);
        }
    }

    // Test runs are not logged; open and write failures are ignored.
    if (!state.settings.log_file.empty() && kind != FireKind::Test) {
        (void)platform::append_to_file_shared(platform::to_path(state.settings.log_file),
                                              event_log_line(platform::local_now(), copy.name, kind));
    }

    run_executor(state, copy, index, kind);
}

HeldReminderSave::HeldReminderSave(AppState& state) : state_(state) { ++state_.save_hold_depth; }

HeldReminderSave::~HeldReminderSave() {
    if (--state_.save_hold_depth > 0 || !state_.save_owed) return;
    state_.save_owed = false;
    save_reminders(state_);
}

void start_new_day(AppState& state, Date today) {
    state.today = today;

    const auto removed = std::erase_if(
        state.reminders, [&](const Reminder& r) { return r.is_one_day() && r.start_date < today && r.fired; });
    if (removed > 0) {
        state.dialogs.list_selection.reset();
        save_reminders(state);
    }

    for (Reminder& r : state.reminders) {
        if (r.disabled) {
            r.pending_today = false;
            r.preminder_shown = false;
            r.window_offset_set = false;
            r.early_preminder_due = false;
            continue;
        }
        r.pending_today = occurs_on(r, today);
        r.preminder_shown = false;
        r.window_offset_set = false;
        if (r.pending_today) {
            r.early_preminder_due = false;
        } else {
            const EarlyPreminder early = early_preminder(r, today);
            r.early_preminder_due = early.due;
            r.early_preminder_minute = early.minute;
        }
    }
}

} // namespace pingwick
