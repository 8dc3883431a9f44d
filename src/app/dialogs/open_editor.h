// Opening the reminder editor, the one way every opener uses.
#pragma once

#include <cstddef>

#include "app/app_state.h"

namespace pingwick {

// Opens the editor on the reminder at `index` (a copy of it as the list holds
// it now), with the List open and that row selected. An open editor is
// replaced without saving, and the Action Chooser and the Sound dialog opened
// from it close with it: their OK would otherwise write into another reminder.
void open_editor_on(DialogStates& dialogs, const std::vector<Reminder>& reminders, std::size_t index);

// Replaces the open editor by `editor` under the same rule.
void replace_editor(DialogStates& dialogs, EditorState editor);

} // namespace pingwick
