// A local calendar date and time, and strftime-style formatting with English
// day and month names that never depend on the machine's locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace pingwick {

struct LocalDateTime {
    std::chrono::year_month_day date{std::chrono::year{1970}, std::chrono::January, std::chrono::day{1}};
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..60
    int millisecond = 0; // 0..999, of the same instant as the fields above
};

// Supports %a %A %b %B %d %e %H %I %M %S %p %Y %y %m %j and %%; any other
// conversion is copied as it stands.
std::string format_local_time(std::string_view format, const LocalDateTime& time);

std::string_view english_weekday_short(std::chrono::weekday day);
std::string_view english_weekday_long(std::chrono::weekday day);
std::string_view english_month_short(std::chrono::month month);
std::string_view english_month_long(std::chrono::month month);

} // namespace pingwick
