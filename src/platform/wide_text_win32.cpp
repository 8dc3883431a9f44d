/*
 * Converts between UTF-8 and UTF-16 and turns system error codes into UTF-8 messages. Each
 * conversion calls the system twice, first without a buffer to learn the length and then to fill a
 * string of just that size. Lengths are passed explicitly, so no terminator is needed or counted.
 */
#include <windows.h>

#include <climits>

#include <fmt/format.h>

#include "platform/wide_text_win32.h"

namespace pingwick::platform {

std::wstring to_wide(std::string_view utf8) {
    // The system takes lengths as int, so a longer text gives an empty result instead of a wrapped
    // size.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int size = static_cast<int>(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (count <= 0) return {};
    std::wstring out(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), count);
    return out;
}

std::string to_utf8(std::wstring_view wide) {
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int size = static_cast<int>(wide.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return {};
    std::string out(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), count, nullptr, nullptr);
    return out;
}

std::string system_error_text(unsigned long code) {
    wchar_t* buffer = nullptr;
    // The system allocates the message itself and stores its address in buffer, hence the cast and
    // the LocalFree. Without IGNORE_INSERTS, a message with placeholders such as %1 would look for
    // arguments that are not given.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer != nullptr) text = to_utf8(std::wstring_view(buffer, length));
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    // A code without a message still gives a text: 5 would read "system error 0x00000005".
    if (text.empty()) return fmt::format("system error 0x{:08X}", code);
    return text;
}

} // namespace pingwick::platform
