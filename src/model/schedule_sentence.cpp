/*
 * Puts a reminder's schedule into one English sentence. schedule_sentence joins a time part, a day
 * part and, where it applies, a Pre-Minder note. Pieces that expect more text end in ", " and the
 * last one supplies the full stop, mostly through month_clause, which relies on that ending.
 * Stored choices are brought into range before they index a table, so odd values still give a
 * sentence.
 */
#include "model/schedule_sentence.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fmt/format.h>

#include "base/local_time.h"

namespace pingwick {

namespace {

// Entry 0 is never used: an interval of one has its own wording.
constexpr std::array<std::string_view, 6> INTERVAL_WORDS = {"", "other ", "three ", "four ", "five ", "six "};
// The position is the bit number in day_spec, so the order must stay Monday first; the week and
// month names follow their masks in the same way.
constexpr std::array<std::string_view, 7> WEEKDAY_NAMES = {"Mondays", "Tuesdays",  "Wednesdays", "Thursdays",
                                                           "Fridays", "Saturdays", "Sundays"};
constexpr std::array<std::string_view, 5> WEEK_NAMES = {"first", "second", "third", "fourth", "last"};
constexpr std::array<std::string_view, 12> MONTH_NAMES = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

// Takes the stored value, which is the interval less one: 1 gives "other ", 2 gives "three ".
// Values above 5 use the last entry. The words bring their own trailing space.
std::string_view interval_word(std::uint16_t interval) { return INTERVAL_WORDS[std::min<std::uint16_t>(interval, 5)]; }

// "{h}:{mm}" with the hour on a 12-hour clock, right-aligned in two places.
std::string clock_text(const Reminder& r) {
    // Hours 0 and 12 both come out as 0 and are shown as 12; 15:07 gives " 3:07".
    unsigned h12 = r.hour < 12 ? r.hour : r.hour - 12u;
    if (h12 == 0) h12 = 12;
    return fmt::format("{:2}:{:02}", h12, r.minute);
}

std::string_view half(const Reminder& r) { return r.hour < 12 ? "AM" : "PM"; }

std::string time_part(const Reminder& r) {
    switch (r.time_kind) {
    // The remainder keeps the index inside the seven choices: a stored 9 reads as choice 2.
    case TimeKind::AtEvery: return fmt::format("Reminder occurs every {}, ", PERIODS[r.every_choice % 7]);
    case TimeKind::AtStartup: return "Reminder occurs at Windows Startup, ";
    case TimeKind::AtShutdown: return "Reminder occurs at Windows Shutdown, ";
    case TimeKind::AtFirstStartupOfDay: return "Reminder occurs at the first Windows Startup of the day, ";
    case TimeKind::AtShutdownAfter:
        return fmt::format("Reminder occurs at Windows Shutdown, but only after {} {}, ", clock_text(r), half(r));
    case TimeKind::About:
        // about_choice has two meanings: a window around the set time here, a period for
        // AboutEvery.
        return fmt::format("Reminder occurs at about {} {} (+/- {}), ", clock_text(r), half(r),
                           WINDOWS[r.about_choice % 7]);
    case TimeKind::AboutEvery: return fmt::format("Reminder occurs about every {}, ", PERIODS[r.about_choice % 7]);
    default: return fmt::format("Reminder occurs at {} {}, ", clock_text(r), half(r)); // At, and 8..15
    }
}

std::string ordinal(unsigned n) {
    std::string_view suffix = "th";
    const unsigned last_two = n % 100;
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3: 12 gives "12th", 22 gives "22nd".
    if (last_two < 11 || last_two > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return fmt::format("{}{}", n, suffix);
}

std::string weekly_part(const Reminder& r) {
    std::string text;
    // Bits above Sunday name no day; without the mask they would defeat the comparisons with 0x1F
    // (Monday to Friday) and 0x60 (Saturday and Sunday).
    const unsigned days_mask = r.day_spec & 0x7Fu;
    if (days_mask == 0) {
        text = "(on what days?), ";
    } else if (days_mask == 0x1F) {
        text = "each weekday, ";
    } else if (days_mask == 0x60) {
        text = "weekends, ";
    } else {
        // The dereference is sound because the mask is not 0 here and each of its seven bits has a
        // name.
        text = fmt::format("on {}, ", *join_names(days_mask, WEEKDAY_NAMES));
    }

    if (r.by_week_of_month) {
        const std::uint16_t weeks = r.week_spec;
        if (const auto names = join_names(weeks, WEEK_NAMES)) {
            text += fmt::format("on the {} week{} of ", *names, std::popcount(weeks) > 1 ? "s" : "");
        } else {
            text += "(in what weeks?), ";
        }
        // The text ends in "of " and needs a month phrase, as in "on Mondays, on the first and
        // last weeks of every month." A week mask of 0 goes on to month_clause, which turns its
        // final ", " into a full stop.
        if (weeks != 0 && !r.by_month_mask) {
            if (r.month_spec == 0) {
                text += "every month.";
            } else if (r.month_spec == 1) {
                text += "every other month.";
            } else {
                text += fmt::format("every {}months.", interval_word(r.month_spec));
            }
            return text;
        }
    } else if (r.week_spec != 0) {
        text += fmt::format("every {}weeks, ", interval_word(r.week_spec));
    }
    month_clause(r.month_spec, r.by_month_mask, text);
    return text;
}

std::string day_part(const Reminder& r) {
    // Comes before the frequency, which occurs_on ignores for a one-day reminder too.
    if (r.is_one_day()) {
        // Only the date is set, since the format prints no time of day.
        LocalDateTime when;
        when.date = r.start_date;
        return fmt::format("on {}.", format_local_time("%a, %B %d, %Y", when));
    }
    std::string text;
    switch (r.frequency) {
    case Frequency::Daily:
        text = r.day_spec == 0 ? std::string("every day, ") : fmt::format("every {} days, ", r.day_spec + 1u);
        break;
    // weekly_part finishes its own sentence; breaking out instead would add a second month clause.
    case Frequency::Weekly: return weekly_part(r);
    default:
        if (r.day_spec == 0) {
            text = "on the first day of the month, ";
        } else if (r.day_spec <= 30) {
            text = fmt::format("on the {} day of the month, ", ordinal(r.day_spec + 1u));
        } else {
            text = "on the last day of the month, ";
        }
        break;
    }
    month_clause(r.month_spec, r.by_month_mask, text);
    return text;
}

} // namespace

// Names the set bits in order and ignores bits beyond the list. None means no named bit was set,
// which callers word as a question.
std::optional<std::string> join_names(std::uint32_t mask, std::span<const std::string_view> names) {
    std::array<std::string_view, 32> chosen{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
        if ((mask >> i) & 1u) chosen[count++] = names[i];
    }
    if (count == 0) return std::nullopt;
    std::string text(chosen[0]);
    for (std::size_t i = 1; i < count; ++i) {
        // Only the last name is joined by "and": bits 0, 2 and 4 of the weekdays give "Mondays,
        // Wednesdays and Fridays".
        text += i + 1 == count ? " and " : ", ";
        text += chosen[i];
    }
    return text;
}

void month_clause(std::uint16_t month_spec, bool by_month_mask, std::string& text) {
    if (by_month_mask) {
        // Both texts start with a space, so after ", " the sentence holds two.
        if (const auto names = join_names(month_spec, MONTH_NAMES)) {
            text += fmt::format(" in {}.", *names);
        } else {
            text += " (in what month?).";
        }
        return;
    }
    if (month_spec == 0) {
        // Every month goes unsaid after a complete phrase: "every day, " becomes "every day." Text
        // ending otherwise, such as "of ", gets the words.
        if (text.ends_with(", ")) {
            text.replace(text.size() - 2, 2, ".");
        } else {
            text += "every month.";
        }
    } else if (month_spec == 1) {
        text += "every other month.";
    } else {
        text += fmt::format("every {}months.", interval_word(month_spec));
    }
}

std::string schedule_sentence(const Reminder& r) {
    // A disabled reminder shows nothing of its schedule.
    if (r.disabled) return "This reminder is currently disabled.";
    // The time part must come first, as it opens the sentence: a daily 9:00 reminder reads
    // "Reminder occurs at  9:00 AM, every day.", the second space coming from the padded hour.
    std::string sentence = time_part(r);
    sentence += day_part(r);
    // The same two kinds that early_preminder accepts, so a lead stored with another kind is not
    // announced.
    const bool preminder_kind = r.time_kind == TimeKind::At || r.time_kind == TimeKind::AtFirstStartupOfDay;
    if (preminder_kind && r.preminder_amount != 0) {
        sentence += fmt::format("  Pre-Minder is set for {} {} in advance.", r.preminder_amount,
                                PRE_MINDER_UNIT_LABELS[static_cast<unsigned>(r.preminder_unit) % 5]);
    }
    return sentence;
}

} // namespace pingwick
