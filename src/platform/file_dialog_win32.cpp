#include <windows.h>
#include <shobjidl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/file_dialog_system.h"
#include "platform/files.h"
#include "platform/wide_text_win32.h"

namespace pingwick::platform {

// The dialog runs on a thread of its own, so the frame loop (the minute tick,
// the alerts) keeps running while it is open. The thread's state is shared:
// an abandoned dialog's thread may outlive the FileDialog.
struct DialogShared {
    std::mutex mutex;
    std::optional<FileDialogOutcome> outcome;
    // Read without the mutex, hence atomic. It is set after `outcome`, so true means the outcome
    // is in place.
    std::atomic<bool> done{false};
};

struct FileDialog::Impl {
    std::shared_ptr<DialogShared> shared;
    // Has to be joined or detached before it is destroyed, or std::thread ends the process.
    std::thread thread;
};

namespace {

// Releases one COM reference at the end of its scope. Its `p` is filled directly as an out
// parameter; copying is barred because two copies would release the same reference twice.
template <typename T>
struct ComRelease {
    T* p = nullptr;
    ~ComRelease() {
        if (p != nullptr) p->Release();
    }
    ComRelease() = default;
    ComRelease(const ComRelease&) = delete;
    ComRelease& operator=(const ComRelease&) = delete;
};

std::string hresult_text(HRESULT hr) { return system_error_text(static_cast<unsigned long>(hr)); }

// COMDLG_FILTERSPEC holds pointers: the texts live beside it.
struct FilterTexts {
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    std::vector<COMDLG_FILTERSPEC> specs;
};

FilterTexts filter_texts(const std::vector<FileFilter>& filters) {
    FilterTexts texts;
    for (const FileFilter& filter : filters) {
        std::wstring patterns;
        for (const std::string& extension : filter.extensions) {
            if (!patterns.empty()) patterns += L";";
            // "txt" and "md" give "*.txt;*.md". "*" becomes "*.*", which Windows matches against
            // every name, even one without a dot.
            patterns += extension == "*" ? std::wstring(L"*.*") : L"*." + to_wide(extension);
        }
        texts.names.push_back(to_wide(filter.name));
        texts.patterns.push_back(patterns);
    }
    // The pointers are taken only once both lists are complete: a growing vector moves its
    // strings, and a short string keeps its characters inside the object, so earlier pointers
    // would dangle.
    for (std::size_t i = 0; i < texts.names.size(); ++i) {
        texts.specs.push_back({texts.names[i].c_str(), texts.patterns[i].c_str()});
    }
    return texts;
}

FileDialogOutcome run_dialog(const FileDialogRequest& request) {
    FileDialogOutcome outcome;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const bool uninit = SUCCEEDED(init);
    {
        ComRelease<IFileDialog> dialog;
        const bool save = request.kind == FileDialogKind::Save;
        HRESULT hr = save ? CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog,
                                             reinterpret_cast<void**>(&dialog.p))
                          : CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                             reinterpret_cast<void**>(&dialog.p));
        if (FAILED(hr)) {
            outcome.error = hresult_text(hr);
        } else {
            FILEOPENDIALOGOPTIONS options = 0;
            dialog.p->GetOptions(&options);
            options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
            if (request.kind == FileDialogKind::Folder) options |= FOS_PICKFOLDERS;
            if (request.kind == FileDialogKind::Open) options |= FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
            if (save && request.confirm_overwrite) options |= FOS_OVERWRITEPROMPT;
            dialog.p->SetOptions(options);
            dialog.p->SetTitle(to_wide(request.title).c_str());
            const FilterTexts filters = filter_texts(request.filters);
            if (request.kind != FileDialogKind::Folder && !filters.specs.empty()) {
                dialog.p->SetFileTypes(static_cast<UINT>(filters.specs.size()), filters.specs.data());
                dialog.p->SetFileTypeIndex(1);
                if (!request.filters.front().extensions.empty() && request.filters.front().extensions.front() != "*") {
                    dialog.p->SetDefaultExtension(to_wide(request.filters.front().extensions.front()).c_str());
                }
            }
            if (save && !request.proposed_name.empty()) dialog.p->SetFileName(to_wide(request.proposed_name).c_str());
            if (request.folder) {
                ComRelease<IShellItem> folder;
                if (SUCCEEDED(SHCreateItemFromParsingName(request.folder->c_str(), nullptr, IID_IShellItem,
                                                          reinterpret_cast<void**>(&folder.p)))) {
                    dialog.p->SetFolder(folder.p);
                }
            }
            hr = dialog.p->Show(reinterpret_cast<HWND>(request.owner));
            if (SUCCEEDED(hr)) {
                ComRelease<IShellItem> item;
                if (SUCCEEDED(dialog.p->GetResult(&item.p))) {
                    PWSTR name = nullptr;
                    if (SUCCEEDED(item.p->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name != nullptr) {
                        outcome.path = std::filesystem::path(std::wstring(name));
                        CoTaskMemFree(name);
                    }
                }
            } else if (hr != HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
                outcome.error = hresult_text(hr);
            }
        }
    }
    if (uninit) CoUninitialize();
    return outcome;
}

} // namespace

void FileDialog::ImplDeleter::operator()(Impl* impl) const {
    // A dialog cannot be closed from another thread: an abandoned one stays
    // until the user closes it, and its thread then ends by itself.
    if (impl->thread.joinable()) {
        // With `done` set the thread is at its very end, so the join is short. A detached thread
        // keeps the shared block alive through its own reference.
        if (impl->shared->done) impl->thread.join();
        else impl->thread.detach();
    }
    delete impl;
}

std::unique_ptr<FileDialog::Impl, FileDialog::ImplDeleter> start_system_dialog(const FileDialogRequest& request,
                                                                               std::string& error) {
    std::unique_ptr<FileDialog::Impl, FileDialog::ImplDeleter> dialog(new FileDialog::Impl);
    dialog->shared = std::make_shared<DialogShared>();
    try {
        // The lambda captures copies and no pointer to the Impl, which may be deleted while the
        // dialog is still open.
        dialog->thread = std::thread([shared = dialog->shared, request] {
            FileDialogOutcome outcome = run_dialog(request);
            // Taken only after the dialog has closed, so the mutex is never held while the user
            // decides.
            const std::lock_guard lock(shared->mutex);
            shared->outcome = std::move(outcome);
            shared->done = true;
        });
    } catch (const std::system_error& e) {
        // No thread was started, so the deleter finds nothing to join and just frees the Impl.
        error = e.what();
        return nullptr;
    }
    return dialog;
}

std::optional<FileDialogOutcome> poll_system_dialog(FileDialog::Impl& dialog) {
    if (!dialog.shared->done) return std::nullopt;
    // Works once: a second join would throw. `FileDialog::poll` drops the Impl as soon as it has
    // the outcome, so this is not reached again.
    dialog.thread.join();
    const std::lock_guard lock(dialog.shared->mutex);
    return std::move(dialog.shared->outcome);
}

} // namespace pingwick::platform
