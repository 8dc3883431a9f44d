/*
 * Decides on which dates a reminder occurs, finds the next such date and works out early
 * Pre-Minders. occurs_on joins a day rule and a month rule, and both searches rest on it or on the
 * same helpers. next_active_date repeats the daily and monthly day rules as arithmetic, so a
 * change to day_rule must be made there too, or it will disagree with next_active_date_by_day.
 * early_preminder turns a lead into a target date and asks occurs_on about it.
 */
#include "model/schedule_rules.h"

#include <algorithm>

namespace pingwick {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Long enough to reach the same calendar date a year on, even across a leap day. No result means
// none within this window, not none ever: a yearly 29 February can lie further off.
constexpr int LOOK_AHEAD_DAYS = 366;

// Monday 0 ... Sunday 6.
unsigned weekday_index(sys_days day) { return std::chrono::weekday{day}.iso_encoding() - 1; }

// Shifting a 32-bit value by 32 or more is undefined, hence the test before the shift.
bool has_bit(std::uint32_t mask, unsigned bit) { return bit < 32 && ((mask >> bit) & 1u) != 0; }

// The period must not be 0; callers pass a stored value plus one. A count of 0 matches, so the
// start itself always fits its interval.
bool is_multiple(long long count, long long period) { return count % period == 0; }

long long day_number(Date date) { return sys_days{date}.time_since_epoch().count(); }

// Months from the start's month to the date's month.
long long months_between(Date from, Date to) {
    // Only year and month count: 31 January to 1 February is 1, and November 2024 to February 2025
    // is 12 + (2 - 11) = 3. The casts to signed types keep the month difference from wrapping.
    return (static_cast<long long>(static_cast<int>(to.year())) - static_cast<int>(from.year())) * 12 +
           (static_cast<long long>(static_cast<unsigned>(to.month())) - static_cast<unsigned>(from.month()));
}

bool month_rule(const Reminder& r, Date date) {
    if (r.by_month_mask) {
        const unsigned month = static_cast<unsigned>(date.month());
        return month >= 1 && month <= 12 && has_bit(r.month_spec, month - 1);
    }
    if (r.month_spec == 0) return true;
    // month_spec 2 is every third month: from a January start, April (3 % 3) and July (6 % 3)
    // match, February does not.
    return is_multiple(months_between(r.start_date, date), r.month_spec + 1LL);
}

bool week_of_month_rule(const Reminder& r, unsigned day, unsigned month_length) {
    // Days 29 to 31 land on bit 4 as well, the "last" week.
    if (day >= 1 && has_bit(r.week_spec, (day - 1) / 7)) return true;
    // The last week is the final seven days, so it can overlap the fourth: in a 30-day month days
    // 24 to 30 match bit 4, and 24 to 28 match bit 3 as well.
    return has_bit(r.week_spec, 4) && day + 7 > month_length;
}

// The day rule for a date of known day number, weekday and month length.
bool day_rule(const Reminder& r, long long start_number, long long number, unsigned weekday, unsigned day,
              unsigned month_length) {
    const long long from_start = number - start_number;
    switch (r.frequency) {
    case Frequency::Daily: return r.day_spec == 0 || is_multiple(from_start, r.day_spec + 1LL);
    case Frequency::Weekly:
        if (!has_bit(r.day_spec, weekday)) return false;
        if (r.by_week_of_month) return week_of_month_rule(r, day, month_length);
        // Weeks are blocks of seven days from the start date, not calendar weeks. With week_spec 1
        // and a Wednesday start, the first Monday is day 5 (block 0, matches) and the next is day
        // 12 (block 1, skipped).
        return r.week_spec == 0 || is_multiple(from_start / 7, r.week_spec + 1LL);
    // Also takes frequency values outside the enumeration. day_spec 30 means the 31st and skips
    // shorter months, while anything above 30 follows the month's length.
    default: return r.day_spec > 30 ? day == month_length : day == r.day_spec + 1u;
    }
}

} // namespace

bool occurs_on(const Reminder& r, Date date) {
    // One-day reminders are settled first, since frequency and masks play no part for them.
    if (r.is_one_day()) {
        if (date == r.start_date) return true;
        // A one-day reminder that never fired stays due on every later day.
        return date > r.start_date && !r.fired;
    }
    if (date < r.start_date || date > r.end_date) return false;
    const sys_days day_point{date};
    const bool day_ok = day_rule(r, day_number(r.start_date), day_point.time_since_epoch().count(),
                                 weekday_index(day_point), static_cast<unsigned>(date.day()), days_in_month(date));
    return day_ok && month_rule(r, date);
}

std::optional<Date> next_active_date_by_day(const Reminder& r, Date from) {
    const sys_days first{from};
    for (int i = 1; i <= LOOK_AHEAD_DAYS; ++i) {
        const Date date{first + days{i}};
        if (occurs_on(r, date)) return date;
    }
    return std::nullopt;
}

std::optional<Date> next_active_date(const Reminder& r, Date from) {
    // Impossible dates (only from a damaged record) compare differently as
    // calendar fields than as day counts; the plain definition settles them.
    if (!r.start_date.ok() || !r.end_date.ok() || !from.ok()) return next_active_date_by_day(r, from);
    const long long window_first = day_number(from) + 1;
    const long long window_last = day_number(from) + LOOK_AHEAD_DAYS;
    const long long start = day_number(r.start_date);

    if (r.is_one_day()) {
        if (start >= window_first) {
            if (start <= window_last) return r.start_date;
            return std::nullopt;
        }
        // The start is on or before `from` here, so an unfired reminder is overdue on the very
        // next day, as in occurs_on.
        if (!r.fired) return Date{sys_days{days{window_first}}};
        return std::nullopt;
    }

    // Day numbers, both ends included: the search window cut to the reminder's own dates. Nothing
    // before the start is ever tried, which keeps the remainders below from going negative.
    const long long first = std::max(window_first, start);
    const long long last = std::min(window_last, day_number(r.end_date));
    if (first > last) return std::nullopt;
    // Masks without a usable bit never match; say so without walking the year.
    if (r.frequency == Frequency::Weekly && (r.day_spec & 0x7F) == 0) return std::nullopt;
    if (r.by_month_mask && (r.month_spec & 0xFFF) == 0) return std::nullopt;

    using std::chrono::year_month;
    const Date first_date{sys_days{days{first}}};
    year_month month{first_date.year(), first_date.month()};
    for (;;) {
        const Date month_start{month.year(), month.month(), std::chrono::day{1}};
        const long long month_first = day_number(month_start);
        if (month_first > last) return std::nullopt;
        const unsigned month_length = days_in_month(month_start);
        // The part of this month inside the range; only the first and last months are cut short.
        // lo never exceeds hi, so the every-day case can take lo untested.
        const long long lo = std::max(first, month_first);
        const long long hi = std::min(last, month_first + month_length - 1);
        // The first of the month may precede start_date, which is harmless because month_rule
        // reads only year and month.
        if (month_rule(r, month_start)) {
            std::optional<long long> hit;
            switch (r.frequency) {
            case Frequency::Daily:
                if (r.day_spec == 0) {
                    hit = lo;
                } else {
                    const long long period = r.day_spec + 1LL;
                    const long long rest = (lo - start) % period;
                    // Rounds lo up to the next multiple of the period. With start 100, period 3
                    // and lo 105, rest is 2 and the candidate is 106, six days after the start.
                    const long long candidate = rest == 0 ? lo : lo + (period - rest);
                    // A candidate in the next month is dropped, since that month must pass
                    // month_rule first. The next round counts from start again, so the rhythm is
                    // kept.
                    if (candidate <= hi) hit = candidate;
                }
                break;
            case Frequency::Weekly: {
                unsigned weekday = weekday_index(sys_days{days{lo}});
                for (long long n = lo; n <= hi; ++n) {
                    const auto day = static_cast<unsigned>(n - month_first + 1);
                    if (day_rule(r, start, n, weekday, day, month_length)) {
                        hit = n;
                        break;
                    }
                    weekday = weekday == 6 ? 0 : weekday + 1;
                }
                break;
            }
            default: {
                const long long day = r.day_spec > 30 ? month_length : r.day_spec + 1LL;
                // A month without that day has no occurrence.
                if (day <= month_length) {
                    const long long candidate = month_first + day - 1;
                    // In the first month the day may already be past: after 20 March, the 15th
                    // falls before lo and April supplies it.
                    if (candidate >= lo && candidate <= hi) hit = candidate;
                }
                break;
            }
            }
            // Months are visited in order and each case yields the month's earliest match, so the
            // first hit is the answer.
            if (hit) return Date{sys_days{days{*hit}}};
        }
        month += std::chrono::months{1};
    }
}

EarlyPreminder early_preminder(const Reminder& r, Date today) {
    const bool kind_ok = r.time_kind == TimeKind::At || r.time_kind == TimeKind::AtFirstStartupOfDay;
    // The unit is checked as a number because a stored value can lie outside the enumeration.
    if (!kind_ok || r.preminder_amount == 0 || r.disabled || static_cast<unsigned>(r.preminder_unit) > 4) {
        return {false, 0};
    }
    const std::int32_t t = minute_of_day(r.hour, r.minute);
    const std::int32_t amount = r.preminder_amount;
    const sys_days today_point{today};
    switch (r.preminder_unit) {
    case PreMinderUnit::Minutes:
    case PreMinderUnit::Hours: {
        const std::int32_t lead = r.preminder_unit == PreMinderUnit::Minutes ? amount : amount * 60;
        // A lead within the time of day falls on the occurrence's own day: the
        // minute tick deals with it.
        if (t >= lead) return {false, t};
        // Rounds the part of the lead that reaches before midnight up to whole days. At 01:00 with
        // 3 hours' lead, t is 60 and lead 180: (120 + 1439) / 1440 = 1 day, and the minute is 60 +
        // 1440 - 180 = 1320, so 22:00 today for tomorrow's occurrence.
        const std::int32_t whole_days = (lead - t + 1439) / 1440;
        return {occurs_on(r, Date{today_point + days{whole_days}}), t + whole_days * 1440 - lead};
    }
    case PreMinderUnit::Days: return {occurs_on(r, Date{today_point + days{std::min(amount, 180)}}), t};
    case PreMinderUnit::Weeks: return {occurs_on(r, Date{today_point + days{7 * std::min(amount, 52)}}), t};
    case PreMinderUnit::Months: {
        using std::chrono::year_month;
        const year_month target_month = year_month{today.year(), today.month()} +
                                        std::chrono::months{std::min(amount, 12)};
        const Date month_start{target_month.year(), target_month.month(), std::chrono::day{1}};
        // Keeps the target a real date: one month after 31 January becomes the last day of
        // February.
        const unsigned day = std::min(static_cast<unsigned>(today.day()), days_in_month(month_start));
        return {occurs_on(r, Date{target_month.year(), target_month.month(), std::chrono::day{day}}), t};
    }
    }
    return {false, 0};
}

} // namespace pingwick
