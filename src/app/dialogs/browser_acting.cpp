/*
 * Carries out the Animation Browser's button on the application state. The chosen entry is looked
 * up afresh from the libraries on each call, and both New Reminder and Test Now build their
 * reminder from it and the browser's text.
 */
#include "app/dialogs/browser_acting.h"

#include "app/alerts/execute_reminder.h"
#include "app/dialogs/open_editor.h"
#include "dialogs/editor_state.h"

namespace pingwick {

bool act_on_browser(AppState& state, const BrowserState& browser, BrowserButton button) {
    const PopupEntry* entry = browser_chosen_entry(browser, state.libraries);
    switch (button) {
    case BrowserButton::None: return true;
    case BrowserButton::Close: return false;
    case BrowserButton::NewReminder:
        // With no entry chosen the button does nothing and the browser stays open.
        if (entry) {
            replace_editor(state.dialogs, editor_state_for(std::nullopt, browser_new_reminder(*entry, browser.text)));
            state.dialogs.list_open = true;
        }
        return true;
    case BrowserButton::TestNow:
        if (entry) run_executor(state, browser_test_reminder(*entry, browser.text), std::nullopt, FireKind::Test);
        return true;
    case BrowserButton::Help: state.dialogs.help_text = HelpTopic::General; return true;
    }
    return true;
}

} // namespace pingwick
