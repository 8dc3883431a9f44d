/*
 * Applies one frame's result of the Action Chooser. The report is handled on the chooser's own
 * state, filling its Start-menu lists, while the button works on the application state and decides
 * whether the dialog stays. Both take the chooser as a separate object, so the caller can hold it
 * outside the state meanwhile.
 */
#include "app/dialogs/action_chooser_acting.h"

#include "app/alerts/execute_reminder.h"
#include "app/dialogs/start_menu_scan.h"

namespace pingwick {

bool act_on_action_chooser(AppState& state, const ActionsState& chooser, ActionsButton button) {
    switch (button) {
    case ActionsButton::None: return true;
    case ActionsButton::Ok:
        // Without a built action or an open editor nothing is written, yet the dialog still
        // closes.
        if (const auto choice = build_action(chooser, state.libraries); choice && state.dialogs.editor) {
            EditorState& editor = *state.dialogs.editor;
            editor.reminder.action = choice->action;
            editor.reminder.minimized = choice->minimized;
            editor.text = choice->text;
        }
        return false;
    case ActionsButton::Cancel: return false;
    case ActionsButton::TestNow:
        if (const auto choice = build_action(chooser, state.libraries)) {
            run_executor(state, action_test_reminder(*choice), std::nullopt, FireKind::Test);
        }
        return true;
    case ActionsButton::Help: state.dialogs.help_text = HelpTopic::General; return true;
    }
    return true;
}

void act_on_chooser_report(ActionsState& chooser, const ActionsReport& report,
                           const std::function<std::vector<StartMenuEntry>()>& scan_groups) {
    // The tab comes before the group, so a group chosen in the same frame is checked against the
    // list just scanned. Groups already present are not scanned again.
    if (report.tab_chosen && chooser.tab == ActionTab::StartMenuItems && chooser.groups.empty()) {
        chooser.groups = scan_groups();
    }
    if (report.group_chosen && chooser.group_selection && *chooser.group_selection < chooser.groups.size()) {
        chooser.items = read_group_items(chooser.groups[*chooser.group_selection]);
        // The old selection is an index into the previous group's items and would point at an
        // unrelated one in the new list.
        chooser.item_selection.reset();
    }
}

} // namespace pingwick
