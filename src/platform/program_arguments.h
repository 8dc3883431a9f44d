// The command line as UTF-8 texts.
#pragma once

#include <string>
#include <vector>

namespace pingwick::platform {

// The arguments after the program's own path. On Windows they are read from
// the system's UTF-16 command line, so any name survives; elsewhere they are
// `argv` as given.
std::vector<std::string> program_arguments(int argc, char** argv);

} // namespace pingwick::platform
