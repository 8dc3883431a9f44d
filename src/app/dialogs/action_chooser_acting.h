// What the Action Chooser's buttons do to the application state.
#pragma once

#include "app/app_state.h"
#include "dialogs/action_chooser.h"

namespace pingwick {

// Ok writes the built action into the open editor; Test Now runs it as a
// test reminder; Help opens the general help. True while the dialog stays
// open.
bool act_on_action_chooser(AppState& state, const ActionsState& chooser, ActionsButton button);

} // namespace pingwick
