#include <windows.h>

#include "platform/session.h"

namespace pingwick::platform {

const std::intptr_t InstanceLock::NO_HANDLE = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

InstanceLock InstanceLock::take(const std::filesystem::path& file, bool create) {
    // No sharing at all: a second open fails with a sharing violation until
    // this handle closes, which the system does when the process ends.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const bool held = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
        return {NO_HANDLE, held ? State::HeldByAnother : State::Unavailable};
    }
    return {reinterpret_cast<std::intptr_t>(handle), State::Taken};
}

void InstanceLock::release() {
    if (handle_ != NO_HANDLE) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = NO_HANDLE;
}

void treat_hangup_as_terminate() {
    // Windows ends a session with messages to the windows, which the toolkit
    // turns into a quit request.
}

std::uint64_t current_process_id() { return GetCurrentProcessId(); }

bool process_is_running(std::uint64_t id) {
    if (id == 0 || id > 0xFFFFFFFFu) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED; // runs, but not ours to open
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace pingwick::platform
