// Bounds-checked little-endian reads over a read-only byte span. Every parser
// of outside files reads through these, so no offset can step past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pingwick {

using Bytes = std::span<const std::uint8_t>;

// Offsets are 64-bit so that offset + size never wraps for any 32-bit field.
inline bool in_bounds(Bytes data, std::uint64_t offset, std::uint64_t size) {
    return offset <= data.size() && size <= data.size() - offset;
}

inline std::optional<std::uint8_t> read_u8(Bytes data, std::uint64_t offset) {
    if (!in_bounds(data, offset, 1)) return std::nullopt;
    return data[offset];
}

inline std::optional<std::uint16_t> read_u16le(Bytes data, std::uint64_t offset) {
    if (!in_bounds(data, offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

inline std::optional<std::uint32_t> read_u32le(Bytes data, std::uint64_t offset) {
    if (!in_bounds(data, offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data[offset + 2]) << 16) | (static_cast<std::uint32_t>(data[offset + 3]) << 24);
}

inline std::optional<std::int32_t> read_i32le(Bytes data, std::uint64_t offset) {
    auto v = read_u32le(data, offset);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// Reads that take a missing byte as 0, for formats whose rules say so.
inline std::uint8_t u8_or0(Bytes data, std::uint64_t offset) { return read_u8(data, offset).value_or(0); }
inline std::uint16_t u16le_or0(Bytes data, std::uint64_t offset) {
    return static_cast<std::uint16_t>(u8_or0(data, offset) | (u8_or0(data, offset + 1) << 8));
}
inline std::uint32_t u32le_or0(Bytes data, std::uint64_t offset) {
    return static_cast<std::uint32_t>(u16le_or0(data, offset)) |
           (static_cast<std::uint32_t>(u16le_or0(data, offset + 2)) << 16);
}

// Writers used by the file formats we produce and by test fixtures.
inline void put_u16le(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_u32le(std::uint8_t* out, std::uint32_t v) {
    put_u16le(out, static_cast<std::uint16_t>(v));
    put_u16le(out + 2, static_cast<std::uint16_t>(v >> 16));
}

} // namespace pingwick
