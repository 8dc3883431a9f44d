// The English sentence that describes a reminder's schedule, as the editor,
// the list's details and the text export show it. Built from fixed fragments in
// a fixed order; their odd spacing is the program's own and stays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/reminder.h"

namespace pingwick {

// The words for `every_choice` (and About Every's `about_choice`) and for
// About's `about_choice`, position = choice; the editor's drop-downs list them.
inline constexpr std::array<std::string_view, 7> PERIODS = {"15 minutes", "30 minutes", "hour",    "2 hours",
                                                            "4 hours",    "6 hours",    "12 hours"};
inline constexpr std::array<std::string_view, 7> WINDOWS = {"1 Minute", "5 Minutes", "15 Minutes", "30 Minutes",
                                                            "1 Hour",   "2 Hours",   "4 Hours"};

std::string schedule_sentence(const Reminder& reminder);

// The names of the set bits (bit i names[i]) as an English list: "a", "a and
// b", "a, b and c". Bits beyond the table are ignored; none when no name is set.
std::optional<std::string> join_names(std::uint32_t mask, std::span<const std::string_view> names);

// Appends the month part to the day part `text`. With an interval of every
// month a trailing ", " of the day part becomes the full stop instead.
void month_clause(std::uint16_t month_spec, bool by_month_mask, std::string& text);

} // namespace pingwick
