// The states of the open dialogs, held in AppState: a dialog is open exactly
// while its optional field there holds a value. Each record lives with its
// dialog's rules.
#pragma once

#include <cstdint>

#include "dialogs/action_chooser.h"
#include "dialogs/animation_browser.h"
#include "dialogs/editor_state.h"
#include "dialogs/preferences.h"

namespace pingwick {

// Which of the two fixed help texts the help window shows.
enum class HelpTopic : std::uint8_t { General = 0, Editor = 1 };

} // namespace pingwick
