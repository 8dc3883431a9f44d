// Reads the two cartoon libraries from the media folder into the pop-up
// catalogue behind the Built-in library.
#include "media/library_load.h"

#include <fmt/format.h>

#include "media/file_lookup.h"

namespace pingwick {

// The built-in library is placed first and the disk libraries are appended behind it, each file
// going through lookup, reading, NE parsing and entry extraction. A failure at any stage skips
// just that file, so the result holds at least the built-in library.
LoadedLibraries load_cartoon_libraries(CartoonLibrary builtin, std::optional<std::filesystem::path> media_folder) {
    LoadedLibraries out;
    // Counted before the move below, which may leave builtin.entries empty.
    const std::size_t builtin_entries = builtin.entries.size();
    out.libraries.push_back(std::move(builtin));
    if (media_folder && is_plain_folder(*media_folder)) out.media_folder = std::move(media_folder);

    struct Source {
        const char* file;
        const char* name;
        std::optional<std::vector<PopupEntry>> (*entries)(const NeModule&, std::uint64_t);
    };
    const Source sources[] = {
        {"molvex1.dll", "Library #1", library1_entries},
        {"molvex2.dll", "Library #2", library2_entries},
    };
    std::size_t entry_count = 0;
    for (const Source& source : sources) {
        if (!out.media_folder) break;
        const auto path = find_file_nocase(*out.media_folder, source.file);
        if (!path) continue;
        auto bytes = read_file_maybe_kwaj(*path);
        if (!bytes) continue;
        auto module = parse_ne_module(std::move(*bytes));
        if (!module) continue;
        // The second argument is the position this library will take in out.libraries. It isn't
        // tied to the file: if molvex1.dll is skipped, Library #2 gets 1 instead of 2. The module
        // is moved only after this call has used it.
        auto entries = source.entries(*module, out.libraries.size());
        if (!entries) continue;
        entry_count += entries->size();
        out.libraries.push_back(CartoonLibrary{source.name, std::move(*entries), std::move(module)});
    }
    // With 10 built-in and 30 loaded entries this reports 40.
    out.status = entry_count == 0 ? "The cartoon libraries aren't installed yet; using the built-in pop-ups."
                                  : fmt::format("{} animated pop-ups installed.", entry_count + builtin_entries);
    return out;
}

} // namespace pingwick
