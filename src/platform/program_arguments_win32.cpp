#include "platform/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/wide_text_win32.h"

namespace pingwick::platform {

std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        // The ANSI texts are the best left when the system cannot split its own line.
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        return args;
    }
    for (int i = 1; i < count; ++i) args.push_back(to_utf8(wide[i]));
    LocalFree(wide);
    return args;
}

} // namespace pingwick::platform
