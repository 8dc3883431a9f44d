#include "platform/files.h"
#include "platform/files_system.h"

namespace pingwick::platform {

Status write_file_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return write_through_temp(path, bytes, OldFile::Keep, Flush::ToDisk);
}

Status write_file_atomic(const std::filesystem::path& path, std::string_view text) {
    return write_file_atomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status write_new_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return write_through_temp(path, bytes, OldFile::Ignore, Flush::No);
}

} // namespace pingwick::platform
