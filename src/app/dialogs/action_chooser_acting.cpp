#include "app/dialogs/action_chooser_acting.h"

#include "app/alerts/execute_reminder.h"

namespace pingwick {

bool act_on_action_chooser(AppState& state, const ActionsState& chooser, ActionsButton button) {
    switch (button) {
    case ActionsButton::None: return true;
    case ActionsButton::Ok:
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

} // namespace pingwick
