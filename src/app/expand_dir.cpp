#include "app/expand_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "base/utf8.h"
#include "kwaj/kwaj.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/path_separator.h"

namespace pingwick {

namespace {

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_device_name(std::string_view name) {
    // Windows opens the device for the base name whatever the extension.
    const std::string_view base = name.substr(0, name.find('.'));
    std::string upper;
    for (char c : base) upper.push_back(ascii_upper(c));
    // "CON .txt" is the device too: trailing spaces of the base are dropped.
    while (!upper.empty() && upper.back() == ' ') upper.pop_back();
    static constexpr std::array<std::string_view, 4> PLAIN_DEVICES{"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : PLAIN_DEVICES)
        if (upper == device) return true;
    if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
    if (upper.size() == 4) return upper[3] >= '1' && upper[3] <= '9';
    // Windows also reads the Latin-1 superscripts one, two and three as port digits.
    const std::string_view digit = std::string_view(upper).substr(3);
    return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

// U+0080 to U+009F, the C1 controls: a Latin-1 name byte 0x9B becomes CSI,
// which a terminal obeys when the line is printed.
bool starts_c1_control(std::string_view text) {
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
           static_cast<unsigned char>(text[1]) >= 0x80 && static_cast<unsigned char>(text[1]) <= 0x9F;
}

// Names are printed with their control characters as '?': a line feed in a
// file name would otherwise print a convincing false line.
std::string printed_entry_path(const std::string& source, const std::string& entry_name) {
    const char separator = platform::path_separator();
    if (!source.empty() && source.back() == separator) return utf8::printable(source + entry_name);
    return utf8::printable(source + separator + entry_name);
}

// True when writing `output` would replace the file being expanded: the same
// folder entry (SOURCE = TARGET and no stored name), or the same file under
// another spelling. A symbolic link at `output` is only replaced, so the file
// it names is safe.
bool is_own_source(const std::filesystem::path& entry, const std::filesystem::path& folder,
                   const std::filesystem::path& output) {
    std::error_code ec;
    if (output.filename() == entry.filename() && std::filesystem::equivalent(folder, entry.parent_path(), ec))
        return true;
    const auto status = std::filesystem::symlink_status(output, ec);
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_symlink(status)) return false;
    return std::filesystem::equivalent(entry, output, ec) && !ec;
}

} // namespace

bool is_bare_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
        if (starts_c1_control(name.substr(i))) return false;
    }
    if (name.back() == '.' || name.back() == ' ') return false;
    return !is_device_name(name);
}

void expand_dir(const std::string& source, const std::string& target, const LinePrinter& print) {
    const std::filesystem::path target_path = platform::to_path(target);
    std::error_code ec;
    std::filesystem::create_directories(target_path, ec); // a failure shows in each write

    std::filesystem::directory_iterator it(platform::to_path(source), ec);
    if (ec) return;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string entry_name = platform::path_text(it->path().filename());
        const std::string shown = printed_entry_path(source, entry_name);
        // Only files are read: a named pipe would wait for a writer for ever,
        // a device such as /dev/zero would never end.
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        auto bytes = platform::read_file(it->path());
        if (!bytes) continue;
        if (!looks_like_kwaj(*bytes)) continue;
        auto decoded = kwaj_decompress(std::move(*bytes));
        if (!decoded) {
            print(fmt::format("{}: {}\n", shown, decoded.error()));
            continue;
        }
        // The stored name is outside input: only a bare name stays in TARGET.
        const std::optional<std::string>& stored = decoded->stored_name;
        const std::string out_name = stored && is_bare_file_name(*stored) ? *stored : entry_name;
        const std::filesystem::path output = target_path / platform::to_path(out_name);
        if (is_own_source(it->path(), target_path, output)) {
            print(fmt::format("{}: would overwrite its source\n", shown));
            continue;
        }
        // A new file in TARGET: a link in its place is replaced, never followed.
        const auto written = platform::write_new_file(output, decoded->data);
        if (written) {
            print(fmt::format("{} -> {} ({} bytes)\n", shown, utf8::printable(out_name), decoded->data.size()));
        } else {
            // The system's own words, as for any failed write; our text when it gave none.
            print(fmt::format("{}: {}\n", shown, written.cause().empty() ? written.error() : written.cause()));
        }
    }
}

void expand_dir_to_standard_output(const std::string& source, const std::string& target) {
    platform::survive_closed_output();
    expand_dir(source, target, [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });
}

} // namespace pingwick
