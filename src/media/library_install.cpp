// Copies the cartoon libraries and their sounds from the legacy disk folders
// into the media folder, expanding KWAJ-compressed copies on the way.
#include "media/library_install.h"

#include <system_error>

#include "base/casemap.h"
#include "kwaj/kwaj.h"
#include "media/cartoon_library.h"
#include "media/file_lookup.h"
#include "platform/files.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

bool ends_with(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Where a legacy disk entry goes, by its lower-cased name; none to skip it.
std::optional<fs::path> install_target(const fs::path& media, const std::string& name) {
    if (name == "molvex1.dl_" || name == "molvex1.dll") return media / LIBRARY1_FILE;
    if (name == "molvex2.dl_" || name == "molvex2.dll") return media / LIBRARY2_FILE;
    if (ends_with(name, ".wa_") || ends_with(name, ".wav"))
        return media / SOUNDS_FOLDER_NAME / platform::to_path(name.substr(0, name.size() - 4) + ".wav");
    return std::nullopt;
}

void install_file(const fs::path& source, const fs::path& target) {
    auto read = platform::read_file(source);
    if (!read) return;
    std::vector<std::uint8_t> bytes = std::move(read.value());
    if (looks_like_kwaj(bytes)) {
        auto expanded = kwaj_decompress(bytes);
        if (!expanded) return;
        bytes = std::move(expanded->data);
    }
    // Written under another name first, so an interrupted copy never looks
    // like an installed file.
    fs::path part = target;
    part.replace_extension("part");
    if (!platform::write_file_atomic(part, bytes)) return;
    std::error_code ec;
    fs::rename(part, target, ec);
}

} // namespace

void install_cartoon_libraries(const fs::path& media, std::span<const fs::path> source_folders) {
    if (is_plain_file(media / LIBRARY1_FILE) && is_plain_file(media / LIBRARY2_FILE)) return;
    std::error_code ec;
    fs::create_directories(media / SOUNDS_FOLDER_NAME, ec);
    for (const fs::path& source : source_folders) {
        if (!is_plain_folder(source)) continue;
        fs::directory_iterator it(source, ec);
        if (ec) continue;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const auto target = install_target(media, to_lower_full(platform::path_text(it->path().filename())));
            // The first copy wins, and an installed file is never touched.
            if (!target || is_plain_file(*target)) continue;
            install_file(it->path(), *target);
        }
    }
}

} // namespace pingwick
