// The system's open-file, save-file and folder dialogs. A dialog runs beside
// the frame loop, never blocking it: start one, then poll it once a frame
// until it gives its outcome. Windows: IFileOpenDialog, IFileSaveDialog and
// the folder picker on a thread of their own, owned by the given window.
// Linux: zenity, or kdialog when zenity is missing, as a child process with
// an argument list (no shell). Tests answer in place of the user through a hook.
//
// [SECTION] Requests and outcomes
// [SECTION] Dialogs
// [SECTION] Linux programs' arguments
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pingwick::platform {

//-----------------------------------------------------------------------------
// [SECTION] Requests and outcomes
//-----------------------------------------------------------------------------

enum class FileDialogKind : std::uint8_t { Open = 0, Save = 1, Folder = 2 };

struct FileFilter {
    std::string name;                    // "Text Files (*.txt)"
    std::vector<std::string> extensions; // without the dot: "txt"; "*" for any file
};

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::vector<FileFilter> filters;             // Open and Save; the first is chosen
    std::string proposed_name;                   // Save: the file name offered
    std::optional<std::filesystem::path> folder; // where the dialog starts
    bool confirm_overwrite = true;               // Save: ask before an existing file is chosen
    std::uintptr_t owner = 0;                    // the owning window's native handle; 0 for none
};

struct FileDialogOutcome {
    std::optional<std::filesystem::path> path; // none when cancelled or failed
    std::string error;                         // why no dialog could be shown; empty otherwise
};

// Answers requests in place of the system's dialogs (tests). Empty restores them.
using FileDialogHook = std::function<FileDialogOutcome(const FileDialogRequest&)>;
void set_file_dialog_hook(FileDialogHook hook);

//-----------------------------------------------------------------------------
// [SECTION] Dialogs
//-----------------------------------------------------------------------------

class FileDialog {
public:
    // Shows the dialog and returns at once.
    explicit FileDialog(const FileDialogRequest& request);
    // A dialog still open is abandoned: closed where the system allows it.
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // None while the dialog is open; then its outcome, once.
    std::optional<FileDialogOutcome> poll();

    struct Impl;
    // Closes a dialog still open, then frees it (defined per system).
    struct ImplDeleter {
        void operator()(Impl* impl) const;
    };

private:
    std::unique_ptr<Impl, ImplDeleter> impl_;
    std::optional<FileDialogOutcome> ready_; // the hook's answer or a failure to start
};

// A saved file without an extension takes the first filter's, as the
// Windows save dialog adds it.
std::filesystem::path with_default_extension(const std::filesystem::path& path, const FileDialogRequest& request);

//-----------------------------------------------------------------------------
// [SECTION] Linux programs' arguments
//-----------------------------------------------------------------------------

std::vector<std::string> zenity_arguments(const FileDialogRequest& request);
std::vector<std::string> kdialog_arguments(const FileDialogRequest& request);

// The chosen path from the program's standard output: the first line.
std::optional<std::filesystem::path> chosen_path_of(std::string_view output);

inline constexpr const char* NO_FILE_DIALOG_PROGRAM =
    "No file dialog can be shown: install zenity (or kdialog) and try again.";

} // namespace pingwick::platform
