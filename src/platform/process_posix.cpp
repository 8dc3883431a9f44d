#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/utf8.h"
#include "platform/process.h"

extern char** environ;

namespace pingwick::platform {

namespace {

// The desktop's opener of files, folders and URLs, by its full path.
const std::filesystem::path OPENER = "/usr/bin/xdg-open";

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

} // namespace

std::filesystem::path command_interpreter_path() { return "/bin/sh"; }

std::optional<std::filesystem::path> registry_tool_path() { return std::nullopt; }

Status start_command(std::string_view command, bool /*minimized*/) {
    const std::string_view trimmed = utf8::trim(command);
    if (trimmed.empty()) return make_error("The command is empty.");
    if (trimmed.find('\0') != std::string_view::npos) return make_error("The command contains a NUL character.");

    std::error_code ignored;
    const bool names_path = std::filesystem::exists(std::filesystem::path(std::string(trimmed)), ignored);
    std::optional<std::filesystem::path> opener;
    if (std::filesystem::is_regular_file(OPENER, ignored)) opener = OPENER;
    const std::vector<std::string> arguments = posix_command_arguments(trimmed, names_path, opener);
    std::vector<char*> argv = argv_of(arguments.front(), std::span<const std::string>(arguments).subspan(1));

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads nothing.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return make_error(std::strerror(errno));

    // Only async-signal-safe calls between fork and exec: the program has
    // other threads (audio).
    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return make_error(std::strerror(e));
    }
    if (child == 0) {
        // The middle process exits at once, so the command is adopted by init
        // and never left as a zombie of ours.
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        ::setsid();
        ::execve(argv[0], argv.data(), environ);
        const int e = errno;
        [[maybe_unused]] const ssize_t w = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    wait_for(child, &status);
    int exec_error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &exec_error, sizeof exec_error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof exec_error)) return make_error(std::strerror(exec_error));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return make_error("cannot start the command interpreter");
    return Done{};
}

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
