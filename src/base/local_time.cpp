/*
 * Expands a strftime-style pattern against a calendar date and time, taking day and month names
 * from fixed English tables. A single left-to-right pass copies plain characters and replaces
 * two-character conversions. The name functions used by that pass are public too, and they clamp
 * their index so that an invalid weekday or month still yields a name.
 */
#include "base/local_time.h"

#include <array>
#include <fmt/format.h>

namespace pingwick {

namespace {

constexpr std::array<std::string_view, 7> WEEKDAY_SHORT = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> WEEKDAY_LONG = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                          "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MONTH_SHORT = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> MONTH_LONG = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};

// A std::chrono::month can hold 0 or 13; such values fall back to January so that the table lookup
// stays in bounds.
unsigned month_index(std::chrono::month month) {
    const unsigned m = static_cast<unsigned>(month);
    return m >= 1 && m <= 12 ? m - 1 : 0;
}

} // namespace

std::string_view english_weekday_short(std::chrono::weekday day) { return WEEKDAY_SHORT[day.c_encoding() % 7]; }
std::string_view english_weekday_long(std::chrono::weekday day) { return WEEKDAY_LONG[day.c_encoding() % 7]; }
std::string_view english_month_short(std::chrono::month month) { return MONTH_SHORT[month_index(month)]; }
std::string_view english_month_long(std::chrono::month month) { return MONTH_LONG[month_index(month)]; }

std::string format_local_time(std::string_view format, const LocalDateTime& time) {
    using namespace std::chrono;
    // The weekday is worked out from the day count, so it cannot disagree with the date.
    const weekday wd{sys_days{time.date}};
    const int year = static_cast<int>(time.date.year());
    const unsigned month = static_cast<unsigned>(time.date.month());
    const unsigned day = static_cast<unsigned>(time.date.day());
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A "%" that ends the pattern is copied as it stands, which also keeps the ++i below
        // inside the text.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        switch (c) {
        case 'a': out += english_weekday_short(wd); break;
        case 'A': out += english_weekday_long(wd); break;
        case 'b': out += english_month_short(time.date.month()); break;
        case 'B': out += english_month_long(time.date.month()); break;
        case 'd': out += fmt::format("{:02}", day); break;
        // Pads with a space where %d pads with a zero: day 5 gives " 5".
        case 'e': out += fmt::format("{:2}", day); break;
        case 'm': out += fmt::format("{:02}", month); break;
        case 'H': out += fmt::format("{:02}", time.hour); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 01.
        case 'I': out += fmt::format("{:02}", time.hour % 12 == 0 ? 12 : time.hour % 12); break;
        case 'M': out += fmt::format("{:02}", time.minute); break;
        case 'S': out += fmt::format("{:02}", time.second); break;
        case 'p': out += time.hour < 12 ? "AM" : "PM"; break;
        case 'Y': out += fmt::format("{}", year); break;
        // The remainder of a negative year is negative, so 100 is added before reducing again:
        // year -1 gives 99.
        case 'y': out += fmt::format("{:02}", ((year % 100) + 100) % 100); break;
        case 'j': {
            // Day of the year counted from 1: 1 February is 31 days after 1 January, so it prints
            // as 032.
            const auto jan1 = sys_days{year_month_day{time.date.year(), January, std::chrono::day{1}}};
            out += fmt::format("{:03}", (sys_days{time.date} - jan1).count() + 1);
            break;
        }
        case '%': out += '%'; break;
        default: out += '%'; out += c;
        }
    }
    return out;
}

} // namespace pingwick
