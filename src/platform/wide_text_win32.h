// The one place where UTF-8 text of the program meets the UTF-16 text of the
// Win32 calls. Only the platform's *_win32.cpp files include it.
#pragma once

#include <string>
#include <string_view>

namespace pingwick::platform {

// Bytes that are not UTF-8 become U+FFFD, so a bad name still names something.
std::wstring to_wide(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view wide);

// The system's description of a GetLastError() code, as UTF-8 without the
// trailing line break; the code in hexadecimal when there is none.
std::string system_error_text(unsigned long code);

} // namespace pingwick::platform
