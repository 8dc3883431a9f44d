// The entry point: `--expand-dir` runs the batch expander and ends; anything
// else opens the main window.
#include <string>
#include <vector>

#include "app/app_window.h"
#include "app/command_line.h"
#include "app/expand_dir.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace pingwick;
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    const CommandLine command_line = parse_command_line(arguments);
    if (command_line.expand_dir) {
        expand_dir_to_standard_output(command_line.expand_dir->source, command_line.expand_dir->target);
        return 0;
    }
    return run_window_mode(command_line.startup, arguments);
}
