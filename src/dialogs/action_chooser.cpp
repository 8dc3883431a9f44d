/*
 * Converts between a reminder's action string and the Action Chooser's editable state.
 * actions_state_for reads the leading tag to pick a tab and prefill its fields; build_action goes
 * the other way and writes the string again from the current tab. Selections are plain indices, so
 * build_action needs the libraries in the same order the selections were made against. choose_item
 * turns the selected Start-menu entry into the path that build_action later returns.
 */
#include "dialogs/action_chooser.h"

#include "base/casemap.h"
#include "base/utf8.h"
#include "platform/process.h"

namespace pingwick {

namespace {

// The tag of an action that begins with "<": up to the first ">", or
// "message" when there is none.
std::string_view action_tag(std::string_view action) {
    // The search starts after the "<": "<duck>Hi" has its ">" at 5, which gives the four
    // characters "duck". The result views the caller's string and must not outlive it.
    const std::size_t close = action.find('>', 1);
    if (close == std::string_view::npos) return "message";
    return action.substr(1, close - 1);
}

} // namespace

std::string_view action_tab_name(ActionTab tab) {
    switch (tab) {
    case ActionTab::MessageBox: return "Message Box";
    case ActionTab::FilesAndDocuments: return "Files and Documents";
    case ActionTab::StartMenuItems: return "Start Menu Items";
    case ActionTab::AnimatedReminders: return "Animated Reminders";
    }
    return "";
}

ActionsState actions_state_for(const Reminder& reminder, std::string_view text,
                               std::span<const CartoonLibrary> libraries) {
    ActionsState s;
    // Both text fields are filled whatever the tab, so switching between a message and a pop-up
    // starts from the same words.
    s.message = std::string(text);
    s.animation_text = std::string(text);
    s.start_minimized = reminder.minimized;
    const std::string_view action = reminder.action;
    if (action.empty()) {
        s.tab = ActionTab::MessageBox;
    } else if (action.front() != '<') {
        s.tab = ActionTab::FilesAndDocuments;
        s.path = std::string(text);
    } else if (const std::string_view tag = action_tag(action); ascii_iequal(tag, "message")) {
        s.tab = ActionTab::MessageBox;
    } else {
        // An id found in no library leaves both selections empty, and build_action gives none
        // until a pop-up is picked.
        s.tab = ActionTab::AnimatedReminders;
        // A later library's match wins over an earlier one's.
        for (std::size_t l = 0; l < libraries.size(); ++l) {
            const std::vector<PopupEntry>& entries = libraries[l].entries;
            for (std::size_t e = 0; e < entries.size(); ++e) {
                if (!ascii_iequal(entries[e].id, tag)) continue;
                s.library_selection = l;
                s.animation_selection = e;
                // Leaves only the inner loop, so the first match within a library stays while
                // later libraries are still searched: an id in libraries 0 and 2 ends with 2.
                break;
            }
        }
    }
    return s;
}

std::optional<ActionChoice> build_action(const ActionsState& state, std::span<const CartoonLibrary> libraries) {
    switch (state.tab) {
    case ActionTab::MessageBox: return ActionChoice{"<message>" + state.message, state.message, false};
    case ActionTab::FilesAndDocuments:
    case ActionTab::StartMenuItems:
        // Trimming only tests for blankness; the path is returned with its spaces as typed.
        if (utf8::trim(state.path).empty()) return std::nullopt;
        return ActionChoice{state.path, state.path, state.start_minimized};
    case ActionTab::AnimatedReminders: {
        if (!state.library_selection || *state.library_selection >= libraries.size()) return std::nullopt;
        const std::vector<PopupEntry>& entries = libraries[*state.library_selection].entries;
        if (!state.animation_selection || *state.animation_selection >= entries.size()) return std::nullopt;
        const PopupEntry& entry = entries[*state.animation_selection];
        return ActionChoice{"<" + entry.id + ">" + state.animation_text, state.animation_text, false};
    }
    }
    return std::nullopt;
}

Reminder action_test_reminder(const ActionChoice& choice) {
    Reminder r = default_reminder();
    r.name = "Test";
    r.action = choice.action;
    r.minimized = choice.minimized;
    return r;
}

void choose_item(ActionsState& state) {
    // An index past the end of the items leaves the path as it was.
    if (!state.item_selection || *state.item_selection >= state.items.size()) return;
    const StartMenuEntry& item = state.items[*state.item_selection];
    state.path = item.command.empty() ? platform::quote_item_path_for_command_line(path_shown_text(item.path))
                                      : item.command;
}

} // namespace pingwick
