// What the Animation Browser's buttons do to the application state.
#pragma once

#include "app/app_state.h"
#include "dialogs/animation_browser.h"

namespace pingwick {

// New Reminder opens the editor (and the List) on a new reminder with the
// chosen pop-up; Test Now runs the pop-up as a test reminder; Help opens the
// general help. True while the browser stays open.
bool act_on_browser(AppState& state, const BrowserState& browser, BrowserButton button);

} // namespace pingwick
