// The dialog manager's blocks 4 to 7: the Action Chooser, the Sound dialog,
// Edit Preferences and the Animation Browser. Each moves its dialog's state
// out, shows the body in its window, acts on the code, and moves the state
// back unless the dialog closed; a Browse starts its file dialog once the
// state is back, so the choice can land in it.
#pragma once

#include "app/app_state.h"

namespace pingwick {

class WindowHost;

void actions_block(AppState& state, WindowHost& host);
void sound_block(AppState& state, WindowHost& host);
void prefs_block(AppState& state, WindowHost& host);
void browser_block(AppState& state, WindowHost& host);

} // namespace pingwick
