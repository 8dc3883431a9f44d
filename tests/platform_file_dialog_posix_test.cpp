/*
 * Runs FileDialog against small shell scripts that take the place of zenity and kdialog, so no
 * window opens. A test points PATH at its own temporary folder, with or without a script in it,
 * and only then constructs the dialog. The answer is collected by polling, and an outcome may hold
 * a path, an error, or neither when the user cancelled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "platform/environment.h"
#include "platform/file_dialog.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

// A stand-in for zenity on PATH: records its arguments and answers as told.
void write_program(const std::filesystem::path& folder, const std::string& name, const std::string& body) {
    const std::filesystem::path path = folder / name;
    // The unnamed stream closes at the end of this statement. Linux refuses to run a file that is
    // still open for writing, so the script must be closed before it is started.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
}

// Tries 500 times, 10 ms apart, so it gives up after about five seconds. Its nullopt means no
// answer came, which differs from an outcome without a path.
std::optional<FileDialogOutcome> wait_for(FileDialog& dialog) {
    for (int i = 0; i < 500; ++i) {
        if (auto outcome = dialog.poll()) return outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

FileDialogRequest save_request() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    // Run through a shell, this title would create a file named pwned.
    request.title = "Export; $(touch pwned)";
    request.filters = {{"Text Files (*.txt)", {"txt"}}};
    request.proposed_name = "reminders.txt";
    return request;
}

TEST(FileDialogProgram, ZenityIsPolledUntilItAnswers) {
    test::TempFolder folder("file-dialog");
    test::EnvGuard path_guard("PATH");
    const std::string log = (folder.path() / "args").string();
    // The script logs one argument per line, stays open for 0.2 seconds so that the first poll
    // finds it running, and prints a path without an extension. Sleep is called by its full path
    // because PATH holds only the temporary folder.
    write_program(folder.path(), "zenity",
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n/bin/sleep 0.2\necho '" +
                      (folder.path() / "my list").string() + "'\n");
    set_env("PATH", folder.path().string());

    FileDialog dialog(save_request());
    EXPECT_FALSE(dialog.poll()) << "the frame goes on while the dialog is open";
    const auto outcome = wait_for(dialog);
    ASSERT_TRUE(outcome);
    // The .txt comes from the request's filter, as the script printed only "my list".
    EXPECT_EQ(outcome->path, std::optional<std::filesystem::path>(folder.path() / "my list.txt"));
    EXPECT_TRUE(outcome->error.empty());
    std::ifstream in(log);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    std::getline(in, third);
    EXPECT_EQ(third, "--title=Export; $(touch pwned)") << "the title is one argument, never shell text";
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(FileDialogProgram, CancelGivesNoPath) {
    test::TempFolder folder("file-dialog");
    test::EnvGuard path_guard("PATH");
    write_program(folder.path(), "zenity", "exit 1\n");
    set_env("PATH", folder.path().string());
    FileDialog dialog(save_request());
    const auto outcome = wait_for(dialog);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->path);
    EXPECT_TRUE(outcome->error.empty());
}

TEST(FileDialogProgram, KdialogStandsInWhenZenityIsMissing) {
    test::TempFolder folder("file-dialog");
    test::EnvGuard path_guard("PATH");
    // The fourth argument is the start path, after --title, its text and --getsavefilename, so the
    // script accepts the proposed name.
    write_program(folder.path(), "kdialog", "echo \"$4\"\n");
    set_env("PATH", folder.path().string());
    FileDialogRequest request = save_request();
    request.folder = folder.path();
    FileDialog dialog(request);
    const auto outcome = wait_for(dialog);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->path, std::optional<std::filesystem::path>(folder.path() / "reminders.txt"));
}

TEST(FileDialogProgram, NoProgramSaysWhat) {
    test::TempFolder folder("file-dialog");
    test::EnvGuard path_guard("PATH");
    set_env("PATH", folder.path().string());
    FileDialog dialog(save_request());
    // One poll is enough, as there is no program to wait for.
    const auto outcome = dialog.poll();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->path);
    EXPECT_EQ(outcome->error, NO_FILE_DIALOG_PROGRAM);
}

TEST(FileDialogProgram, AnAbandonedDialogIsClosed) {
    test::TempFolder folder("file-dialog");
    test::EnvGuard path_guard("PATH");
    // With exec the shell becomes the sleep itself, so no separate child is left when the program
    // is ended.
    write_program(folder.path(), "zenity", "exec /bin/sleep 30\n");
    set_env("PATH", folder.path().string());
    const auto start = std::chrono::steady_clock::now();
    {
        FileDialog dialog(save_request());
        EXPECT_FALSE(dialog.poll());
    }
    // The limit lies well under the script's 30 seconds, so a destructor that waited for the
    // program to finish would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

} // namespace
} // namespace pingwick::platform
