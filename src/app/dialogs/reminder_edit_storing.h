// What the reminder editor's buttons do: OK's checks and storing, Test Now,
// and opening the editor's sub-dialogs and help.
#pragma once

#include "app/app_state.h"
#include "dialogs/editor_state.h"
#include "dialogs/reminder_editor.h"

namespace pingwick {

// Prepares a checked reminder's per-day state for `today` at `now_minute`
// (minute of day): not fired, its early Pre-Minder, and pending when enabled,
// occurring today and, for At, not yet past its time.
void prepare_for_today(Reminder& reminder, Date today, std::uint32_t now_minute);

// OK: checks the edit; a failed check leaves its message in the editor and
// gives false. Otherwise stores the reminder (into the one the editor was
// opened on, or appended when that one is gone or there was none), remembers
// a message text, saves the reminder file and gives true.
bool store_edit(AppState& state, EditorState& editor);

// Acts on the editor body's code; true when the editor closed (then its
// Action Chooser and Sound dialog are closed too).
bool act_on_editor(AppState& state, EditorState& editor, EditorButton code);

} // namespace pingwick
