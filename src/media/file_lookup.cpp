/*
 * Finds media files on disk and loads their bytes. The folder choice tests for the library files
 * by exact name, while the search lists a folder and compares lower-cased names. Reading is a
 * separate step that takes the path found and decides by content, not by name, whether to expand
 * it. Failures come back as false or an empty optional, and no state is kept between calls.
 */
#include "media/file_lookup.h"

#include <system_error>

#include "base/casemap.h"
#include "base/utf8.h"
#include "kwaj/kwaj.h"
#include "media/cartoon_library.h"
#include "platform/files.h"

namespace pingwick {

namespace fs = std::filesystem;

bool is_plain_file(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link reports its own type and can be refused
    // below; status would report the target's.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::none) return false;
    return st.type() != fs::file_type::directory && st.type() != fs::file_type::symlink;
}

bool is_plain_folder(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    return !ec && st.type() == fs::file_type::directory;
}

fs::path media_dir_for(const std::optional<fs::path>& executable, const fs::path& app_data_folder) {
    if (executable && executable->has_parent_path()) {
        const fs::path beside = executable->parent_path() / MEDIA_FOLDER_NAME;
        if (is_plain_file(beside / LIBRARY2_FILE) || is_plain_file(beside / LIBRARY1_FILE)) return beside;
    }
    return app_data_folder / MEDIA_FOLDER_NAME;
}

std::optional<fs::path> find_file_nocase(const fs::path& folder, std::string_view name) {
    const std::string want = to_lower_full(name);
    // A compressed copy on a legacy disk ends in "_" in place of the last character.
    std::string alt = want;
    if (!alt.empty()) {
        // Steps back over UTF-8 continuation bytes so the whole last character goes: "café" is 5
        // bytes, cut moves from 4 to 3, and the result is "caf_".
        std::size_t cut = alt.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(alt[cut]) & 0xC0) == 0x80) --cut;
        alt.resize(cut);
    }
    alt += '_';

    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> compressed;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = to_lower_full(platform::path_text(it->path().filename()));
        if (entry == want) return it->path();
        // Only remembered, since listing order is unspecified and the full name may still follow.
        if (entry == alt) compressed = it->path();
    }
    return compressed;
}

std::optional<std::vector<std::uint8_t>> read_file_maybe_kwaj(const fs::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    if (!looks_like_kwaj(*bytes)) return std::move(*bytes);
    auto decoded = kwaj_decompress(std::move(*bytes));
    if (!decoded) return std::nullopt;
    return std::move(decoded->data);
}

} // namespace pingwick
