// Where the media lives, the file search without regard to case that the
// library load and the sound lookup share, and the read of a file that may be
// KWAJ-compressed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pingwick {

inline constexpr const char* MEDIA_FOLDER_NAME = "media";
inline constexpr const char* SOUNDS_FOLDER_NAME = "sounds";

// A file: its attributes can be had and it is neither a folder nor a
// symbolic link. A folder: a folder and not a symbolic link.
bool is_plain_file(const std::filesystem::path& path);
bool is_plain_folder(const std::filesystem::path& path);

// "media" beside the executable when it holds MOLVEX2.DLL or MOLVEX1.DLL,
// else "media" in the application-data folder (which need not exist).
std::filesystem::path media_dir_for(const std::optional<std::filesystem::path>& executable,
                                    const std::filesystem::path& app_data_folder);

// The entry of `folder` whose name matches `name` without regard to case
// (full Unicode lower-casing); failing that, the last one listed that matches
// the name with its last character replaced by "_" (a compressed copy).
std::optional<std::filesystem::path> find_file_nocase(const std::filesystem::path& folder, std::string_view name);

// The file's bytes, expanded when it is KWAJ; none when it cannot be read or
// does not decode.
std::optional<std::vector<std::uint8_t>> read_file_maybe_kwaj(const std::filesystem::path& path);

} // namespace pingwick
