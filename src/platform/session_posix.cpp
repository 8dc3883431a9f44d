/*
 * Keeps the instance lock as an open descriptor with an flock on it, passes SIGHUP on as SIGTERM,
 * and probes process ids with signal 0. Closing the descriptor gives up the lock, and release then
 * marks the handle empty so that a repeated call does nothing.
 */
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/session.h"

namespace pingwick::platform {

const std::intptr_t InstanceLock::NO_HANDLE = -1;

namespace {

extern "C" void hangup_handler(int) {
    // raise is safe in a signal handler; the SIGTERM handler does the rest.
    std::raise(SIGTERM);
}

} // namespace

InstanceLock InstanceLock::take(const std::filesystem::path& file, bool create) {
    // O_CLOEXEC keeps programs we start from inheriting the descriptor and with it the lock;
    // O_NOFOLLOW makes a symbolic link at this name fail as Unavailable.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0) return {NO_HANDLE, State::Unavailable};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const State state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
        ::close(fd);
        return {NO_HANDLE, state};
    }
    return {fd, State::Taken};
}

void InstanceLock::release() {
    if (handle_ != NO_HANDLE) ::close(static_cast<int>(handle_));
    handle_ = NO_HANDLE;
}

void treat_hangup_as_terminate() {
    struct sigaction action {};
    action.sa_handler = hangup_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &action, nullptr);
}

std::uint64_t current_process_id() { return static_cast<std::uint64_t>(::getpid()); }

bool process_is_running(std::uint64_t id) {
    const auto pid = static_cast<pid_t>(id);
    // kill treats 0 and negative ids as process groups, so they must not reach it. The round trip
    // catches ids too big for pid_t: 4294967297 would be cut to 1.
    if (id == 0 || static_cast<std::uint64_t>(pid) != id || pid < 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace pingwick::platform
