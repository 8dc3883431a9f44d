#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"

namespace pingwick::platform {

std::optional<std::string> env(const char* name) {
    const std::wstring wide_name = to_wide(name);
    // The system's block rather than the C runtime's copy, so values set by
    // any means (and non-ASCII ones) are seen as they are.
    std::vector<wchar_t> buffer(256);
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (n < buffer.size()) return to_utf8(std::wstring_view(buffer.data(), n));
        buffer.resize(n); // n counts the terminator when the buffer was too small
    }
}

bool set_env(const char* name, const std::optional<std::string>& value) {
    const std::wstring wide_name = to_wide(name);
    if (!value) {
        _wputenv_s(wide_name.c_str(), L""); // removes the C runtime's copy
        return SetEnvironmentVariableW(wide_name.c_str(), nullptr) != 0 || GetLastError() == ERROR_ENVVAR_NOT_FOUND;
    }
    const std::wstring wide_value = to_wide(*value);
    // The C runtime removes a variable set to an empty text; the system keeps it.
    if (!wide_value.empty()) _wputenv_s(wide_name.c_str(), wide_value.c_str());
    return SetEnvironmentVariableW(wide_name.c_str(), wide_value.c_str()) != 0;
}

std::filesystem::path app_data_root() {
    if (auto appdata = env("APPDATA"); appdata && !appdata->empty()) return to_path(*appdata);
    return ".";
}

std::optional<std::filesystem::path> executable_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), n));
        if (buffer.size() >= 32768) return std::nullopt; // longer than any Windows path
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace pingwick::platform
