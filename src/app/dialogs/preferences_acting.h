// What Edit Preferences' buttons do to the application state: OK takes the
// copy's settings, reloads from a new reminder file or saves to it, and
// changes the start-with-the-system entry; Help and Video Test keep the
// dialog open.
#pragma once

#include <functional>

#include "app/app_state.h"
#include "base/result.h"
#include "dialogs/preferences.h"

namespace pingwick {

// Adds or removes the entry that starts the program with the system.
using StartWithSystemChanger = std::function<Status(bool on)>;

inline constexpr const char* RUN_ENTRY_TITLE = "Pingwick--Start with Windows";

// "The Run entry could not be changed (...)": the setting stays as chosen.
std::string run_entry_failure_text(std::string_view reason);

// OK: speed, settings, reminder file, then the start entry. A new reminder
// file that exists is read (the list replaced, armed for today, the List's
// selection cleared and the editor's sub-dialogs closed); one that exists but
// does not read keeps the list in memory and is never written over; a path
// with nothing there receives the current list.
void apply_preferences(AppState& state, PrefsState& prefs, const StartWithSystemChanger& change_start);

// Acts on the button code; true while the dialog stays open.
bool act_on_preferences(AppState& state, PrefsState& prefs, PrefsButton button,
                        const StartWithSystemChanger& change_start);

} // namespace pingwick
