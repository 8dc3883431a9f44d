// What the Action Chooser's buttons do to the application state, and the
// Start-menu lists read when its body reports a tab or a group chosen.
#pragma once

#include <functional>
#include <vector>

#include "app/app_state.h"
#include "dialogs/action_chooser.h"

namespace pingwick {

// Ok writes the built action into the open editor; Test Now runs it as a
// test reminder; Help opens the general help. True while the dialog stays
// open.
bool act_on_action_chooser(AppState& state, const ActionsState& chooser, ActionsButton button);

// Start Menu Items chosen with no groups yet: the groups from `scan_groups`
// (an empty scan leaves the list empty, so the next visit tries again).
// A group chosen: its items read from its folder, none selected.
void act_on_chooser_report(ActionsState& chooser, const ActionsReport& report,
                           const std::function<std::vector<StartMenuEntry>()>& scan_groups);

} // namespace pingwick
