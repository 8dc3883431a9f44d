// How the system spells paths in the texts the program prints.
#pragma once

namespace pingwick::platform {

// The character that joins a folder and an entry in printed paths: a
// backslash on Windows, a slash elsewhere.
char path_separator();

} // namespace pingwick::platform
