/*
 * Builds the snooze menu's entries and turns a chosen index back into minutes. Both directions
 * rely on the durations starting at index 1, after the first "<Cancel>".
 */
#include "alerts/snooze_menu.h"

#include <fmt/format.h>

namespace pingwick {

std::string snooze_label(std::uint32_t minutes) {
    if (minutes <= 59) return fmt::format("{} Minutes", minutes);
    // 90 gives "1:30 Hours" and 60 gives "1:00 Hours".
    return fmt::format("{}:{:02} Hours", minutes / 60, minutes % 60);
}

std::vector<std::string> snooze_menu_items() {
    std::vector<std::string> entries;
    entries.reserve(SNOOZE_MINUTES.size() + 2);
    entries.emplace_back(SNOOZE_CANCEL_LABEL);
    for (const std::uint32_t minutes : SNOOZE_MINUTES) entries.push_back(snooze_label(minutes));
    entries.emplace_back(SNOOZE_CANCEL_LABEL);
    return entries;
}

std::optional<std::uint32_t> snooze_entry_minutes(std::size_t index) {
    // Index 17, the last "<Cancel>", fails the second test.
    if (index == 0 || index > SNOOZE_MINUTES.size()) return std::nullopt;
    return SNOOZE_MINUTES[index - 1];
}

void choose_snooze_entry(AlertActionSlot& slot, std::size_t index) {
    // Without minutes the slot keeps its earlier content.
    if (const auto minutes = snooze_entry_minutes(index)) {
        slot.action = AlertAction::Snooze;
        slot.minutes = *minutes;
    }
}

} // namespace pingwick
