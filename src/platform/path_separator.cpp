/*
 * Narrows the standard library's native separator, wchar_t on Windows, to char.
 */
#include "platform/path_separator.h"

#include <filesystem>

namespace pingwick::platform {

char path_separator() { return static_cast<char>(std::filesystem::path::preferred_separator); }

} // namespace pingwick::platform
