// The two fixed texts of the help window.
#pragma once

#include <string_view>

#include "dialogs/dialog_states.h"

namespace pingwick {

extern const std::string_view GENERAL_HELP;
extern const std::string_view EDITOR_HELP;

std::string_view help_text_of(HelpTopic topic);

} // namespace pingwick
