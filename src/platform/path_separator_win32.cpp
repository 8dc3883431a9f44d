/*
 * Gives the backslash that joins printed paths on Windows.
 */
#include "platform/path_separator.h"

namespace pingwick::platform {

char path_separator() { return '\\'; }

} // namespace pingwick::platform
