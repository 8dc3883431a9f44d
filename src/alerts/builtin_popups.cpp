/*
 * Turns the static table into the first library of the list, storing each row's number as the
 * entry's index so popup_tones can find the row again.
 */
#include "alerts/builtin_popups.h"

#include <string>

namespace pingwick {

CartoonLibrary builtin_library() {
    CartoonLibrary library;
    library.name = std::string(BUILTIN_LIBRARY_NAME);
    for (std::size_t row = 0; row < BUILTIN_POPUPS.size(); ++row) {
        PopupEntry entry;
        entry.id = std::string(BUILTIN_POPUPS[row].id);
        entry.description = std::string(BUILTIN_POPUPS[row].description);
        entry.kind = PopupKind::BuiltIn;
        entry.index = static_cast<std::int64_t>(row);
        entry.library_index = 0;
        library.entries.push_back(std::move(entry));
    }
    // Its kind is not one that pick_random collects, so the randomiser can stand among its own
    // candidates without being drawn.
    PopupEntry random;
    random.id = std::string(RANDOM_BUILTIN_ID);
    random.description = "Randomizer: Picks a different pop-up each time";
    random.kind = PopupKind::Random;
    random.library_index = 0;
    library.entries.push_back(std::move(random));
    return library;
}

} // namespace pingwick
