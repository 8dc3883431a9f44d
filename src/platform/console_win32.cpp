/*
 * An empty body, so callers need no check for the system.
 */
#include "platform/console.h"

namespace pingwick::platform {

void survive_closed_output() {}

} // namespace pingwick::platform
