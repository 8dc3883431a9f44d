/*
 * Reports false for every title and touches no window.
 */
#include "platform/colour_key.h"

namespace pingwick::platform {

bool apply_color_key(std::string_view) { return false; }

} // namespace pingwick::platform
