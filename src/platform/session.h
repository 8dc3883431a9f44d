// How the program meets its session: one instance per application-data
// folder, the end of a Linux session, and which processes still run.
#pragma once

#include <cstdint>
#include <filesystem>

namespace pingwick::platform {

// An exclusive lock on a file, held while the object lives: `flock` on an
// open file on Linux, a file opened without sharing on Windows. The lock ends
// with the process, however it ends.
class InstanceLock {
public:
    enum class State : std::uint8_t {
        Taken,         // this process holds it
        HeldByAnother, // another process holds it
        Unavailable,   // the file could not be opened (or, without `create`, does not exist)
    };

    // With `create`, a missing file is created (its folder must exist);
    // without, a missing file gives Unavailable and nothing is written.
    static InstanceLock take(const std::filesystem::path& file, bool create);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    State state() const { return state_; }

private:
    InstanceLock(std::intptr_t handle, State state) : handle_(handle), state_(state) {}
    void release(); // per system: closes the handle, if any

    static const std::intptr_t NO_HANDLE; // per system: the value of no open handle

    std::intptr_t handle_;
    State state_;
};

// Linux sends SIGHUP when the session ends (log-off): from this call on it
// ends the program as SIGTERM does, through the handler in place for that
// (the window toolkit's, which saves and ends). Nothing on Windows.
void treat_hangup_as_terminate();

std::uint64_t current_process_id();

// Whether a process with this id is running now; false for ids no process
// has. A process that runs but may not be signalled counts as running.
bool process_is_running(std::uint64_t id);

} // namespace pingwick::platform
