#include "platform/file_dialog.h"

#include <mutex>

#include "platform/environment.h"
#include "platform/file_dialog_system.h"
#include "platform/files.h"

namespace pingwick::platform {

namespace {

std::mutex g_hook_mutex;
FileDialogHook g_hook;

std::string patterns_of(const FileFilter& filter) {
    std::string patterns;
    for (const std::string& extension : filter.extensions) {
        if (!patterns.empty()) patterns += ' ';
        // Extensions "txt" and "md" give "*.txt *.md". A "*" stays bare, because "*.*" would leave
        // out names without a dot.
        patterns += extension == "*" ? std::string("*") : "*." + extension;
    }
    return patterns;
}

std::string start_path(const FileDialogRequest& request) {
    std::filesystem::path start = request.folder.value_or(std::filesystem::path{});
    // A bare name would be taken from the program's working folder: a save
    // starts in the user's home folder unless told otherwise.
    if (!request.folder && request.kind == FileDialogKind::Save) {
        if (const auto home = env("HOME"); home && !home->empty()) start = to_path(*home);
    }
    const bool named = request.kind == FileDialogKind::Save && !request.proposed_name.empty();
    if (named) start /= to_path(request.proposed_name);
    std::string text = path_text(start);
    // zenity opens a folder's contents only when its name ends in a
    // separator; without one it would offer the folder's name as the file's.
    if (!named && !text.empty() && text.back() != '/') text += '/';
    return text;
}

} // namespace

void set_file_dialog_hook(FileDialogHook hook) {
    const std::lock_guard lock(g_hook_mutex);
    g_hook = std::move(hook);
}

FileDialog::FileDialog(const FileDialogRequest& request) {
    FileDialogHook hook;
    {
        // The hook is copied under the lock and called after it is released, so a hook may itself
        // call `set_file_dialog_hook` without locking the same mutex twice.
        const std::lock_guard lock(g_hook_mutex);
        hook = g_hook;
    }
    if (hook) {
        ready_ = hook(request);
        return;
    }
    std::string error;
    impl_ = start_system_dialog(request, error);
    // A failure to start becomes a ready outcome, so the caller meets it in `poll` like any other
    // answer.
    if (!impl_) ready_ = FileDialogOutcome{std::nullopt, error};
}

FileDialog::~FileDialog() = default;

std::optional<FileDialogOutcome> FileDialog::poll() {
    if (ready_) {
        std::optional<FileDialogOutcome> outcome = std::move(ready_);
        // A moved-from optional still holds a value; without the reset the next poll would give an
        // emptied outcome again.
        ready_.reset();
        return outcome;
    }
    if (!impl_) return std::nullopt; // the outcome was given already
    std::optional<FileDialogOutcome> outcome = poll_system_dialog(*impl_);
    if (outcome) impl_.reset();
    return outcome;
}

std::filesystem::path with_default_extension(const std::filesystem::path& path, const FileDialogRequest& request) {
    if (request.kind != FileDialogKind::Save || path.has_extension() || request.filters.empty()) return path;
    const std::vector<std::string>& extensions = request.filters.front().extensions;
    // With "txt" first, "report" becomes "report.txt". "v1.2" stays as it is, since ".2" counts as
    // an extension.
    if (extensions.empty() || extensions.front() == "*") return path;
    std::filesystem::path with = path;
    with += "." + extensions.front();
    return with;
}

std::vector<std::string> zenity_arguments(const FileDialogRequest& request) {
    std::vector<std::string> args{"--file-selection", "--modal", "--title=" + request.title};
    if (request.kind == FileDialogKind::Save) {
        args.emplace_back("--save");
        if (request.confirm_overwrite) args.emplace_back("--confirm-overwrite");
    }
    if (request.kind == FileDialogKind::Folder) args.emplace_back("--directory");
    if (const std::string start = start_path(request); !start.empty()) args.push_back("--filename=" + start);
    if (request.kind != FileDialogKind::Folder) {
        for (const FileFilter& filter : request.filters) {
            args.push_back("--file-filter=" + filter.name + " | " + patterns_of(filter));
        }
    }
    if (request.owner != 0) args.push_back("--attach=" + std::to_string(request.owner));
    return args;
}

std::vector<std::string> kdialog_arguments(const FileDialogRequest& request) {
    std::vector<std::string> args{"--title", request.title};
    if (request.owner != 0) {
        args.emplace_back("--attach");
        args.push_back(std::to_string(request.owner));
    }
    std::string start = start_path(request);
    // The start path is a positional argument ahead of the filters, so it needs a value even when
    // the request names no place.
    if (start.empty()) start = ".";
    switch (request.kind) {
    case FileDialogKind::Open: args.emplace_back("--getopenfilename"); break;
    case FileDialogKind::Save: args.emplace_back("--getsavefilename"); break;
    case FileDialogKind::Folder: args.emplace_back("--getexistingdirectory"); break;
    }
    args.push_back(start);
    if (request.kind != FileDialogKind::Folder && !request.filters.empty()) {
        // Qt's form: one "Name (patterns)" per line.
        std::string filters;
        for (const FileFilter& filter : request.filters) {
            if (!filters.empty()) filters += '\n';
            filters += filter.name;
            // Qt reads the patterns from the parentheses: "Text Files" becomes "Text Files
            // (*.txt)", while a name that already has a "(" is passed on unchanged.
            if (filter.name.find('(') == std::string::npos) filters += " (" + patterns_of(filter) + ")";
        }
        args.push_back(filters);
    }
    return args;
}

std::optional<std::filesystem::path> chosen_path_of(std::string_view output) {
    const std::size_t end = output.find_first_of("\r\n");
    // Without a line break `end` is npos and the whole output is the line.
    const std::string_view line = output.substr(0, end);
    if (line.empty()) return std::nullopt;
    return to_path(line);
}

} // namespace pingwick::platform
