/*
 * Copies argv from index 1 on; an argc of 0 or 1 gives an empty list.
 */
#include "platform/program_arguments.h"

namespace pingwick::platform {

std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

} // namespace pingwick::platform
