/*
 * Ignores SIGPIPE for the whole process, so such writes return an error.
 */
#include "platform/console.h"

#include <csignal>

namespace pingwick::platform {

void survive_closed_output() { std::signal(SIGPIPE, SIG_IGN); }

} // namespace pingwick::platform
