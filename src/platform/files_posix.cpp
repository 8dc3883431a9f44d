#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/files_system.h"

namespace pingwick::platform {

std::filesystem::path to_path(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }
std::string path_text(const std::filesystem::path& path) { return path.string(); }

namespace {

std::string errno_text() { return std::strerror(errno); }

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Fresh memory comes in 4 KB pages, each zeroed on its first touch: for a
// file of megabytes that costs more than reading it. Where the system
// offers 2 MB pages on request, the whole pages inside the buffer take them.
void prefer_large_pages(void* buffer, std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t LARGE_PAGE = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(buffer) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(LARGE_PAGE - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // advice only
#else
    (void)buffer;
    (void)size;
#endif
}

} // namespace

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    // Non-blocking only so that opening a pipe without a writer returns; the
    // entry must then be a plain file: a device may never end, a pipe never answer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return make_error(fmt::format("cannot open {}: {}", path.string(), errno_text()));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return make_error(fmt::format("cannot read {}: not a file", path.string()));
    }
    // Read straight into a buffer of the file's length; a file that grows
    // meanwhile is read on to its end, one that shrinks is cut.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    prefer_large_pages(out.data(), out.capacity());
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    std::uint8_t more[65536];
    for (;;) {
        const bool into_out = done < out.size();
        const ssize_t n = into_out ? ::read(fd, out.data() + done, out.size() - done) : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = errno_text();
            ::close(fd);
            return make_error(fmt::format("cannot read {}: {}", path.string(), why));
        }
        if (n == 0) break;
        if (!into_out) out.insert(out.end(), more, more + n);
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return out;
}

Status write_through_temp(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, OldFile old_file,
                          Flush flush) {
    std::filesystem::path path = target;
    mode_t mode = 0644; // before the umask, as for any new file
    bool fixed_mode = false;
    if (old_file == OldFile::Keep) {
        // A file kept behind a symbolic link (say, in a synchronised folder) is
        // written where the link points; renaming over the link would cut it off.
        std::error_code link_error;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, link_error))) {
            const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, link_error);
            if (!link_error) path = resolved;
        }
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            // No write permission for its owner: the user protects this file.
            if ((old.st_mode & S_IWUSR) == 0)
                return make_error(fmt::format("cannot replace {}: it is read-only", path.string()),
                                  std::strerror(EACCES));
            mode = old.st_mode & 07777;
            fixed_mode = true;
        }
    }
    // A unique name in the target's folder, so the rename stays on one file system.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path temp = path.parent_path() /
                                       fmt::format(".{}.{}.{}.{}.tmp", path.filename().string(), ::getpid(),
                                                   static_cast<unsigned long long>(unix_nanos_now()), counter++);
    // Created private: the old file's bits, which may be narrower than the
    // umask allows, are set before any byte goes in.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fixed_mode ? 0600 : mode);
    if (fd < 0) {
        const std::string why = errno_text();
        return make_error(fmt::format("cannot create {}: {}", temp.string(), why), why);
    }
    if ((fixed_mode && ::fchmod(fd, mode) != 0) || !write_all(fd, bytes) ||
        (flush == Flush::ToDisk && ::fsync(fd) != 0)) {
        const std::string why = errno_text();
        ::close(fd);
        ::unlink(temp.c_str());
        return make_error(fmt::format("cannot write {}: {}", path.string(), why), why);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = errno_text();
        ::unlink(temp.c_str());
        return make_error(fmt::format("cannot replace {}: {}", path.string(), why), why);
    }
    if (flush == Flush::No) return Done{};
    // Make the rename itself durable.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Done{};
}

Status append_to_file_shared(const std::filesystem::path& path, std::string_view text) {
    // Non-blocking, so a pipe that nobody reads fails at once instead of
    // stopping the caller; a plain file is not affected.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return make_error(fmt::format("cannot open {}: {}", path.string(), errno_text()));
    const bool ok = write_all(fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) return make_error(fmt::format("cannot append to {}", path.string()));
    return Done{};
}

} // namespace pingwick::platform
