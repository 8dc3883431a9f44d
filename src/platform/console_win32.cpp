#include "platform/console.h"

#include <windows.h>

#include <cstdio>

namespace pingwick::platform {

namespace {

// A handle the parent gave: a redirection to a file, a pipe or a console.
bool is_given(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

// Windows has no SIGPIPE to survive. But a windowed program starts without a
// console: what the parent redirected (`> out.txt`, a pipe) arrives as
// standard handles, which the C runtime writes to; when it gave none, the
// lines go to the parent's console, if it has one, as a console program's do.
void survive_closed_output() {
    const bool output = is_given(STD_OUTPUT_HANDLE);
    const bool error = is_given(STD_ERROR_HANDLE);
    if (output && error) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!error) std::freopen("CONOUT$", "w", stderr);
}

} // namespace pingwick::platform
