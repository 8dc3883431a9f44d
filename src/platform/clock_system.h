// What clock_posix.cpp and clock_win32.cpp give clock.cpp.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace pingwick::platform {

// Nanoseconds since 1970-01-01 00:00 UTC.
std::int64_t system_unix_nanos();

// The local calendar time of an instant in seconds since 1970; none when the
// system refuses the instant.
std::optional<std::tm> system_local_tm(std::int64_t unix_seconds);

} // namespace pingwick::platform
