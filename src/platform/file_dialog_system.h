// What file_dialog_posix.cpp and file_dialog_win32.cpp give file_dialog.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_dialog.h"

namespace pingwick::platform {

// Shows the system's dialog; none with `error` set when it cannot.
std::unique_ptr<FileDialog::Impl, FileDialog::ImplDeleter> start_system_dialog(const FileDialogRequest& request,
                                                                               std::string& error);

// None while the dialog is open.
std::optional<FileDialogOutcome> poll_system_dialog(FileDialog::Impl& dialog);

} // namespace pingwick::platform
