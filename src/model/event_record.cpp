#include "model/event_record.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/utf8.h"
#include "model/legacy_text.h"

namespace pingwick {

namespace {

using namespace std::chrono;

constexpr std::int64_t seconds_per_day = 86400;
constexpr std::int64_t pacific_standard_offset = 8 * 3600;
constexpr std::int64_t pacific_daylight_offset = 7 * 3600;
constexpr std::int64_t reader_shift = 6 * 3600;

// Dates held in memory are valid; an invalid one still maps to a definite
// day (a day past the month's end runs into the next month).
sys_days to_days(Date date) {
    const year y = date.year().ok() ? date.year() : year{1970};
    const month m = date.month().ok() ? date.month() : month{1};
    return sys_days{y / m / day{1}} + days{static_cast<int>(static_cast<unsigned>(date.day())) - 1};
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Record
//-----------------------------------------------------------------------------

EventRecordBytes encode_event_record(const EventRecord& r) {
    EventRecordBytes out{};
    std::uint8_t* p = out.data();
    put_u32le(p + 0, r.start_stamp);
    put_u32le(p + 4, r.end_stamp);
    put_u16le(p + 8, r.hour);
    put_u16le(p + 10, r.minute);
    p[12] = r.schedule_flags;
    p[13] = r.option_flags;
    p[14] = r.reserved;
    p[15] = r.status_flags;
    put_u16le(p + 16, r.week);
    put_u16le(p + 18, r.day);
    put_u16le(p + 20, r.month);
    put_u16le(p + 22, r.every);
    put_u16le(p + 24, r.beep);
    put_u16le(p + 26, r.about);
    put_u16le(p + 28, r.legacy1);
    put_u16le(p + 30, r.legacy2);
    p[32] = r.unit;
    p[33] = r.amount;
    std::memcpy(p + 34, r.name.data(), r.name.size());
    std::memcpy(p + 66, r.action.data(), r.action.size());
    std::memcpy(p + 194, r.sound.data(), r.sound.size());
    return out;
}

EventRecord decode_event_record(std::span<const std::uint8_t, event_record_size> bytes) {
    const Bytes b = bytes;
    EventRecord r;
    r.start_stamp = u32le_or0(b, 0);
    r.end_stamp = u32le_or0(b, 4);
    r.hour = u16le_or0(b, 8);
    r.minute = u16le_or0(b, 10);
    r.schedule_flags = b[12];
    r.option_flags = b[13];
    r.reserved = b[14];
    r.status_flags = b[15];
    r.week = u16le_or0(b, 16);
    r.day = u16le_or0(b, 18);
    r.month = u16le_or0(b, 20);
    r.every = u16le_or0(b, 22);
    r.beep = u16le_or0(b, 24);
    r.about = u16le_or0(b, 26);
    r.legacy1 = u16le_or0(b, 28);
    r.legacy2 = u16le_or0(b, 30);
    r.unit = b[32];
    r.amount = b[33];
    std::memcpy(r.name.data(), b.data() + 34, r.name.size());
    std::memcpy(r.action.data(), b.data() + 66, r.action.size());
    std::memcpy(r.sound.data(), b.data() + 194, r.sound.size());
    return r;
}

void encode_legacy_field(std::string_view text, std::span<std::uint8_t> field) {
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    if (field.empty()) return;
    const std::size_t max_chars = field.size() - 1;
    std::size_t pos = 0;
    for (std::size_t n = 0; n < max_chars && pos < text.size(); ++n) {
        const char32_t cp = utf8::decode_next(text, pos);
        field[n] = cp < 256 ? static_cast<std::uint8_t>(cp) : std::uint8_t{'?'};
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Date stamps
//-----------------------------------------------------------------------------

bool is_pacific_daylight_date(Date date) {
    const sys_days d = to_days(date);
    const year y = year_month_day{d}.year();
    sys_days from, to;
    if (static_cast<int>(y) <= 2006) {
        from = sys_days{year_month_weekday{y / April / Sunday[1]}};
        to = sys_days{year_month_weekday_last{y / October / Sunday[last]}};
    } else {
        from = sys_days{year_month_weekday{y / March / Sunday[2]}};
        to = sys_days{year_month_weekday{y / November / Sunday[1]}};
    }
    return from <= d && d < to;
}

std::uint32_t date_to_legacy_stamp(Date date) {
    const std::int64_t day_count = to_days(date).time_since_epoch().count();
    const std::int64_t offset = is_pacific_daylight_date(date) ? pacific_daylight_offset : pacific_standard_offset;
    const std::int64_t stamp = day_count * seconds_per_day + offset;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(stamp, 0, 0xFFFFFFFF));
}

Date legacy_stamp_to_date(std::uint32_t stamp) {
    const std::int64_t day_count = floor_div(static_cast<std::int64_t>(stamp) - reader_shift, seconds_per_day);
    return Date{sys_days{days{day_count}}};
}

//-----------------------------------------------------------------------------
// [SECTION] Reminders and files
//-----------------------------------------------------------------------------

EventRecord event_record_from_reminder(const Reminder& reminder) {
    EventRecord r;
    r.start_stamp = date_to_legacy_stamp(reminder.start_date);
    r.end_stamp = date_to_legacy_stamp(reminder.end_date);
    r.hour = reminder.hour;
    r.minute = reminder.minute;

    std::uint8_t schedule = static_cast<std::uint8_t>(static_cast<std::uint8_t>(reminder.time_kind) & 0x0F);
    if (reminder.frequency == Frequency::Weekly) schedule |= 0x10;
    if (reminder.frequency == Frequency::Monthly) schedule |= 0x20;
    if (reminder.by_month_mask) schedule |= 0x40;
    if (reminder.by_week_of_month) schedule |= 0x80;
    r.schedule_flags = schedule;

    std::uint8_t options = 0;
    if (reminder.missed_policy == MissedPolicy::ConfirmThenExecute) options |= 0x10;
    if (reminder.missed_policy == MissedPolicy::Ignore) options |= 0x08;
    if (reminder.minimized) options |= 0x20;
    if (reminder.pending_today) options |= 0x04;
    r.option_flags = options;

    std::uint8_t status = 0;
    if (reminder.disabled) status |= 0x80;
    if (reminder.fired) status |= 0x20;
    r.status_flags = status;

    r.week = reminder.week_spec;
    r.day = reminder.day_spec;
    r.month = reminder.month_spec;
    r.every = reminder.every_choice;
    r.beep = reminder.beep ? 1 : 0;
    r.about = reminder.about_choice;
    r.legacy1 = reminder.legacy_word1;
    r.legacy2 = reminder.legacy_word2;
    r.unit = static_cast<std::uint8_t>(reminder.preminder_unit);
    r.amount = reminder.preminder_amount;
    encode_legacy_field(reminder.name, r.name);
    encode_legacy_field(reminder.action, r.action);
    encode_legacy_field(reminder.sound, r.sound);
    return r;
}

Reminder reminder_from_event_record(const EventRecord& r) {
    Reminder reminder;
    reminder.id = next_reminder_id();
    reminder.start_date = legacy_stamp_to_date(r.start_stamp);
    reminder.end_date = legacy_stamp_to_date(r.end_stamp);
    reminder.hour = std::min<std::uint16_t>(r.hour, 23);
    reminder.minute = std::min<std::uint16_t>(r.minute, 59);

    reminder.time_kind = static_cast<TimeKind>(r.schedule_flags & 0x0F); // 8..15 kept: they never fire
    reminder.frequency = (r.schedule_flags & 0x10)   ? Frequency::Weekly
                         : (r.schedule_flags & 0x20) ? Frequency::Monthly
                                                     : Frequency::Daily;
    reminder.by_month_mask = (r.schedule_flags & 0x40) != 0;
    reminder.by_week_of_month = (r.schedule_flags & 0x80) != 0;

    reminder.missed_policy = (r.option_flags & 0x08)   ? MissedPolicy::Ignore
                             : (r.option_flags & 0x10) ? MissedPolicy::ConfirmThenExecute
                                                       : MissedPolicy::ExecuteAsap;
    reminder.minimized = (r.option_flags & 0x20) != 0;
    reminder.disabled = (r.status_flags & 0x80) != 0;
    reminder.fired = (r.status_flags & 0x20) != 0;

    reminder.week_spec = r.week;
    reminder.day_spec = r.day;
    reminder.month_spec = r.month;
    reminder.every_choice = std::min<std::uint16_t>(r.every, 6);
    reminder.beep = r.beep != 0;
    reminder.about_choice = std::min<std::uint16_t>(r.about, 6);
    reminder.legacy_word1 = r.legacy1;
    reminder.legacy_word2 = r.legacy2;
    reminder.preminder_unit = static_cast<PreMinderUnit>(std::min<std::uint8_t>(r.unit, 4));
    reminder.preminder_amount = r.amount;
    reminder.name = decode_legacy_text(r.name);
    reminder.action = decode_legacy_text(r.action);
    reminder.sound = decode_legacy_text(r.sound);
    return reminder;
}

std::optional<Reminder> next_event_record(Bytes file, std::size_t& offset) {
    if (!in_bounds(file, offset, event_record_size)) return std::nullopt;
    const auto record = file.subspan(offset).first<event_record_size>();
    offset += event_record_size;
    return reminder_from_event_record(decode_event_record(record));
}

std::vector<Reminder> parse_event_file(Bytes file) {
    std::vector<Reminder> reminders;
    reminders.reserve(file.size() / event_record_size);
    std::size_t offset = 0;
    while (auto reminder = next_event_record(file, offset)) reminders.push_back(std::move(*reminder));
    return reminders;
}

std::vector<std::uint8_t> build_event_file(std::span<const Reminder> reminders) {
    std::vector<std::uint8_t> image;
    image.reserve(reminders.size() * event_record_size);
    for (const Reminder& reminder : reminders) {
        const EventRecordBytes bytes = encode_event_record(event_record_from_reminder(reminder));
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    return image;
}

} // namespace pingwick
