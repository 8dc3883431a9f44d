#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/utf8.h"
#include "platform/desktop_integration.h"
#include "platform/environment.h"
#include "platform/nonblocking_read_posix.h"
#include "platform/process.h"

extern char** environ;

namespace pingwick::platform {

struct LaunchChannel {
    int fd = -1; // the read end of the watcher's reports, non-blocking
    std::string pending;
};

void LaunchChannelDeleter::operator()(LaunchChannel* channel) const {
    if (channel->fd >= 0) ::close(channel->fd);
    delete channel;
}

namespace {

constexpr std::string_view OPENER_NAME = "xdg-open";

std::vector<char*> argv_of(const std::string& program, std::span<const std::string> arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t wait_for(pid_t pid, int* status) {
    pid_t r;
    do {
        r = ::waitpid(pid, status, 0);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Polls, since a child's end gives no descriptor to wait on with a time-out.
bool wait_until(pid_t pid, int* status, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const pid_t r = ::waitpid(pid, status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return true; // not our child any more: nothing to wait for
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::usleep(5000);
    }
}

// The watcher's reports: a tag byte, the length as 32 bits, that many bytes.
// One write of at most PIPE_BUF bytes each, so the command's own report of a
// failed exec never interleaves with the watcher's.
enum class ReportTag : char { ErrorOutput = 'E', ExitStatus = 'X', StartError = 'F' };
constexpr std::size_t RECORD_HEADER = 5;
constexpr std::size_t CHUNK = 512;
constexpr int WATCH_POLL_MS = 50;

void write_record(int fd, ReportTag tag, const void* data, std::uint32_t size) {
    char record[RECORD_HEADER + CHUNK];
    record[0] = static_cast<char>(tag);
    std::memcpy(record + 1, &size, sizeof size);
    std::memcpy(record + RECORD_HEADER, data, size);
    [[maybe_unused]] const ssize_t w = ::write(fd, record, RECORD_HEADER + size);
}

void close_range_of(int first, int last) {
    if (first > last) return;
    if (::close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0) == 0) return;
    // Kernels before close_range: the usual descriptor limit.
    constexpr int USUAL_LIMIT = 4095;
    for (int fd = first; fd <= std::min(last, USUAL_LIMIT); ++fd) ::close(fd);
}

// The watcher outlives the program: it must not hold its windows, locks or
// sockets open.
void close_all_but(std::array<int, 3> keep) {
    std::sort(keep.begin(), keep.end());
    int from = STDERR_FILENO + 1;
    for (const int fd : keep) {
        if (fd < from) continue;
        close_range_of(from, fd - 1);
        from = fd + 1;
    }
    close_range_of(from, std::numeric_limits<int>::max());
}

int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The watcher, between the program and the command: it passes the command's
// standard error on to the program's own and copies its first part and the
// exit status to `report` while the program still reads it. Async-signal-safe
// calls only (a fork of a program with threads).
[[noreturn]] void watch_command(int report, int error_read, pid_t command) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr); // the program may stop reading at any time
    bool watched = true;
    bool reaped = false;
    bool ended = false; // the command's standard error reached its end
    std::size_t reported = 0;
    char chunk[CHUNK];
    auto take_output = [&]() {
        for (;;) {
            const ssize_t n = ::read(error_read, chunk, sizeof chunk);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                ended = true;
                return;
            }
            if (n < 0) return;
            [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, chunk, static_cast<std::size_t>(n));
            if (watched && reported < ERROR_OUTPUT_LIMIT) {
                const auto size = static_cast<std::uint32_t>(
                    std::min(static_cast<std::size_t>(n), ERROR_OUTPUT_LIMIT - reported));
                write_record(report, ReportTag::ErrorOutput, chunk, size);
                reported += size;
            }
        }
    };
    while (!reaped || !ended) {
        if (ended) {
            int status = 0;
            wait_for(command, &status);
            const int code = exit_code_of(status);
            if (watched) write_record(report, ReportTag::ExitStatus, &code, sizeof code);
            break;
        }
        pollfd fds[2] = {{error_read, POLLIN, 0}, {report, 0, 0}};
        // Until the command ends, look at it often enough to tell its end
        // while the program still cares; after that, sleep until output comes.
        const int timeout = watched && !reaped ? WATCH_POLL_MS : -1;
        const int n = ::poll(fds, watched ? 2 : 1, timeout);
        if (n < 0 && errno != EINTR) break;
        if (watched && (fds[1].revents & (POLLERR | POLLHUP)) != 0) watched = false;
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) take_output();
        if (!reaped) {
            int status = 0;
            if (::waitpid(command, &status, WNOHANG) == command) {
                reaped = true;
                take_output(); // what it wrote before it ended comes first
                const int code = exit_code_of(status);
                if (watched) write_record(report, ReportTag::ExitStatus, &code, sizeof code);
            }
        }
    }
    ::_exit(0);
}

} // namespace

std::filesystem::path command_interpreter_path() { return "/bin/sh"; }

std::optional<std::filesystem::path> registry_tool_path() { return std::nullopt; }

Result<CommandLaunch> launch_command(std::string_view command, bool /*minimized*/) {
    const std::string_view trimmed = utf8::trim(command);
    if (trimmed.empty()) return make_error("The command is empty.");
    if (trimmed.find('\0') != std::string_view::npos) return make_error("The command contains a NUL character.");

    const auto exists = [](const std::string& name) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::path(name), ignored);
    };
    const std::string_view opener_names[] = {OPENER_NAME};
    const std::optional<std::string> path_value = env("PATH");
    const std::optional<std::filesystem::path> opener = path_value ? find_program_on_path(opener_names, *path_value)
                                                                   : std::nullopt;
    const Result<std::vector<std::string>> arguments = posix_command_arguments(trimmed, exists, opener);
    if (!arguments) return make_error(arguments.error());
    std::vector<char*> argv = argv_of(arguments->front(), std::span<const std::string>(*arguments).subspan(1));

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return make_error(std::strerror(errno));
    int error_pipe[2];
    if (::pipe2(error_pipe, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return make_error(std::strerror(e));
    }
    auto close_ours = [&]() {
        ::close(report[1]);
        ::close(error_pipe[0]);
        ::close(error_pipe[1]);
    };

    // Only async-signal-safe calls between fork and exec: the program has
    // other threads (audio).
    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        close_ours();
        ::close(report[0]);
        return make_error(std::strerror(e));
    }
    if (child == 0) {
        // This first child exits at once, so the watcher and the command are
        // adopted by init and never left as zombies of ours.
        const pid_t watcher = ::fork();
        if (watcher != 0) ::_exit(watcher < 0 ? 1 : 0);
        ::setsid();
        ::close(report[0]);
        close_all_but({report[1], error_pipe[0], error_pipe[1]});
        const pid_t started = ::fork();
        if (started < 0) {
            const int e = errno;
            write_record(report[1], ReportTag::StartError, &e, sizeof e);
            ::_exit(1);
        }
        if (started == 0) {
            if (error_pipe[1] != STDERR_FILENO) ::dup2(error_pipe[1], STDERR_FILENO);
            else ::fcntl(STDERR_FILENO, F_SETFD, 0);
            ::execve(argv[0], argv.data(), environ);
            const int e = errno;
            write_record(report[1], ReportTag::StartError, &e, sizeof e);
            ::_exit(127);
        }
        ::close(error_pipe[1]);
        ::fcntl(error_pipe[0], F_SETFL, O_NONBLOCK);
        watch_command(report[1], error_pipe[0], started);
    }
    close_ours();
    int status = 0;
    wait_for(child, &status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::close(report[0]);
        return make_error("cannot start the command interpreter");
    }
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    CommandLaunch launch;
    launch.channel.reset(new LaunchChannel{report[0], {}});
    return launch;
}

void poll_launch(CommandLaunch& launch) {
    if (!launch.channel) return;
    LaunchChannel& channel = *launch.channel;
    const bool ended = read_available(channel.fd, channel.pending);
    std::size_t at = 0;
    while (channel.pending.size() - at >= RECORD_HEADER) {
        std::uint32_t size = 0;
        std::memcpy(&size, channel.pending.data() + at + 1, sizeof size);
        if (channel.pending.size() - at - RECORD_HEADER < size) break;
        const std::string_view data(channel.pending.data() + at + RECORD_HEADER, size);
        int number = 0;
        if (data.size() == sizeof number) std::memcpy(&number, data.data(), sizeof number);
        switch (static_cast<ReportTag>(channel.pending[at])) {
        case ReportTag::ErrorOutput:
            launch.error_output.append(
                data.substr(0, ERROR_OUTPUT_LIMIT - std::min(ERROR_OUTPUT_LIMIT, launch.error_output.size())));
            break;
        case ReportTag::ExitStatus: launch.exit_status = number; break;
        case ReportTag::StartError: launch.start_error = std::strerror(number); break;
        }
        at += RECORD_HEADER + size;
    }
    channel.pending.erase(0, at);
    if (ended) launch.channel.reset();
}

Status start_command(std::string_view command, bool minimized) {
    Result<CommandLaunch> launched = launch_command(command, minimized);
    if (!launched) return make_error(launched.error());
    return Done{};
}

std::string quote_path_for_command_line(std::string_view path) { return posix_shell_quoted(path); }

std::string quote_item_path_for_command_line(std::string_view path) { return posix_single_quoted(path); }

Result<int> run_and_wait(const std::filesystem::path& program, std::span<const std::string> arguments,
                         std::optional<std::chrono::milliseconds> limit) {
    const std::string path = program.string();
    std::vector<char*> argv = argv_of(path, arguments);
    pid_t pid = 0;
    const int e = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (e != 0) return make_error(std::strerror(e));
    int status = 0;
    if (limit) {
        if (!wait_until(pid, &status, std::chrono::steady_clock::now() + *limit)) {
            ::kill(pid, SIGKILL);
            wait_for(pid, &status);
            return make_error(timed_out_text(*limit));
        }
    } else if (wait_for(pid, &status) < 0) {
        return make_error(std::strerror(errno));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace pingwick::platform
