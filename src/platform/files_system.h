// What files_posix.cpp and files_win32.cpp give files.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/result.h"

namespace pingwick::platform {

// What a replacing write keeps of the file it replaces.
enum class OldFile : std::uint8_t {
    // Its permission bits (on Windows its attributes) stay and a read-only
    // file is refused; on Linux a symbolic link is written through.
    Keep,
    // A link or file in the place is replaced by a new file with the default mode.
    Ignore,
};

// Whether the write waits until the bytes (on Linux the rename too) are on the disk.
enum class Flush : std::uint8_t { ToDisk, No };

// Writes the bytes to a temporary file beside `target` and renames it over
// the target, as files.h's writes promise.
Status write_through_temp(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, OldFile old_file,
                          Flush flush);

} // namespace pingwick::platform
