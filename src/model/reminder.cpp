/*
 * Creates reminders with default values and process-unique ids, builds the disabled samples from
 * them, and holds small helpers for texts, times, dates and list lookup. Samples start as a
 * default reminder and are then patched, so a change to the defaults reaches whatever a patch
 * leaves alone. The id counter is the only mutable state shared here.
 */
#include "model/reminder.h"

#include <array>
#include <atomic>

#include "platform/clock.h"

namespace pingwick {

namespace {

// Indexed by the FireKind value, so the order must follow the enumeration; the empty last text is
// Test's.
constexpr std::array<std::string_view, 6> FIRE_KIND_LOG_TEXTS = {"(Scheduled)", "(Pre-Minder)", "(Snoozed)",
                                                                 "(Startup)",   "(Shutdown)",   ""};

// Starts at 1, so an id of 0, the field's initial value, marks a reminder that was never given
// one.
std::atomic<std::uint64_t> g_next_id{1};

} // namespace

std::string_view fire_kind_log_text(FireKind kind) {
    const auto value = static_cast<unsigned>(kind);
    // Unknown kinds are not logged, like Test.
    return value < FIRE_KIND_LOG_TEXTS.size() ? FIRE_KIND_LOG_TEXTS[value] : std::string_view{};
}

// Relaxed order is enough: the atomic increment alone makes ids distinct, and no other data is
// published through the counter.
std::uint64_t next_reminder_id() { return g_next_id.fetch_add(1, std::memory_order_relaxed); }

Reminder default_reminder() {
    using namespace std::chrono;
    Reminder r;
    r.start_date = platform::local_today();
    // Day arithmetic needs sys_days, as year_month_day can only add months and years.
    r.end_date = year_month_day{sys_days{r.start_date} + days{7300}};
    r.id = next_reminder_id();
    return r;
}

Reminder copy_reminder(const Reminder& reminder) { return reminder; }

Reminder make_sample(std::string_view name, std::string_view action, std::uint16_t hour, std::uint16_t minute,
                     const SamplePatch& patch) {
    Reminder r = default_reminder();
    r.name = std::string(name);
    r.action = std::string(action);
    r.hour = hour;
    r.minute = minute;
    r.disabled = true;
    // Runs last, so a patch can override any field set above; an empty one is skipped because
    // calling it would throw.
    if (patch) patch(r);
    return r;
}

std::vector<Reminder> sample_reminders() {
    std::vector<Reminder> samples;
    samples.reserve(5);
    samples.push_back(
        make_sample("Sample:Team Meeting", "<message>Team meeting at 10 in the big room.", 10, 0, [](Reminder& r) {
            r.time_kind = TimeKind::At;
            r.frequency = Frequency::Weekly;
            r.day_spec = 0x01;
            r.by_week_of_month = true;
            // Bit 2 is the third week, so with day_spec 0x01 this means the third Monday.
            r.week_spec = 0x04;
            r.preminder_unit = PreMinderUnit::Minutes;
            r.preminder_amount = 15;
        }));
    samples.push_back(make_sample("Sample:Bills Are Due", "<message>Bills are due tomorrow!", 9, 0, [](Reminder& r) {
        r.time_kind = TimeKind::AtFirstStartupOfDay;
        r.frequency = Frequency::Monthly;
        // Monthly stores day - 1, so 30 would be the 31st; 31 is past that and means the last day
        // of the month.
        r.day_spec = 31;
    }));
    samples.push_back(
        make_sample("Sample:Stretch Break", "<message>Time to stand up and stretch.", 9, 0, [](Reminder& r) {
            r.time_kind = TimeKind::AtEvery;
            // Position 3 in 15 min, 30 min, 1 h, 2 h: every two hours, Monday to Friday by the
            // mask 0x1F.
            r.every_choice = 3;
            r.frequency = Frequency::Weekly;
            r.day_spec = 0x1F;
        }));
    samples.push_back(make_sample("Sample:Water the Plants", "<message>Water the plants.", 18, 30, [](Reminder& r) {
        r.time_kind = TimeKind::At;
        r.frequency = Frequency::Weekly;
        // Bits 0 and 6: Monday and Sunday.
        r.day_spec = 0x41;
    }));
    samples.push_back(
        make_sample("Sample:Back Up Files", "<message>Back up your important files.", 16, 45, [](Reminder& r) {
            r.time_kind = TimeKind::AtShutdownAfter;
            r.frequency = Frequency::Weekly;
            r.day_spec = 0x10;
        }));
    return samples;
}

std::string message_text(std::string_view action) {
    if (!action.empty() && action.front() == '<') {
        const std::size_t close = action.find('>');
        // Cuts at the first '>' only: "<message>a > b" gives "a > b".
        if (close != std::string_view::npos) return std::string(action.substr(close + 1));
    }
    return std::string(action);
}

std::uint32_t minute_of_day(const LocalDateTime& time) {
    // The clock's fields are plain ints; keep the result in 0..1439 whatever they hold.
    const int hour = time.hour < 0 ? 0 : (time.hour > 23 ? 23 : time.hour);
    const int minute = time.minute < 0 ? 0 : (time.minute > 59 ? 59 : time.minute);
    // The int arguments pick the two-argument overload; hour 25, minute 70 becomes 23 * 60 + 59 =
    // 1439.
    return static_cast<std::uint32_t>(minute_of_day(hour, minute));
}

unsigned days_in_month(Date date) {
    using namespace std::chrono;
    // An impossible month (only from a damaged record) gets the longest month
    // rather than an unspecified value.
    if (!date.month().ok() || !date.year().ok()) return 31;
    return static_cast<unsigned>(year_month_day_last{date.year(), month_day_last{date.month()}}.day());
}

std::optional<std::size_t> find_reminder(const std::vector<Reminder>& reminders, std::uint64_t id) {
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        if (reminders[i].id == id) return i;
    }
    return std::nullopt;
}

} // namespace pingwick
