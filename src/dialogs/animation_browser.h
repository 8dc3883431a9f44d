// The Animation Browser: every pop-up an action can name, by library, with a
// message to test it with or to start a new reminder from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "media/cartoon_library.h"
#include "model/reminder.h"

namespace pingwick {

struct BrowserState {
    std::optional<std::size_t> library;   // into AppState's libraries
    std::optional<std::size_t> animation; // into that library's entries
    std::string text;                     // the message typed
};

enum class BrowserButton : std::uint8_t { None = 0, Close = 1, NewReminder = 2, TestNow = 3, Help = 4 };

inline constexpr std::size_t BROWSER_TEXT_MAX_CHARS = 112;
inline constexpr const char* BROWSER_TEST_MESSAGE = "This is a test of an animated reminder.";

// The entry both selections name; none when either is out of range.
const PopupEntry* browser_chosen_entry(const BrowserState& state, std::span<const CartoonLibrary> libraries);

// default_reminder with the action "<id>" + text (the text as typed).
Reminder browser_new_reminder(const PopupEntry& entry, std::string_view text);

// default_reminder named "Test" with the action "<id>" + the text, or the
// test message when the text is empty.
Reminder browser_test_reminder(const PopupEntry& entry, std::string_view text);

// The two lists, the message field, the buttons and the status line: the
// button pressed this frame (a double-click on an animation is Test Now).
BrowserButton animation_browser_ui(BrowserState& state, const std::vector<std::string>& library_names,
                                   const std::vector<std::vector<std::string>>& descriptions,
                                   const std::string& library_status);

} // namespace pingwick
