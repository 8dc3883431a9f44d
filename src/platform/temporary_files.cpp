/*
 * Removes temporary files that ended processes left beside a target file. Each name in the
 * target's folder is parsed back to the process id within it, and the file goes only when
 * process_is_running denies that id. It is done as far as possible: errors are not reported, and a
 * file that cannot be removed stays.
 */
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/session.h"

namespace pingwick::platform {

namespace {

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id of a temporary name of ours for `file_name`, else none:
// "." + file_name + "." + three runs of digits separated by dots + ".tmp".
std::optional<std::uint64_t> temporary_file_owner(std::string_view entry, std::string_view file_name) {
    constexpr std::string_view TMP_SUFFIX = ".tmp";
    // The length check comes first so that the indexing and substr after it stay in range. For the
    // file name "a.json" at least 6 + 2 + 4 = 12 characters are needed.
    if (entry.size() < file_name.size() + 2 + TMP_SUFFIX.size() || entry[0] != '.' ||
        entry.substr(1, file_name.size()) != file_name || entry[1 + file_name.size()] != '.' ||
        !entry.ends_with(TMP_SUFFIX)) {
        return std::nullopt;
    }
    std::string_view numbers = entry.substr(file_name.size() + 2);
    numbers.remove_suffix(TMP_SUFFIX.size());
    // ".a.json.12.3.4.tmp" leaves "12.3.4" here, so the dots are at 2 and 4 and the id is 12. A
    // fourth run would put a dot in the last part, which all_digits refuses.
    const std::size_t first = numbers.find('.');
    const std::size_t second = first == std::string_view::npos ? first : numbers.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view pid = numbers.substr(0, first);
    if (!all_digits(pid) || !all_digits(numbers.substr(first + 1, second - first - 1)) ||
        !all_digits(numbers.substr(second + 1))) {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    // Digits alone can still overflow 64 bits; such a name counts as not ours and its file is
    // kept.
    if (std::from_chars(pid.data(), pid.data() + pid.size(), id).ec != std::errc{}) return std::nullopt;
    return id;
}

} // namespace

void remove_stale_temporary_files(const std::filesystem::path& target) {
    const std::string file_name = path_text(target.filename());
    if (file_name.empty()) return;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return;
        const auto owner = temporary_file_owner(path_text(it->path().filename()), file_name);
        // If the system has given the id to a new process, the file stays until a later call finds
        // the id free.
        if (!owner || process_is_running(*owner)) continue;
        std::error_code kind_error;
        // is_regular_file follows symbolic links, so a link to a regular file needs the second
        // test to be skipped.
        if (!it->is_regular_file(kind_error) || it->is_symlink(kind_error)) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace pingwick::platform
