/*
 * Checks the text exchanged with the desktop's dialog programs, and the hook that replaces them,
 * without opening a dialog. A FileDialogRequest goes into zenity_arguments() or
 * kdialog_arguments() and comes out as a list compared in full or at one position, so the order of
 * options counts here. What the program prints goes through chosen_path_of(), and a saved name
 * then through with_default_extension(). The start folder depends on HOME when a save names no
 * folder, so the tests that rely on this set HOME themselves.
 */
#include <gtest/gtest.h>

#include "platform/file_dialog.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"

namespace pingwick::platform {
namespace {

// Leaves folder, owner and confirm_overwrite alone. The --confirm-overwrite expected from it below
// shows that the replace question is on unless a request turns it off.
FileDialogRequest export_request() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Export to Text File";
    request.filters = {{"Text Files (*.txt)", {"txt"}}};
    request.proposed_name = "reminders.txt";
    return request;
}

TEST(FileDialogArguments, ZenityGetsOneArgumentPerOptionAndNoShell) {
    test::EnvGuard home("HOME");
    // With no HOME and no folder there is nothing to put before the proposed name, so it is passed
    // bare as --filename=reminders.txt.
    set_env("HOME", std::nullopt);
    FileDialogRequest request = export_request();
    // The owner is passed on in decimal as the last argument; requests without an owner expect no
    // --attach at all.
    request.owner = 4194311;
    const std::vector<std::string> expected{"--file-selection",
                                            "--modal",
                                            "--title=Export to Text File",
                                            "--save",
                                            "--confirm-overwrite",
                                            "--filename=reminders.txt",
                                            "--file-filter=Text Files (*.txt) | *.txt",
                                            "--attach=4194311"};
    EXPECT_EQ(zenity_arguments(request), expected);

    // A save without a folder starts in the home folder, not the program's working folder.
    set_env("HOME", "/home/u");
    const std::string start = path_text(std::filesystem::path("/home/u") / "reminders.txt");
    // Position 5 holds for both lists only because an owner is set: kdialog's start path sits at 3
    // in the requests without one.
    EXPECT_EQ(zenity_arguments(request)[5], "--filename=" + start);
    EXPECT_EQ(kdialog_arguments(request)[5], start);
}

TEST(FileDialogArguments, ASaveWithNoNameOffersNoneAndMayAskNoReplaceQuestion) {
    test::EnvGuard home("HOME");
    set_env("HOME", "/root");
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "Browse for Preference Files";
    request.filters = {{"Event Files (*.EVT)", {"evt"}}};
    // Drops --confirm-overwrite from the list, which moves --filename up to directly after --save.
    request.confirm_overwrite = false;
    // The home folder's contents, with no file name filled in ("root" was).
    const std::vector<std::string> expected{
        "--file-selection", "--modal",           "--title=Browse for Preference Files",
        "--save",           "--filename=/root/", "--file-filter=Event Files (*.EVT) | *.evt"};
    EXPECT_EQ(zenity_arguments(request), expected);
    EXPECT_EQ(kdialog_arguments(request)[3], "/root/");
}

TEST(FileDialogArguments, FolderAndOpenRequests) {
    FileDialogRequest folder;
    folder.kind = FileDialogKind::Folder;
    folder.title = "Choose a folder";
    folder.folder = std::filesystem::path("/home/u/sounds");
    // A folder request ignores its filters, so neither list below mentions wav. The start folder
    // gains a trailing slash, which marks it as the place to open and not as a name inside its
    // parent.
    folder.filters = {{"Ignored", {"wav"}}};
    const std::vector<std::string> zenity_folder{"--file-selection", "--modal", "--title=Choose a folder",
                                                 "--directory", "--filename=/home/u/sounds/"};
    EXPECT_EQ(zenity_arguments(folder), zenity_folder);
    const std::vector<std::string> kdialog_folder{"--title", "Choose a folder", "--getexistingdirectory",
                                                  "/home/u/sounds/"};
    EXPECT_EQ(kdialog_arguments(folder), kdialog_folder);

    FileDialogRequest open;
    open.kind = FileDialogKind::Open;
    open.title = "Open";
    // Zenity takes one --file-filter per entry, while kdialog takes a single argument with the
    // entries split by newlines. Kdialog's label gains its patterns only when it does not show
    // them yet: "Sounds" becomes "Sounds (*.wav *.mid)", but "All Files (*.*)" stays as it is.
    // With no folder given, kdialog still needs its positional start and gets ".", whereas
    // zenity's --filename is left out.
    open.filters = {{"Sounds", {"wav", "mid"}}, {"All Files (*.*)", {"*"}}};
    const std::vector<std::string> kdialog_open{"--title", "Open", "--getopenfilename", ".",
                                                "Sounds (*.wav *.mid)\nAll Files (*.*)"};
    EXPECT_EQ(kdialog_arguments(open), kdialog_open);
    const std::vector<std::string> zenity_open{"--file-selection", "--modal", "--title=Open",
                                               "--file-filter=Sounds | *.wav *.mid",
                                               "--file-filter=All Files (*.*) | *"};
    EXPECT_EQ(zenity_arguments(open), zenity_open);
}

TEST(FileDialogArguments, KdialogSaveStartsAtTheProposedName) {
    FileDialogRequest request = export_request();
    request.folder = std::filesystem::path("/tmp");
    const std::string start = path_text(std::filesystem::path("/tmp") / "reminders.txt"); // the system's separator
    const std::vector<std::string> expected{"--title", "Export to Text File", "--getsavefilename", start,
                                            "Text Files (*.txt)"};
    EXPECT_EQ(kdialog_arguments(request), expected);
}

// The line ending is cut in both forms, "\n" and "\r\n", while spaces inside the path stay. Empty
// output or an empty first line means no choice, not an empty path.
TEST(FileDialogOutput, ChosenPathIsTheFirstLine) {
    EXPECT_EQ(chosen_path_of("/tmp/a b.txt\n"), std::optional<std::filesystem::path>("/tmp/a b.txt"));
    EXPECT_EQ(chosen_path_of("/tmp/x\r\n"), std::optional<std::filesystem::path>("/tmp/x"));
    EXPECT_EQ(chosen_path_of(""), std::nullopt);
    EXPECT_EQ(chosen_path_of("\n"), std::nullopt);
}

// The extension comes from the request's filter, here txt, and is added only to a save whose name
// has none: list becomes list.txt, list.text is kept, and a name picked for opening is never
// altered.
TEST(FileDialogOutput, ASavedNameWithoutExtensionTakesTheFilters) {
    const FileDialogRequest request = export_request();
    EXPECT_EQ(with_default_extension("/tmp/list", request), std::filesystem::path("/tmp/list.txt"));
    EXPECT_EQ(with_default_extension("/tmp/list.text", request), std::filesystem::path("/tmp/list.text"));
    FileDialogRequest open = request;
    open.kind = FileDialogKind::Open;
    EXPECT_EQ(with_default_extension("/tmp/list", open), std::filesystem::path("/tmp/list"));
}

// The hook has to be in place before the dialog is made. Two polls leave a single title behind, so
// the hook is asked once per dialog and the second poll gives nothing.
TEST(FileDialogHook, AnswersInPlaceOfTheSystemOnce) {
    std::vector<std::string> titles;
    set_file_dialog_hook([&](const FileDialogRequest& request) {
        titles.push_back(request.title);
        return FileDialogOutcome{std::filesystem::path("/tmp/out.txt"), {}};
    });
    FileDialog dialog(export_request());
    const auto outcome = dialog.poll();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->path, std::optional<std::filesystem::path>("/tmp/out.txt"));
    EXPECT_FALSE(dialog.poll()) << "the outcome is given once";
    // The hook holds a reference to titles, so it is taken out before that vector goes away.
    set_file_dialog_hook({});
    EXPECT_EQ(titles, std::vector<std::string>{"Export to Text File"});
}

} // namespace
} // namespace pingwick::platform
