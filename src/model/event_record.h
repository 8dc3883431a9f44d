// The reminder file: N records of 258 bytes in the legacy product's layout,
// little-endian, no header. Dates are stored as the instant of midnight in
// US Pacific time and read back by date, whichever time zone wrote them.
//
// [SECTION] Record
// [SECTION] Date stamps
// [SECTION] Reminders and files
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Record
//-----------------------------------------------------------------------------

inline constexpr std::size_t EVENT_RECORD_SIZE = 258;

// The bits of the record's three flag bytes.
struct ScheduleFlag {
    enum : std::uint8_t {
        TimeKindMask = 0x0F, // the TimeKind value
        Weekly = 0x10,
        Monthly = 0x20,
        ByMonthMask = 0x40,
        ByWeekOfMonth = 0x80,
    };
};
struct OptionFlag {
    enum : std::uint8_t {
        PendingToday = 0x04,
        Ignore = 0x08,  // missed policy Ignore; wins over Confirm
        Confirm = 0x10, // missed policy ConfirmThenExecute
        Minimized = 0x20,
    };
};
struct StatusFlag {
    enum : std::uint8_t {
        Fired = 0x20,
        Disabled = 0x80,
    };
};

// The fields in file order; the comment gives the byte offset.
struct EventRecord {
    std::uint32_t start_stamp = 0;          // 0
    std::uint32_t end_stamp = 0;            // 4
    std::uint16_t hour = 0;                 // 8
    std::uint16_t minute = 0;               // 10
    std::uint8_t schedule_flags = 0;        // 12: ScheduleFlag bits
    std::uint8_t option_flags = 0;          // 13: OptionFlag bits
    std::uint8_t reserved = 0;              // 14
    std::uint8_t status_flags = 0;          // 15: StatusFlag bits
    std::uint16_t week = 0;                 // 16
    std::uint16_t day = 0;                  // 18
    std::uint16_t month = 0;                // 20
    std::uint16_t every = 0;                // 22
    std::uint16_t beep = 0;                 // 24
    std::uint16_t about = 0;                // 26
    std::uint16_t legacy1 = 0;              // 28
    std::uint16_t legacy2 = 0;              // 30
    std::uint8_t unit = 0;                  // 32
    std::uint8_t amount = 0;                // 33
    std::array<std::uint8_t, 32> name{};    // 34
    std::array<std::uint8_t, 128> action{}; // 66
    std::array<std::uint8_t, 64> sound{};   // 194
};

using EventRecordBytes = std::array<std::uint8_t, EVENT_RECORD_SIZE>;

EventRecordBytes encode_event_record(const EventRecord& record);
EventRecord decode_event_record(std::span<const std::uint8_t, EVENT_RECORD_SIZE> bytes);

// Stores at most field.size() - 1 characters, so the last byte stays NUL: a
// code point below 256 as its byte, any other as '?'.
void encode_legacy_field(std::string_view text, std::span<std::uint8_t> field);

//-----------------------------------------------------------------------------
// [SECTION] Date stamps
//-----------------------------------------------------------------------------

// Whether the whole date lies in US Pacific daylight-saving time: first
// Sunday of April to last Sunday of October up to 2006, second Sunday of
// March to first Sunday of November from 2007 (start included, end not).
bool is_pacific_daylight_date(Date date);

// Seconds from 1970-01-01 00:00 UTC to midnight of the date in US Pacific
// time, clamped to 0 .. 0xFFFFFFFF.
std::uint32_t date_to_legacy_stamp(Date date);

// floor((stamp - 6 h) / 1 day) days after 1970-01-01: any instant from 06:00
// UTC of a date to 05:59:59 UTC of the next gives that date.
Date legacy_stamp_to_date(std::uint32_t stamp);

//-----------------------------------------------------------------------------
// [SECTION] Reminders and files
//-----------------------------------------------------------------------------

EventRecord event_record_from_reminder(const Reminder& reminder);

// A fresh id; the fields the record does not hold keep the run-time
// defaults, and out-of-range values are clamped.
Reminder reminder_from_event_record(const EventRecord& record);

// The reminder of the whole record at `offset`, moving it past the record;
// none when fewer than 258 bytes remain.
std::optional<Reminder> next_event_record(Bytes file, std::size_t& offset);

// One reminder per whole record, in file order; a short tail is ignored.
std::vector<Reminder> parse_event_file(Bytes file);

// The file image: each reminder's record in list order.
std::vector<std::uint8_t> build_event_file(std::span<const Reminder> reminders);

} // namespace pingwick
