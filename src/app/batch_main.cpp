// The entry point where the window program is a file of its own (Linux): the
// batch expander runs here without loading the window toolkit's libraries
// (some fifty of them, more than the expanding of a file costs), and every
// other start runs the window program beside this one in its place, with
// the same arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/expand_dir.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace pingwick;
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    const CommandLine command_line = parse_command_line(arguments);
    if (run_batch_mode(command_line)) return 0;
    const auto self = platform::executable_path();
    const auto window_program = self ? self->parent_path() / PINGWICK_WINDOW_PROGRAM : PINGWICK_WINDOW_PROGRAM;
    const Status started = platform::replace_process(window_program, arguments);
    std::fprintf(stderr, "cannot start %s: %s\n", window_program.string().c_str(), started.error().c_str());
    return 1;
}
