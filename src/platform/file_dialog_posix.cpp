#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/environment.h"
#include "platform/file_dialog_system.h"
#include "platform/nonblocking_read_posix.h"

extern char** environ;

namespace pingwick::platform {

struct FileDialog::Impl {
    pid_t pid = -1;
    int output = -1; // read end of the child's standard output, non-blocking
    std::string text;
    FileDialogRequest request;
};

namespace {

// The program's full path from PATH, as the shell would find it.
std::optional<std::string> find_program(const std::string& name) {
    const std::optional<std::string> path = env("PATH");
    if (!path) return std::nullopt;
    std::size_t start = 0;
    while (start <= path->size()) {
        // The last entry has no colon after it, so npos is cut to the length. "/bin:/usr/bin"
        // gives 0 to 4 and 5 to 13; then `start` is 14, past the size of 13, and the loop ends.
        const std::size_t end = std::min(path->find(':', start), path->size());
        std::string folder = path->substr(start, end - start);
        // An empty entry in PATH stands for the current folder.
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // The plain-file test matters because folders usually pass the X_OK check too.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

void FileDialog::ImplDeleter::operator()(Impl* impl) const {
    if (impl->pid > 0) {
        // Still open: the program no longer wants an answer.
        ::kill(impl->pid, SIGTERM);
        int status = 0;
        // Reaps the child so that no zombie stays behind; only an interrupted wait is repeated.
        while (::waitpid(impl->pid, &status, 0) < 0 && errno == EINTR) {}
    }
    if (impl->output >= 0) ::close(impl->output);
    delete impl;
}

std::unique_ptr<FileDialog::Impl, FileDialog::ImplDeleter> start_system_dialog(const FileDialogRequest& request,
                                                                               std::string& error) {
    std::vector<std::string> args;
    std::optional<std::string> program = find_program("zenity");
    if (program) {
        args = zenity_arguments(request);
    } else if ((program = find_program("kdialog"))) {
        args = kdialog_arguments(request);
    } else {
        error = NO_FILE_DIALOG_PROGRAM;
        return nullptr;
    }

    int pipe_ends[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. The copy made by dup2
    // lacks the flag, so the child keeps it as its standard output.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    // `argv` only points into `program` and `args`, so neither may change before the spawn.
    argv.push_back(program->data());
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno.
    const int e = ::posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (e != 0) {
        ::close(pipe_ends[0]);
        error = *program + ": " + std::strerror(e);
        return nullptr;
    }
    ::fcntl(pipe_ends[0], F_SETFL, ::fcntl(pipe_ends[0], F_GETFL) | O_NONBLOCK);

    std::unique_ptr<FileDialog::Impl, FileDialog::ImplDeleter> dialog(new FileDialog::Impl);
    dialog->pid = pid;
    dialog->output = pipe_ends[0];
    dialog->request = request;
    return dialog;
}

std::optional<FileDialogOutcome> poll_system_dialog(FileDialog::Impl& dialog) {
    (void)read_available(dialog.output, dialog.text);
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(dialog.pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return std::nullopt;
    dialog.pid = -1;
    (void)read_available(dialog.output, dialog.text);
    FileDialogOutcome outcome;
    // zenity and kdialog exit with 0 for a choice and 1 for Cancel; anything
    // else (a crash, no display) counts as no choice.
    if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (auto path = chosen_path_of(dialog.text)) outcome.path = with_default_extension(*path, dialog.request);
    }
    return outcome;
}

} // namespace pingwick::platform
