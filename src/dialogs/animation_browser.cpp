/*
 * Resolves the browser's two optional selections to a pop-up entry, and builds a new or a test
 * reminder by putting that entry's id, as a tag in angle brackets, before the typed text.
 */
#include "dialogs/animation_browser.h"

namespace pingwick {

const PopupEntry* browser_chosen_entry(const BrowserState& state, std::span<const CartoonLibrary> libraries) {
    if (!state.library || *state.library >= libraries.size()) return nullptr;
    const std::vector<PopupEntry>& entries = libraries[*state.library].entries;
    // The library is settled first because this index counts within its entries. The pointer
    // returned points into that vector, so changing the entries can leave it dangling.
    if (!state.animation || *state.animation >= entries.size()) return nullptr;
    return &entries[*state.animation];
}

Reminder browser_new_reminder(const PopupEntry& entry, std::string_view text) {
    Reminder r = default_reminder();
    r.action = "<" + entry.id + ">" + std::string(text);
    return r;
}

Reminder browser_test_reminder(const PopupEntry& entry, std::string_view text) {
    Reminder r = default_reminder();
    r.name = "Test";
    r.action = "<" + entry.id + ">" + std::string(text.empty() ? std::string_view(BROWSER_TEST_MESSAGE) : text);
    return r;
}

} // namespace pingwick
