/*
 * Pins down the 258-byte legacy event record in both directions, from its parts, the date stamps
 * and fixed-width texts, up to whole records and files. Writer tests look at raw bytes at fixed
 * offsets, while reader tests feed hand-made bytes, such as an hour of 30, and check how they are
 * clamped or ignored. The reminder from full_reminder serves both the offset test and the round
 * trip, so a change to its values must be carried over to the expected bytes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/event_record.h"
#include "base/legacy_text.h"

namespace pingwick {
namespace {

using namespace std::chrono;

Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }
// Days since 1970-01-01, negative before it; for example 2024-07-01 is day 19905.
std::int64_t day_number(Date date) { return sys_days{date}.time_since_epoch().count(); }

//-----------------------------------------------------------------------------
// Date stamps
//-----------------------------------------------------------------------------

TEST(LegacyStamp, MidnightInPacificTimeByTheDaylightSavingRule) {
    struct Case {
        Date date;
        bool daylight;
    };
    // Most dates come in pairs on either side of a change. The day of the change already counts as
    // daylight time in spring and no longer does in autumn, although the clocks change at 2 a.m.
    // on that day. From 2007 on the March and November rule applies, before that the April and
    // October one.
    const std::vector<Case> cases{
        {ymd(2024, 7, 1), true},   {ymd(2024, 12, 1), false},  {ymd(2009, 3, 7), false},
        {ymd(2009, 3, 8), true},                               // second Sunday of March
        {ymd(2009, 10, 31), true}, {ymd(2009, 11, 1), false},  // first Sunday of November
        {ymd(2006, 4, 1), false},  {ymd(2006, 4, 2), true},    // first Sunday of April
        {ymd(2006, 10, 28), true}, {ymd(2006, 10, 29), false}, // last Sunday of October
        {ymd(2006, 3, 12), false}, {ymd(2006, 11, 4), false},  // the later rule does not apply yet
        {ymd(2007, 3, 10), false}, {ymd(2007, 3, 11), true},   {ymd(2007, 10, 28), true},
        {ymd(2007, 11, 4), false}, {ymd(1970, 1, 1), false},   {ymd(1999, 4, 4), true},
        {ymd(2024, 2, 29), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.date.year()) << "-"
                                        << static_cast<unsigned>(c.date.month()) << "-"
                                        << static_cast<unsigned>(c.date.day()));
        EXPECT_EQ(is_pacific_daylight_date(c.date), c.daylight);
        const std::uint32_t stamp = date_to_legacy_stamp(c.date);
        // Midnight in Pacific time is 7 hours (25200 s) after midnight UTC in daylight time and 8
        // hours (28800 s) after it in standard time. The expected value is computed in 64 bits, so
        // a wrapped stamp could not match it by accident.
        EXPECT_EQ(stamp, day_number(c.date) * 86400 + (c.daylight ? 25200 : 28800));
        EXPECT_EQ(legacy_stamp_to_date(stamp), c.date);
    }
    // Two values with the day numbers written out, so that the check does not rest on day_number
    // alone.
    EXPECT_EQ(date_to_legacy_stamp(ymd(2024, 7, 1)), 19905u * 86400u + 25200u);
    EXPECT_EQ(date_to_legacy_stamp(ymd(2024, 12, 1)), 20058u * 86400u + 28800u);
}

// A stamp is an unsigned 32-bit count of seconds. 1969-12-31 would be -86400 + 28800 = -57600,
// which has to become 0 and not wrap round to a date in 2106.
TEST(LegacyStamp, WriterClampsToTheUnsignedRange) {
    EXPECT_EQ(date_to_legacy_stamp(ymd(1969, 12, 31)), 0u);
    EXPECT_EQ(date_to_legacy_stamp(ymd(1900, 1, 1)), 0u);
    EXPECT_EQ(date_to_legacy_stamp(ymd(2200, 1, 1)), 0xFFFFFFFFu);
    // The seconds for this year are far outside 32 bits, so the clamp must come before any
    // narrowing.
    EXPECT_EQ(date_to_legacy_stamp(ymd(-30000, 1, 1)), 0u);
}

// The reader takes 6 hours (21600 s) off and rounds down to whole days. Both writer offsets, 7 and
// 8 hours, fall inside that window, so it needs no daylight saving rule to get the date back.
TEST(LegacyStamp, ReaderTakesAnyInstantFromSixUtcToTheNextDaysSix) {
    struct Case {
        std::uint32_t stamp;
        Date date;
    };
    // Taken as 64 bits because the products below, about 1.7 billion, are cast to the stamp type
    // only at the end.
    const std::int64_t d = day_number(ymd(2024, 7, 1));
    const std::vector<Case> cases{
        {static_cast<std::uint32_t>(d * 86400 + 21600), ymd(2024, 7, 1)},
        {static_cast<std::uint32_t>(d * 86400 + 86400 + 21599), ymd(2024, 7, 1)},
        {static_cast<std::uint32_t>(d * 86400 + 21599), ymd(2024, 6, 30)},
        {static_cast<std::uint32_t>(d * 86400 + 3600 * 13), ymd(2024, 7, 1)}, // another zone's midnight
        {0, ymd(1969, 12, 31)},                                               // floor, not truncation towards zero
        {21599, ymd(1969, 12, 31)},
        {21600, ymd(1970, 1, 1)},
        {0xFFFFFFFFu, Date{sys_days{days{(0xFFFFFFFFll - 21600) / 86400}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(legacy_stamp_to_date(c.stamp), c.date);
    }
}

// The range stops before 2106 because the largest stamp, 0xFFFFFFFF, falls in February of that
// year and later dates are clamped.
TEST(LegacyStamp, EveryDateFrom1970To2105RoundTrips) {
    for (sys_days d = sys_days{ymd(1970, 1, 1)}; d < sys_days{ymd(2106, 1, 1)}; d += days{1}) {
        const Date date{d};
        const std::uint32_t stamp = date_to_legacy_stamp(date);
        if (legacy_stamp_to_date(stamp) != date) {
            ADD_FAILURE() << "day " << d.time_since_epoch().count();
            // One failure is enough: a wrong offset would otherwise report tens of thousands of
            // days.
            break;
        }
    }
}

//-----------------------------------------------------------------------------
// Texts
//-----------------------------------------------------------------------------

TEST(LegacyText, FieldsStoreAtMostAllButTheLastByte) {
    struct Case {
        std::string text;
        std::size_t field_size;
        std::vector<std::uint8_t> expected_prefix;
        std::string read_back;
    };
    const std::string forty(40, 'n');
    // The stored form has one byte per character, so the limit counts characters and not UTF-8
    // bytes. In the last case 30 letters and two "é" need 32 bytes, 31 fit, and one "é" is dropped
    // whole. Its empty prefix means that only the text read back is checked.
    const std::vector<Case> cases{
        {forty, 32, std::vector<std::uint8_t>(31, 'n'), std::string(31, 'n')},
        {"caf\xC3\xA9", 32, {'c', 'a', 'f', 0xE9}, "caf\xC3\xA9"},
        {"a\xE2\x82\xAC"
         "b",
         32,
         {'a', '?', 'b'},
         "a?b"},                                           // the euro sign is above U+00FF
        {"\xE2\x80\xA6", 32, {'?'}, "?"},                  // an ellipsis read from a legacy file goes back as "?"
        {"\xF0\x9F\x98\x80 x", 8, {'?', ' ', 'x'}, "? x"}, // one character, four bytes
        {std::string(30, 'a') + "\xC3\xA9\xC3\xA9", 32, {}, std::string(30, 'a') + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The field starts out full of a non-zero byte, so a terminator that the encoder forgot
        // would show up as extra characters when the text is decoded.
        std::vector<std::uint8_t> field(c.field_size, 0xCC);
        encode_legacy_field(c.text, field);
        EXPECT_EQ(field.back(), 0);
        for (std::size_t k = 0; k < c.expected_prefix.size(); ++k) EXPECT_EQ(field[k], c.expected_prefix[k]) << k;
        EXPECT_EQ(decode_legacy_text(field), c.read_back);
    }
}

//-----------------------------------------------------------------------------
// Records
//-----------------------------------------------------------------------------

Reminder full_reminder() {
    // The values are chosen to differ from the defaults and, for the two-byte fields, to have
    // different high and low bytes, so that a swapped field or byte order shows. The texts are
    // shorter than their fields.
    Reminder r;
    r.name = "Dentist";
    r.action = "<message>Teeth";
    r.sound = "DING.WAV";
    r.start_date = ymd(2024, 7, 1);
    r.end_date = ymd(2024, 12, 1);
    r.hour = 14;
    r.minute = 35;
    r.time_kind = TimeKind::AboutEvery;
    r.frequency = Frequency::Monthly;
    r.by_month_mask = true;
    r.by_week_of_month = true;
    r.day_spec = 0x0102;
    r.week_spec = 0x0304;
    r.month_spec = 0x0506;
    r.every_choice = 5;
    r.about_choice = 4;
    r.beep = true;
    r.legacy_word1 = 0xBEEF;
    r.legacy_word2 = 0x1234;
    r.preminder_unit = PreMinderUnit::Weeks;
    r.preminder_amount = 200;
    r.missed_policy = MissedPolicy::ConfirmThenExecute;
    r.minimized = true;
    r.disabled = true;
    r.fired = true;
    // Written to the record but not read back; the round trip below expects false.
    r.pending_today = true;
    r.snooze_minutes = 9;
    return r;
}

// Offsets are given as plain numbers on purpose: files already on disk have this layout, so a
// failure here means that they would no longer be read correctly.
TEST(EventRecordLayout, WriterPutsEachFieldAtItsOffset) {
    const EventRecordBytes b = encode_event_record(event_record_from_reminder(full_reminder()));
    // The low byte comes first; bytes 0x04 0x03 give 0x0304. u32 joins two such halves, again low
    // half first.
    auto u16 = [&b](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(u32(0), 19905u * 86400u + 25200u);
    EXPECT_EQ(u32(4), 20058u * 86400u + 28800u);
    EXPECT_EQ(u16(8), 14);
    EXPECT_EQ(u16(10), 35);
    // The low four bits hold the time kind, here 7, and 0x20 stands for monthly. 0x40 and 0x80 are
    // the month mask and week-of-month choices, both set here.
    EXPECT_EQ(b[12], 7 | 0x20 | 0x40 | 0x80);
    // 0x10 is confirm-then-execute, 0x20 is minimized and 0x04 is pending today, which gives 0x34
    // together.
    EXPECT_EQ(b[13], 0x10 | 0x20 | 0x04);
    EXPECT_EQ(b[14], 0);
    // 0x80 is disabled and 0x20 is fired.
    EXPECT_EQ(b[15], 0x80 | 0x20);
    // The week spec is stored before the day spec, the other way round from the order in which
    // full_reminder sets them.
    EXPECT_EQ(u16(16), 0x0304);
    EXPECT_EQ(u16(18), 0x0102);
    EXPECT_EQ(u16(20), 0x0506);
    EXPECT_EQ(u16(22), 5);
    EXPECT_EQ(u16(24), 1);
    EXPECT_EQ(u16(26), 4);
    EXPECT_EQ(u16(28), 0xBEEF);
    EXPECT_EQ(u16(30), 0x1234);
    EXPECT_EQ(b[32], 3);
    EXPECT_EQ(b[33], 200);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[34])), "Dentist");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[66])), "<message>Teeth");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[194])), "DING.WAV");
    // The last byte of each text field is zero. The fields are 32, 128 and 64 bytes long and start
    // at 34, 66 and 194, so the record ends at 258.
    EXPECT_EQ(b[65], 0);
    EXPECT_EQ(b[193], 0);
    EXPECT_EQ(b[257], 0);
}

// A default reminder leaves these three bytes at zero, so each case shows just the bits of the one
// member it changes.
TEST(EventRecordLayout, WriterFlagsPerEnumerationValue) {
    struct Case {
        const char* what;
        std::function<void(Reminder&)> set;
        std::uint8_t byte12;
        std::uint8_t byte13;
        std::uint8_t byte15;
    };
    const std::vector<Case> cases{
        {"defaults", [](Reminder&) {}, 0x00, 0x00, 0x00},
        {"weekly", [](Reminder& r) { r.frequency = Frequency::Weekly; }, 0x10, 0x00, 0x00},
        {"time kind in the low bits", [](Reminder& r) { r.time_kind = static_cast<TimeKind>(13); }, 0x0D, 0x00, 0x00},
        {"ignore", [](Reminder& r) { r.missed_policy = MissedPolicy::Ignore; }, 0x00, 0x08, 0x00},
        {"execute asap writes nothing", [](Reminder& r) { r.missed_policy = MissedPolicy::ExecuteAsap; }, 0, 0, 0},
        {"disabled only", [](Reminder& r) { r.disabled = true; }, 0x00, 0x00, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reminder r;
        c.set(r);
        const EventRecordBytes b = encode_event_record(event_record_from_reminder(r));
        EXPECT_EQ(b[12], c.byte12);
        EXPECT_EQ(b[13], c.byte13);
        EXPECT_EQ(b[15], c.byte15);
    }
}

// Leaves out id, pending_today, snooze_minutes and preminder_shown, which the reader sets afresh.
// A new stored field has to be added here, or the round trip will not notice its loss.
void expect_same_stored_fields(const Reminder& a, const Reminder& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.action, b.action);
    EXPECT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.start_date, b.start_date);
    EXPECT_EQ(a.end_date, b.end_date);
    EXPECT_EQ(a.hour, b.hour);
    EXPECT_EQ(a.minute, b.minute);
    EXPECT_EQ(a.time_kind, b.time_kind);
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_EQ(a.day_spec, b.day_spec);
    EXPECT_EQ(a.week_spec, b.week_spec);
    EXPECT_EQ(a.month_spec, b.month_spec);
    EXPECT_EQ(a.by_week_of_month, b.by_week_of_month);
    EXPECT_EQ(a.by_month_mask, b.by_month_mask);
    EXPECT_EQ(a.every_choice, b.every_choice);
    EXPECT_EQ(a.about_choice, b.about_choice);
    EXPECT_EQ(a.preminder_unit, b.preminder_unit);
    EXPECT_EQ(a.preminder_amount, b.preminder_amount);
    EXPECT_EQ(a.missed_policy, b.missed_policy);
    EXPECT_EQ(a.disabled, b.disabled);
    EXPECT_EQ(a.minimized, b.minimized);
    EXPECT_EQ(a.beep, b.beep);
    EXPECT_EQ(a.legacy_word1, b.legacy_word1);
    EXPECT_EQ(a.legacy_word2, b.legacy_word2);
    EXPECT_EQ(a.fired, b.fired);
}

TEST(EventRecordLayout, ReadingAWrittenRecordGivesTheStoredFieldsAndFreshRunTimeState) {
    const Reminder original = full_reminder();
    // The same reminder is written twice so that the check on ids below shows that the reader
    // tells apart even two identical records.
    const std::vector<std::uint8_t> image = build_event_file(std::vector<Reminder>{original, original});
    ASSERT_EQ(image.size(), 2 * EVENT_RECORD_SIZE);
    const std::vector<Reminder> read = parse_event_file(image);
    ASSERT_EQ(read.size(), 2u);
    expect_same_stored_fields(read[0], original);
    EXPECT_FALSE(read[0].pending_today) << "0x04 is not read";
    EXPECT_EQ(read[0].snooze_minutes, 0u);
    EXPECT_FALSE(read[0].preminder_shown);
    EXPECT_NE(read[0].id, read[1].id);
    EXPECT_NE(read[0].id, 0u);
}

// A record of zeros with a few bytes set.
std::vector<std::uint8_t> record_with(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    std::vector<std::uint8_t> record(EVENT_RECORD_SIZE, 0);
    // Each pair is a byte offset in the record and the value to put there; a two-byte field left
    // at one pair has zero in its other byte.
    for (auto [at, value] : bytes) record[at] = value;
    return record;
}

// These records hold combinations and values out of range. The reader must turn each into a usable
// reminder: conflicting flags have a fixed winner, numbers are brought down to their largest valid
// value, and unknown bits have no effect.
TEST(EventRecordReader, FlagPrecedenceAndClamps) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> record;
        std::function<void(const Reminder&)> check;
    };
    const std::vector<Case> cases{
        {"0x10 and 0x20: weekly", record_with({{12, 0x30}}),
         [](const Reminder& r) { EXPECT_EQ(r.frequency, Frequency::Weekly); }},
        {"0x20 alone: monthly", record_with({{12, 0x20}}),
         [](const Reminder& r) { EXPECT_EQ(r.frequency, Frequency::Monthly); }},
        {"neither: daily", record_with({{12, 0xC0}}),
         [](const Reminder& r) {
             // 0xC0 has neither frequency bit, so the frequency falls back to daily while the two
             // upper bits are still taken over.
             EXPECT_EQ(r.frequency, Frequency::Daily);
             EXPECT_TRUE(r.by_month_mask);
             EXPECT_TRUE(r.by_week_of_month);
         }},
        {"time kind 15 kept", record_with({{12, 0x0F}}),
         [](const Reminder& r) { EXPECT_EQ(static_cast<int>(r.time_kind), 15); }},
        {"0x08 and 0x10: ignore", record_with({{13, 0x18}}),
         [](const Reminder& r) { EXPECT_EQ(r.missed_policy, MissedPolicy::Ignore); }},
        {"0x10: confirm", record_with({{13, 0x10}}),
         [](const Reminder& r) { EXPECT_EQ(r.missed_policy, MissedPolicy::ConfirmThenExecute); }},
        {"other option bits ignored", record_with({{13, 0xC7}}),
         [](const Reminder& r) {
             // 0xC7 sets the bits other than 0x08, 0x10 and 0x20. Among them is 0x04, which the
             // writer uses for pending today but the reader passes over.
             EXPECT_EQ(r.missed_policy, MissedPolicy::ExecuteAsap);
             EXPECT_FALSE(r.minimized);
             EXPECT_FALSE(r.pending_today);
         }},
        {"status bits", record_with({{15, 0x5F}}),
         [](const Reminder& r) {
             // 0x5F leaves out exactly 0x80 and 0x20, the disabled and fired bits.
             EXPECT_FALSE(r.disabled);
             EXPECT_FALSE(r.fired);
         }},
        {"hour 30 and minute 75 read as 23:59", record_with({{8, 30}, {10, 75}}),
         [](const Reminder& r) {
             EXPECT_EQ(r.hour, 23);
             EXPECT_EQ(r.minute, 59);
         }},
        {"hour 0x0100 is large, not 0", record_with({{9, 1}}), [](const Reminder& r) { EXPECT_EQ(r.hour, 23); }},
        {"every 9 and about 12 read as 6", record_with({{22, 9}, {26, 12}}),
         [](const Reminder& r) {
             EXPECT_EQ(r.every_choice, 6);
             EXPECT_EQ(r.about_choice, 6);
         }},
        {"unit 7 reads as months", record_with({{32, 7}}),
         [](const Reminder& r) { EXPECT_EQ(r.preminder_unit, PreMinderUnit::Months); }},
        {"any beep value but 0", record_with({{25, 0x80}}), [](const Reminder& r) { EXPECT_TRUE(r.beep); }},
        {"text fields without NUL",
         [] {
             // The lambda is called on the spot to build the record. Without a terminator the
             // reader must stop at the end of each field, giving 32, 128 and 64 characters, one
             // more than the writer would store, and must not run on into the next field.
             auto rec = record_with({});
             std::fill(rec.begin() + 34, rec.end(), std::uint8_t{'z'});
             return rec;
         }(),
         [](const Reminder& r) {
             EXPECT_EQ(r.name, std::string(32, 'z'));
             EXPECT_EQ(r.action, std::string(128, 'z'));
             EXPECT_EQ(r.sound, std::string(64, 'z'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reminders = parse_event_file(c.record);
        // Stops here if there is no reminder, since the check below takes the first one.
        ASSERT_EQ(reminders.size(), 1u);
        c.check(reminders[0]);
    }
}

// A trailing part of a record is dropped without giving up the whole ones before it. 600 bytes
// hold two records of 258 and 84 bytes that are ignored.
TEST(EventRecordReader, WholeRecordsOnly) {
    struct Case {
        std::size_t size;
        std::size_t reminders;
    };
    for (const Case c : {Case{0, 0}, Case{257, 0}, Case{258, 1}, Case{600, 2}, Case{774, 3}}) {
        const std::vector<std::uint8_t> file(c.size, 0x41);
        EXPECT_EQ(parse_event_file(file).size(), c.reminders) << c.size << " bytes";
    }
    const std::vector<std::uint8_t> file(600, 0);
    std::size_t offset = 0;
    EXPECT_TRUE(next_event_record(file, offset));
    EXPECT_EQ(offset, 258u);
    EXPECT_TRUE(next_event_record(file, offset));
    EXPECT_FALSE(next_event_record(file, offset)) << "84 bytes left";
    // A failed call leaves the offset where the last whole record ended, 2 * 258 = 516.
    EXPECT_EQ(offset, 516u);
}

} // namespace
} // namespace pingwick
