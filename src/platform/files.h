// File access of the whole program. Paths inside the program are UTF-8 text
// held in std::filesystem::path; `to_path` and `path_text` convert at the one
// place where the system's own encoding (UTF-16 on Windows) comes in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace pingwick::platform {

std::filesystem::path to_path(std::string_view utf8);
std::string path_text(const std::filesystem::path& path);

// Reads a whole plain file; a folder, device or pipe fails rather than being
// waited on or read without end. The error text names what failed.
Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path);

// Writes a whole file so that a crash, power loss or full disk leaves either
// the old file or the new one, never a torn one: the bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary file is
// renamed over the target (replacing it even while another handle reads it).
// The new file keeps the old one's permission bits (on Windows its
// attributes); a read-only old file (no write permission for its owner, or
// the read-only attribute) is not replaced and the write fails. On Linux a
// symbolic link at the path is written through to the file it names.
Status write_file_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
Status write_file_atomic(const std::filesystem::path& path, std::string_view text);

// Writes a file the program makes afresh (an expanded output), as safely as
// write_file_atomic, but whatever is at the path is replaced and never
// followed: a symbolic link there gives way to the new file, which has the
// default permissions.
Status write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes what a save into `target` left behind when its process died: the
// temporary files of write_file_atomic beside it (".NAME.PID.STAMP.N.tmp")
// whose process no longer runs. Files of a running process, other names and
// anything that is no plain file are left alone; failures are ignored.
void remove_stale_temporary_files(const std::filesystem::path& target);

// Appends text to a file opened for this one write: created when missing,
// shared for reading, writing and deleting, closed afterwards.
Status append_to_file_shared(const std::filesystem::path& path, std::string_view text);

} // namespace pingwick::platform
