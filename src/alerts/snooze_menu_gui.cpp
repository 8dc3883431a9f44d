/*
 * Offers the snooze entries behind a menu button and hands a picked entry to choose_snooze_entry
 * with the caller's slot.
 */
#include "alerts/snooze_menu.h"

#include "ui/controls.h"

namespace pingwick {

void snooze_menu_button(const Rect& r, AlertActionSlot& slot) {
    // Built once, on the first call, and reused by every later one.
    static const std::vector<std::string> SNOOZE_ENTRIES = snooze_menu_items();
    if (const auto picked = menu_window_button_at(r, "snooze", SNOOZE_BUTTON_LABEL, SNOOZE_ENTRIES,
                                                  SNOOZE_MENU_MIN_WIDTH)) {
        choose_snooze_entry(slot, *picked);
    }
}

void snooze_menu_at(const Rect& r, AlertActionSlot& slot) { snooze_menu_button(r, slot); }

} // namespace pingwick
