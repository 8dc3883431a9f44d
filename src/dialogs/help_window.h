// The help window's body: the help text in a vertical scroll area.
#pragma once

#include <string_view>

namespace pingwick {

void help_window_ui(std::string_view text);

} // namespace pingwick
