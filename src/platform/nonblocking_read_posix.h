#pragma once
// Reading what a child process has written so far to a non-blocking pipe.

#include <cerrno>
#include <string>
#include <unistd.h>

namespace pingwick::platform {

// Appends everything the pipe holds now to `into`; true once the writer has
// closed it or reading failed, false while more may come.
inline bool read_available(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n == 0 || errno != EAGAIN;
    }
}

} // namespace pingwick::platform
