// The Action Chooser: the editor's sub-dialog that picks what a reminder does
// (a message box, a file or program, a Start-menu item, an animated pop-up).
// Its state, the rules that open it and turn it into an action, and its body.
//
// [SECTION] State
// [SECTION] Opening and the chosen action
// [SECTION] Body
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "dialogs/start_menu.h"
#include "media/cartoon_library.h"
#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

enum class ActionTab : std::uint8_t {
    MessageBox = 0,
    FilesAndDocuments = 1,
    StartMenuItems = 2,
    AnimatedReminders = 3,
};

inline constexpr std::size_t ACTION_TAB_COUNT = 4;

// "Message Box", "Files and Documents", "Start Menu Items", "Animated Reminders".
std::string_view action_tab_name(ActionTab tab);

struct ActionsState {
    ActionTab tab = ActionTab::MessageBox;
    std::string message;                // the Message Box tab
    std::string path;                   // shared by Files and Documents and Start Menu Items
    bool start_minimized = false;       // shared by the same two tabs
    std::vector<StartMenuEntry> groups; // filled by the app on the first visit of Start Menu Items
    std::optional<std::size_t> group_selection;
    std::vector<StartMenuEntry> items; // of the selected group
    std::optional<std::size_t> item_selection;
    std::optional<std::size_t> library_selection;
    std::optional<std::size_t> animation_selection;
    std::string animation_text; // the Animated Reminders tab
};

enum class ActionsButton : std::uint8_t { None = 0, Ok = 1, Cancel = 2, TestNow = 3, Help = 4 };

//-----------------------------------------------------------------------------
// [SECTION] Opening and the chosen action
//-----------------------------------------------------------------------------

// The state for the editor's working reminder and its text: the tab follows
// the action's kind; a pop-up tag selects the last library's first entry with
// that id (ASCII case ignored).
ActionsState actions_state_for(const Reminder& reminder, std::string_view text,
                               std::span<const CartoonLibrary> libraries);

struct ActionChoice {
    std::string action;
    std::string text;
    bool minimized = false;

    bool operator==(const ActionChoice&) const = default;
};

// What the current tab makes; none for a blank path or no pop-up chosen.
std::optional<ActionChoice> build_action(const ActionsState& state, std::span<const CartoonLibrary> libraries);

// default_reminder named "Test" with the choice's action and minimized flag.
Reminder action_test_reminder(const ActionChoice& choice);

// Clicking an item takes its command, else its quoted path. The lists
// themselves are read by the app when the body reports a tab or a group
// chosen (app/dialogs/action_chooser_acting.h).
void choose_item(ActionsState& state);

//-----------------------------------------------------------------------------
// [SECTION] Body
//-----------------------------------------------------------------------------

struct ActionChooserLists {
    std::vector<std::string> stored_messages;              // newest first
    std::vector<std::string> library_names;                // in library order
    std::vector<std::vector<std::string>> animation_lists; // each library's entry descriptions
};

// What the user did this frame beside the buttons. A tab or a group chosen
// is already in the state; the app fills the lists that follow from it.
struct ActionsReport {
    bool browse_files = false; // "Browse Files..." clicked
    bool tab_chosen = false;   // a tab button clicked
    bool group_chosen = false; // a Start-menu group clicked
};

// The tabs, the current tab's page and the buttons at their rectangles in
// dialog units inside the current dialog frame, writing into the state; the
// button pressed this frame. Browse Files only reports itself: the dialog
// manager starts the native file dialog.
ActionsButton actions_dialog_ui(ActionsState& state, const ActionChooserLists& lists, ActionsReport& report);

// The message field (368 points) and its stored-message drop-down at `r`.
void message_text_box(const Rect& r, std::string& message, const std::vector<std::string>& stored_messages);

} // namespace pingwick
