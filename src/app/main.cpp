// The entry point: `--expand-dir` runs the batch expander and ends; anything
// else opens the main window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_window.h"
#include "app/command_line.h"
#include "app/expand_dir.h"
#include "platform/console.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    using namespace pingwick;
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    const CommandLine command_line = parse_command_line(arguments);
    if (command_line.expand_dir) {
        platform::survive_closed_output();
        expand_dir(command_line.expand_dir->source, command_line.expand_dir->target, [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        });
        return 0;
    }
    return run_window_mode(command_line.startup, arguments);
}
