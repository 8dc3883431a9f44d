#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/files_system.h"
#include "platform/wide_text_win32.h"

namespace pingwick::platform {

std::filesystem::path to_path(std::string_view utf8) { return std::filesystem::path(to_wide(utf8)); }
std::string path_text(const std::filesystem::path& path) { return to_utf8(path.native()); }

namespace {

// Closes a handle on every way out.
struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

std::string last_error() { return system_error_text(GetLastError()); }

bool write_all(HANDLE file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

std::atomic<unsigned> g_temp_counter{0};

// A unique name beside the target, so that renames stay on one volume.
std::filesystem::path sibling_name(const std::filesystem::path& path, std::string_view kind) {
    return path.parent_path() /
           to_path(fmt::format(".{}.{}.{}.{}.{}", path_text(path.filename()), GetCurrentProcessId(),
                               static_cast<unsigned long long>(unix_nanos_now()), g_temp_counter.fetch_add(1), kind));
}

bool is_transient(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

// Windows refuses to rename over a file that any handle holds open, even one
// sharing for deleting (as our own readers and the event-log viewers do).
// Such a file may itself be renamed, though: it is moved aside, the new file
// takes its name, and the old one is deleted once its last reader closes. If
// the new file cannot take the name, the old one gets it back.
bool replace_open_target(const std::filesystem::path& temp, const std::filesystem::path& target) {
    // Never go round a read-only file: the old one could not be deleted after.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD refused = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & refused) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::filesystem::path aside = sibling_name(target, "old");
    if (!MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        SetLastError(code);
        return false;
    }
    DeleteFileW(aside.c_str());
    return true;
}

// Windows 10 (1607 and later) can rename over a file that other handles hold
// open, sharing for deleting, in one step as POSIX systems do: no moment
// without a file under the target's name. Older systems and Wine refuse; the
// caller then moves the old file aside instead.
bool rename_over_open_target(const std::filesystem::path& temp, const std::filesystem::path& target) {
    HandleCloser file{CreateFileW(temp.c_str(), DELETE | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) return false;
    std::error_code ec;
    const std::wstring name = std::filesystem::absolute(target, ec).native();
    if (ec) return false;
    std::vector<std::uint8_t> buffer(offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    info->FileName[name.size()] = L'\0';
    // FileRenameInfoEx; the headers name it only for newer target versions.
    constexpr auto RENAME_INFO_EX_CLASS = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    return SetFileInformationByHandle(file.handle, RENAME_INFO_EX_CLASS, info, static_cast<DWORD>(buffer.size())) != 0;
}

// A scanner holding the target open for a moment without FILE_SHARE_DELETE
// makes every way fail; a few short retries ride that out.
bool replace_target(const std::filesystem::path& temp, const std::filesystem::path& target) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        DWORD code = GetLastError();
        if (is_transient(code)) {
            if (rename_over_open_target(temp, target)) return true;
            if (replace_open_target(temp, target)) return true;
            code = GetLastError();
        }
        if (!is_transient(code) || attempt == 4) {
            SetLastError(code);
            return false;
        }
        Sleep(10);
    }
}

// The attributes a new file may take over from the one it replaces.
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

} // namespace

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    // Shared for deleting too, so a writer can replace the file while it is read.
    HandleCloser file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        return make_error(fmt::format("cannot open {}: {}", path_text(path), last_error()));
    // A console, port or pipe would wait for input instead of ending.
    if (GetFileType(file.handle) != FILE_TYPE_DISK)
        return make_error(fmt::format("cannot read {}: not a file", path_text(path)));
    // Read straight into a buffer of the file's length; a file that grows
    // meanwhile is read on to its end, one that shrinks is cut.
    LARGE_INTEGER size{};
    std::vector<std::uint8_t> out;
    if (GetFileSizeEx(file.handle, &size) && size.QuadPart > 0) out.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    std::uint8_t more[65536];
    for (;;) {
        const bool into_out = done < out.size();
        // ReadFile takes at most 4 GB less one byte at a time.
        const DWORD wanted = into_out ? static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 0x7FFFFFFF))
                                      : static_cast<DWORD>(sizeof more);
        DWORD n = 0;
        if (!ReadFile(file.handle, into_out ? out.data() + done : more, wanted, &n, nullptr))
            return make_error(fmt::format("cannot read {}: {}", path_text(path), last_error()));
        if (n == 0) break;
        if (!into_out) out.insert(out.end(), more, more + n);
        done += n;
    }
    out.resize(done);
    return out;
}

Status write_through_temp(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, OldFile old_file,
                          Flush flush) {
    // Replacing a folder by a file would throw away everything in it, and a
    // read-only file is one the user has asked us not to change.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return make_error(fmt::format("cannot replace {}: it is a folder", path_text(path)),
                          system_error_text(ERROR_ACCESS_DENIED));
    if (old_file == OldFile::Keep && exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return make_error(fmt::format("cannot replace {}: it is read-only", path_text(path)),
                          system_error_text(ERROR_ACCESS_DENIED));
    const std::filesystem::path temp = sibling_name(path, "tmp");
    {
        HandleCloser file{
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (file.handle == INVALID_HANDLE_VALUE) {
            const std::string why = last_error();
            return make_error(fmt::format("cannot create {}: {}", path_text(temp), why), why);
        }
        if (!write_all(file.handle, bytes) || (flush == Flush::ToDisk && !FlushFileBuffers(file.handle))) {
            const std::string why = last_error();
            CloseHandle(file.handle);
            file.handle = INVALID_HANDLE_VALUE;
            DeleteFileW(temp.c_str());
            return make_error(fmt::format("cannot write {}: {}", path_text(path), why), why);
        }
    }
    // A hidden or system file stays so; a failure here costs only the attribute.
    if (old_file == OldFile::Keep && exists && (attributes & KEPT_ATTRIBUTES) != 0)
        SetFileAttributesW(temp.c_str(), attributes & KEPT_ATTRIBUTES);
    if (!replace_target(temp, path)) {
        const std::string why = last_error();
        DeleteFileW(temp.c_str());
        return make_error(fmt::format("cannot replace {}: {}", path_text(path), why), why);
    }
    return Done{};
}

Status append_to_file_shared(const std::filesystem::path& path, std::string_view text) {
    HandleCloser file{CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        return make_error(fmt::format("cannot open {}: {}", path_text(path), last_error()));
    if (!write_all(file.handle, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        return make_error(fmt::format("cannot append to {}: {}", path_text(path), last_error()));
    return Done{};
}

} // namespace pingwick::platform
