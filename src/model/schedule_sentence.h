// The English sentence that describes a reminder's schedule, as the editor,
// the list's details and the text export show it. Built from fixed fragments in
// a fixed order; their odd spacing is the program's own and stays.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/reminder.h"

namespace pingwick {

std::string schedule_sentence(const Reminder& reminder);

// The names of the set bits (bit i names[i]) as an English list: "a", "a and
// b", "a, b and c". Bits beyond the table are ignored; none when no name is set.
std::optional<std::string> join_names(std::uint32_t mask, std::span<const std::string_view> names);

// Appends the month part to the day part `text`. With an interval of every
// month a trailing ", " of the day part becomes the full stop instead.
void month_clause(std::uint16_t month_spec, bool by_month_mask, std::string& text);

} // namespace pingwick
