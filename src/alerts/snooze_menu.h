// The Snooze menu of every alert that belongs to a stored reminder: a
// "Snooze" button whose menu lists the durations between two "<Cancel>"
// entries. Choosing a duration writes Snooze and its minutes into the alert's
// action slot.
//
// [SECTION] Durations
// [SECTION] Menu
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alerts/alert.h"
#include "base/geometry.h"

namespace pingwick {

// [SECTION] Durations

inline constexpr std::array<std::uint32_t, 16> SNOOZE_MINUTES{2,  5,  8,   10,  15,  20,  30,  45,
                                                              60, 90, 120, 180, 240, 360, 480, 720};

// "{} Minutes" up to 59 minutes, else "{}:{:02} Hours" (plural for one hour too).
std::string snooze_label(std::uint32_t minutes);

// [SECTION] Menu

inline constexpr const char* SNOOZE_BUTTON_LABEL = "Snooze";
inline constexpr const char* SNOOZE_CANCEL_LABEL = "<Cancel>";
inline constexpr float SNOOZE_MENU_MIN_WIDTH = 110; // points

// The 18 entries top to bottom: "<Cancel>", the durations, "<Cancel>".
std::vector<std::string> snooze_menu_items();

// The minutes of the entry at `index`; none for both "<Cancel>" entries and
// an index past the end.
std::optional<std::uint32_t> snooze_entry_minutes(std::size_t index);

// Writes the choice of entry `index` into the slot: Snooze with its minutes
// for a duration, nothing for "<Cancel>".
void choose_snooze_entry(AlertActionSlot& slot, std::size_t index);

// The "Snooze" button filling `r` (in the current window's control
// coordinates); while open, its menu of snooze_menu_items() in a window of
// its own, so every entry shows whatever the size of the alert. A choice is
// written into the slot and closes the menu.
void snooze_menu_button(const Rect& r, AlertActionSlot& slot);

// Where an alert body places the Snooze menu: the button in `r`.
void snooze_menu_at(const Rect& r, AlertActionSlot& slot);

} // namespace pingwick
