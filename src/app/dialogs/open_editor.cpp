/*
 * Puts a new working copy into the single editor slot, first closing the sub-dialogs of the editor
 * it replaces.
 */
#include "app/dialogs/open_editor.h"

namespace pingwick {

void replace_editor(DialogStates& dialogs, EditorState editor) {
    if (dialogs.editor) {
        dialogs.actions_dialog.reset();
        dialogs.sound_dialog.reset();
    }
    dialogs.editor = std::move(editor);
}

void open_editor_on(DialogStates& dialogs, const std::vector<Reminder>& reminders, std::size_t index) {
    // An index past the end changes nothing, the List included.
    if (index >= reminders.size()) return;
    dialogs.list_open = true;
    dialogs.list_selection = index;
    replace_editor(dialogs, editor_state_for(index, copy_reminder(reminders[index])));
}

} // namespace pingwick
