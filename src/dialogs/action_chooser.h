// The Action Chooser: the editor's sub-dialog that picks what a reminder does
// (a message box, a file or program, a Start-menu item, an animated pop-up).
// Its state, the rules that open it and turn it into an action, and its body.
//
// [SECTION] State
// [SECTION] Opening and the chosen action
// [SECTION] Browse Files
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<StartMenuEntry> groups; // filled on the first visit of Start Menu Items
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

// Makes `tab` current; the first visit of Start Menu Items scans the Start
// menu (APPDATA and ProgramData, else the desktop's application folders).
void visit_tab(ActionsState& state, ActionTab tab);

// Clicking a group reads its folder; clicking an item takes its command.
void choose_group(ActionsState& state);
void choose_item(ActionsState& state);

//-----------------------------------------------------------------------------
// [SECTION] Browse Files
//-----------------------------------------------------------------------------

// The chosen file as the command line, quoted for the interpreter that reads
// it (platform::quote_path_for_command_line), so only that file is opened.
std::string browsed_path_command(std::string_view path);

} // namespace pingwick
