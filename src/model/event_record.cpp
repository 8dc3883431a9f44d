/*
 * Translates between reminders and the 258-byte records of the reminder file. Writing turns a
 * Reminder into an EventRecord, folding enums and booleans into flag bytes and text into fixed
 * fields, and then into bytes; reading takes the same two steps backwards. Both byte steps walk
 * one table of offsets and members, which is checked at compile time. Reading also clamps values
 * that are out of range, so a damaged record can come out different when it is saved again.
 */
#include "model/event_record.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <variant>

#include "base/utf8.h"
#include "base/legacy_text.h"

namespace pingwick {

namespace {

using namespace std::chrono;

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t PACIFIC_STANDARD_OFFSET = 8 * 3600;
constexpr std::int64_t PACIFIC_DAYLIGHT_OFFSET = 7 * 3600;
// One shift serves both seasons: Pacific midnight is 07:00 or 08:00 UTC, and 6 hours less is still
// 01:00 or 02:00 of the same date.
constexpr std::int64_t READER_SHIFT = 6 * 3600;

// Dates held in memory are valid; an invalid one still maps to a definite
// day (a day past the month's end runs into the next month).
sys_days to_days(Date date) {
    const year y = date.year().ok() ? date.year() : year{1970};
    const month m = date.month().ok() ? date.month() : month{1};
    // The day is added as an offset instead of being checked, so 30 February 2023 becomes 1
    // February plus 29 days, which is 2 March.
    return sys_days{y / m / day{1}} + days{static_cast<int>(static_cast<unsigned>(date.day())) - 1};
}

// Division in C++ rounds toward zero, so an inexact negative quotient is lowered by one: -21600
// over 86400 gives -1 here, where plain division gives 0. Stamps smaller than READER_SHIFT depend
// on this.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// One field of the record: where it lies and which member holds it. The
// table drives both directions, so encode and decode cannot drift apart.
using RecordMember =
    std::variant<std::uint32_t EventRecord::*, std::uint16_t EventRecord::*, std::uint8_t EventRecord::*,
                 std::array<std::uint8_t, 32> EventRecord::*, std::array<std::uint8_t, 128> EventRecord::*,
                 std::array<std::uint8_t, 64> EventRecord::*>;

struct RecordField {
    std::size_t offset;
    RecordMember member;
};

constexpr std::array<RecordField, 21> RECORD_FIELDS = {{
    {0, &EventRecord::start_stamp}, {4, &EventRecord::end_stamp},       {8, &EventRecord::hour},
    {10, &EventRecord::minute},     {12, &EventRecord::schedule_flags}, {13, &EventRecord::option_flags},
    {14, &EventRecord::reserved},   {15, &EventRecord::status_flags},   {16, &EventRecord::week},
    {18, &EventRecord::day},        {20, &EventRecord::month},          {22, &EventRecord::every},
    {24, &EventRecord::beep},       {26, &EventRecord::about},          {28, &EventRecord::legacy1},
    {30, &EventRecord::legacy2},    {32, &EventRecord::unit},           {33, &EventRecord::amount},
    {34, &EventRecord::name},       {66, &EventRecord::action},         {194, &EventRecord::sound},
}};

// Each field starts where the one before ends, and the last ends the record.
constexpr bool record_fields_tile_the_record() {
    // Holds the offset the coming field must have. The sizes come from the members themselves:
    // name starts at 34 and takes 32 bytes, so action must start at 66. Widening a member without
    // moving the later offsets therefore stops the build.
    std::size_t next = 0;
    for (const RecordField& f : RECORD_FIELDS) {
        if (f.offset != next) return false;
        next += std::visit([](auto member) { return sizeof(EventRecord{}.*member); }, f.member);
    }
    return next == EVENT_RECORD_SIZE;
}
static_assert(record_fields_tile_the_record());

// std::visit chooses among these overloads by the member's type, so a type added to RecordMember
// needs both a put_field and a get_field.
void put_field(std::uint8_t* at, std::uint32_t value) { put_u32le(at, value); }
void put_field(std::uint8_t* at, std::uint16_t value) { put_u16le(at, value); }
void put_field(std::uint8_t* at, std::uint8_t value) { *at = value; }
template <std::size_t N>
void put_field(std::uint8_t* at, const std::array<std::uint8_t, N>& text) {
    std::memcpy(at, text.data(), N);
}

// The span passed in runs from the field's offset to the end of the record, not to the end of the
// field, so each overload takes just its own width from the front. The layout check above ensures
// that many bytes are there.
void get_field(Bytes at, std::uint32_t& value) { value = u32le_or0(at, 0); }
void get_field(Bytes at, std::uint16_t& value) { value = u16le_or0(at, 0); }
void get_field(Bytes at, std::uint8_t& value) { value = at[0]; }
template <std::size_t N>
void get_field(Bytes at, std::array<std::uint8_t, N>& text) {
    std::memcpy(text.data(), at.data(), N);
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Record
//-----------------------------------------------------------------------------

EventRecordBytes encode_event_record(const EventRecord& r) {
    EventRecordBytes out{};
    for (const RecordField& f : RECORD_FIELDS) {
        std::visit([&](auto member) { put_field(out.data() + f.offset, r.*member); }, f.member);
    }
    return out;
}

EventRecord decode_event_record(std::span<const std::uint8_t, EVENT_RECORD_SIZE> bytes) {
    EventRecord r;
    for (const RecordField& f : RECORD_FIELDS) {
        std::visit([&](auto member) { get_field(bytes.subspan(f.offset), r.*member); }, f.member);
    }
    return r;
}

void encode_legacy_field(std::string_view text, std::span<std::uint8_t> field) {
    // Clearing the whole field first supplies both the padding and the closing NUL, and leaves no
    // old bytes behind a shorter text.
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    if (field.empty()) return;
    const std::size_t max_chars = field.size() - 1;
    std::size_t pos = 0;
    // n counts stored characters while pos moves through the UTF-8 input, so the two drift apart:
    // the two bytes of U+00E9 become the single byte 0xE9. A 32-byte field takes at most 31
    // characters and the rest of the text is cut.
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
    // The year is read back from the day count, so a date that ran past the end of December is
    // judged by the year it lands in.
    const year y = year_month_day{d}.year();
    sys_days from, to;
    if (static_cast<int>(y) <= 2006) {
        from = sys_days{year_month_weekday{y / April / Sunday[1]}};
        to = sys_days{year_month_weekday_last{y / October / Sunday[last]}};
    } else {
        // For 2024 these two lines give 10 March and 3 November.
        from = sys_days{year_month_weekday{y / March / Sunday[2]}};
        to = sys_days{year_month_weekday{y / November / Sunday[1]}};
    }
    return from <= d && d < to;
}

std::uint32_t date_to_legacy_stamp(Date date) {
    const std::int64_t day_count = to_days(date).time_since_epoch().count();
    const std::int64_t offset = is_pacific_daylight_date(date) ? PACIFIC_DAYLIGHT_OFFSET : PACIFIC_STANDARD_OFFSET;
    // 1 January 2024 is day 19723, so its stamp is 19723 * 86400 + 28800 = 1704096000. Reading
    // takes off 21600 and divides, which gives 19723 again.
    const std::int64_t stamp = day_count * SECONDS_PER_DAY + offset;
    // Dates before 1970 all end up as 0, which reads back as 31 December 1969; dates beyond the
    // 32-bit range read back as 7 February 2106.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(stamp, 0, 0xFFFFFFFF));
}

Date legacy_stamp_to_date(std::uint32_t stamp) {
    // Widened to signed 64 bits before the subtraction, since a stamp below 21600 would wrap
    // around in unsigned arithmetic.
    const std::int64_t day_count = floor_div(static_cast<std::int64_t>(stamp) - READER_SHIFT, SECONDS_PER_DAY);
    return Date{sys_days{days{day_count}}};
}

//-----------------------------------------------------------------------------
// [SECTION] Reminders and files
//-----------------------------------------------------------------------------

EventRecord event_record_from_reminder(const Reminder& reminder) {
    // A new record is all zeros, and reserved is not set below, so that byte is written as 0.
    EventRecord r;
    r.start_stamp = date_to_legacy_stamp(reminder.start_date);
    r.end_stamp = date_to_legacy_stamp(reminder.end_date);
    r.hour = reminder.hour;
    r.minute = reminder.minute;

    std::uint8_t schedule = static_cast<std::uint8_t>(reminder.time_kind) & ScheduleFlag::TimeKindMask;
    // Daily has no bit of its own; it is written as neither Weekly nor Monthly, and the reader
    // falls back to it in the same way.
    if (reminder.frequency == Frequency::Weekly) schedule |= ScheduleFlag::Weekly;
    if (reminder.frequency == Frequency::Monthly) schedule |= ScheduleFlag::Monthly;
    if (reminder.by_month_mask) schedule |= ScheduleFlag::ByMonthMask;
    if (reminder.by_week_of_month) schedule |= ScheduleFlag::ByWeekOfMonth;
    r.schedule_flags = schedule;

    std::uint8_t options = 0;
    // ExecuteAsap is likewise stored as the absence of both policy bits.
    if (reminder.missed_policy == MissedPolicy::ConfirmThenExecute) options |= OptionFlag::Confirm;
    if (reminder.missed_policy == MissedPolicy::Ignore) options |= OptionFlag::Ignore;
    if (reminder.minimized) options |= OptionFlag::Minimized;
    if (reminder.pending_today) options |= OptionFlag::PendingToday;
    r.option_flags = options;

    std::uint8_t status = 0;
    if (reminder.disabled) status |= StatusFlag::Disabled;
    if (reminder.fired) status |= StatusFlag::Fired;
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
    // The record holds no id, so reading the same file twice gives reminders with different ids.
    reminder.id = next_reminder_id();
    reminder.start_date = legacy_stamp_to_date(r.start_stamp);
    reminder.end_date = legacy_stamp_to_date(r.end_stamp);
    // An hour of 24 or more becomes 23, and a minute of 60 or more becomes 59, each on its own.
    reminder.hour = std::min<std::uint16_t>(r.hour, 23);
    reminder.minute = std::min<std::uint16_t>(r.minute, 59);

    reminder.time_kind = static_cast<TimeKind>(r.schedule_flags &
                                               ScheduleFlag::TimeKindMask); // 8..15 kept: they never fire
    // If a record has both bits set, Weekly wins, and saving the reminder again writes the Weekly
    // bit alone.
    reminder.frequency = (r.schedule_flags & ScheduleFlag::Weekly)    ? Frequency::Weekly
                         : (r.schedule_flags & ScheduleFlag::Monthly) ? Frequency::Monthly
                                                                      : Frequency::Daily;
    reminder.by_month_mask = (r.schedule_flags & ScheduleFlag::ByMonthMask) != 0;
    reminder.by_week_of_month = (r.schedule_flags & ScheduleFlag::ByWeekOfMonth) != 0;

    reminder.missed_policy = (r.option_flags & OptionFlag::Ignore)    ? MissedPolicy::Ignore
                             : (r.option_flags & OptionFlag::Confirm) ? MissedPolicy::ConfirmThenExecute
                                                                      : MissedPolicy::ExecuteAsap;
    reminder.minimized = (r.option_flags & OptionFlag::Minimized) != 0;
    reminder.disabled = (r.status_flags & StatusFlag::Disabled) != 0;
    reminder.fired = (r.status_flags & StatusFlag::Fired) != 0;

    // These three are taken over unclamped, so code that uses them must cope with any 16-bit
    // value.
    reminder.week_spec = r.week;
    reminder.day_spec = r.day;
    reminder.month_spec = r.month;
    reminder.every_choice = std::min<std::uint16_t>(r.every, 6);
    // Any nonzero word counts as on, and is written back as 1.
    reminder.beep = r.beep != 0;
    reminder.about_choice = std::min<std::uint16_t>(r.about, 6);
    reminder.legacy_word1 = r.legacy1;
    reminder.legacy_word2 = r.legacy2;
    // Clamped before the cast, so a unit byte of 200 becomes the enum value 4.
    reminder.preminder_unit = static_cast<PreMinderUnit>(std::min<std::uint8_t>(r.unit, 4));
    reminder.preminder_amount = r.amount;
    reminder.name = decode_legacy_text(r.name);
    reminder.action = decode_legacy_text(r.action);
    reminder.sound = decode_legacy_text(r.sound);
    return reminder;
}

std::optional<Reminder> next_event_record(Bytes file, std::size_t& offset) {
    // On failure the offset is left alone and still points at the start of the short tail.
    if (!in_bounds(file, offset, EVENT_RECORD_SIZE)) return std::nullopt;
    const auto record = file.subspan(offset).first<EVENT_RECORD_SIZE>();
    offset += EVENT_RECORD_SIZE;
    return reminder_from_event_record(decode_event_record(record));
}

std::vector<Reminder> parse_event_file(Bytes file) {
    std::vector<Reminder> reminders;
    // A file of 600 bytes reserves room for 2 reminders; its last 84 bytes form no record.
    reminders.reserve(file.size() / EVENT_RECORD_SIZE);
    std::size_t offset = 0;
    while (auto reminder = next_event_record(file, offset)) reminders.push_back(std::move(*reminder));
    return reminders;
}

std::vector<std::uint8_t> build_event_file(std::span<const Reminder> reminders) {
    std::vector<std::uint8_t> image;
    image.reserve(reminders.size() * EVENT_RECORD_SIZE);
    for (const Reminder& reminder : reminders) {
        // Each record is built afresh from the reminder, and an empty list gives an empty image.
        const EventRecordBytes bytes = encode_event_record(event_record_from_reminder(reminder));
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    return image;
}

} // namespace pingwick
