/*
 * Runs four of the dialogs for one frame, each by the same steps. The state is moved into a local,
 * the body edits that local inside the window, the acting function applies the button to the
 * application state, and the local is moved back if the dialog stays open. While a block runs, its
 * slot in the state is empty, so a slot found filled afterwards holds a newer dialog, which is
 * kept. File dialogs start last, because their choice is written into the slot.
 */
#include "app/dialogs/dialog_blocks.h"

#include "app/dialogs/action_chooser_acting.h"
#include "app/dialogs/browser_acting.h"
#include "app/dialogs/dialog_browsing.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/preferences_acting.h"
#include "app/dialogs/sound_dialog_acting.h"
#include "app/dialogs/start_menu_scan.h"
#include "dialogs/action_chooser.h"
#include "dialogs/animation_browser.h"
#include "dialogs/preferences.h"
#include "dialogs/sound_dialog.h"
#include "platform/desktop_integration.h"
#include "platform/process.h"

namespace pingwick {

namespace {

std::vector<std::string> library_names(const std::vector<CartoonLibrary>& libraries) {
    std::vector<std::string> names;
    for (const CartoonLibrary& l : libraries) names.push_back(l.name);
    return names;
}

// One row per library, in the order of `library_names`, so the same index serves both. A library
// without entries still gets an empty row, which keeps the later ones aligned.
std::vector<std::vector<std::string>> entry_descriptions(const std::vector<CartoonLibrary>& libraries) {
    std::vector<std::vector<std::string>> out;
    for (const CartoonLibrary& l : libraries) {
        std::vector<std::string>& rows = out.emplace_back();
        for (const PopupEntry& e : l.entries) rows.push_back(e.description);
    }
    return out;
}

} // namespace

void actions_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.actions_dialog) return;
    ActionsState chooser = std::move(*state.dialogs.actions_dialog);
    // Moving out of an optional leaves it engaged with a moved-from value; only the reset makes
    // the slot count as closed.
    state.dialogs.actions_dialog.reset();
    const ActionChooserLists lists{state.settings.stored_messages, library_names(state.libraries),
                                   entry_descriptions(state.libraries)};
    ActionsButton code = ActionsButton::None;
    ActionsReport report;
    const ShownDialog shown = show_dialog_window(host, actions_window(),
                                                 [&] { code = actions_dialog_ui(chooser, lists, report); });
    // Runs before the button is acted on, so the button sees the lists and selections as this
    // frame left them.
    act_on_chooser_report(chooser, report, system_start_menu_groups);
    // F1 counts as Help only when no button was pressed, so it never displaces a button's own
    // action.
    if (code == ActionsButton::None && shown.help_key) code = ActionsButton::Help;
    // The acting stands on the left of `&&` so that it runs even in a frame where the window was
    // dismissed; a dismissal then closes the dialog whatever the button returned.
    const bool open = act_on_action_chooser(state, chooser, code) && !shown.dismissed;
    // A filled slot means the dialog was opened again during this block; the local state is
    // dropped in its favour.
    if (!open || state.dialogs.actions_dialog) return;
    state.dialogs.actions_dialog = std::move(chooser);
    if (report.browse_files) browse_action_file(state, shown.owner);
}

void sound_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.sound_dialog) return;
    std::string name = std::move(*state.dialogs.sound_dialog);
    state.dialogs.sound_dialog.reset();
    SoundButton code = SoundButton::None;
    const ShownDialog shown = show_dialog_window(host, sound_window(), [&] { code = sound_dialog_ui(name); });
    // The command starter is handed in as a function, so the acting itself does not name the
    // platform call. F1 is not looked at in this block.
    const bool open = act_on_sound_dialog(state, name, code, platform::start_command) && !shown.dismissed;
    if (!open || state.dialogs.sound_dialog) return;
    state.dialogs.sound_dialog = std::move(name);
    if (code == SoundButton::Browse) browse_sound_file(state, shown.owner);
}

void prefs_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.prefs_dialog) return;
    PrefsState prefs = std::move(*state.dialogs.prefs_dialog);
    state.dialogs.prefs_dialog.reset();
    PrefsButton code = PrefsButton::None;
    // Set by the body when a Browse button is pressed, and names the row whose path is wanted.
    std::optional<PrefsBrowse> browse;
    const ShownDialog shown = show_dialog_window(host, prefs_window(), [&] { code = preferences_ui(prefs, browse); });
    if (code == PrefsButton::None && shown.help_key) code = PrefsButton::Help;
    const bool open = act_on_preferences(state, prefs, code, platform::set_start_with_system) && !shown.dismissed;
    if (!open || state.dialogs.prefs_dialog) return;
    state.dialogs.prefs_dialog = std::move(prefs);
    // Only reached with the state back in its slot; a dialog that closed in this frame starts no
    // file dialog.
    if (browse) browse_preference_path(state, *browse, shown.owner);
}

void browser_block(AppState& state, WindowHost& host) {
    if (!state.dialogs.browser) return;
    BrowserState browser = std::move(*state.dialogs.browser);
    state.dialogs.browser.reset();
    const std::vector<std::string> names = library_names(state.libraries);
    const std::vector<std::vector<std::string>> descriptions = entry_descriptions(state.libraries);
    BrowserButton code = BrowserButton::None;
    const ShownDialog shown = show_dialog_window(host, browser_window(), [&] {
        code = animation_browser_ui(browser, names, descriptions, state.library_status);
    });
    if (code == BrowserButton::None && shown.help_key) code = BrowserButton::Help;
    const bool open = act_on_browser(state, browser, code) && !shown.dismissed;
    // There is no Browse here, so putting the state back is the last step.
    if (open && !state.dialogs.browser) state.dialogs.browser = std::move(browser);
}

} // namespace pingwick
