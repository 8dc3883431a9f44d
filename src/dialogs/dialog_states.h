// The states of the open dialogs, held in AppState: a dialog is open exactly
// while its optional field there holds a value. The dialogs fill these in as
// they are built; until then they are empty records.
#pragma once

#include <cstdint>

#include "dialogs/editor_state.h"

namespace pingwick {

struct ActionsState {}; // the Action Chooser
struct PrefsState {};   // Edit Preferences
struct BrowserState {}; // the Animation Browser

// Which of the two fixed help texts the help window shows.
enum class HelpTopic : std::uint8_t { General = 0, Editor = 1 };

} // namespace pingwick
