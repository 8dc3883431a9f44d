// Library files are outside input: every reader of the NE unit must give a
// value or none for any bytes, never read out of bounds or allocate without
// bound. Inputs that are no NE file are tried as a bare bitmap resource.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ne/ne_bitmap.h"
#include "ne/ne_module.h"

namespace {

using namespace pingwick;

// Skip bitmaps larger than this many pixels: their decoding is bounded
// (4096 x 4096) but too slow for many runs a second.
constexpr std::uint64_t MAX_FUZZ_PIXELS = 1u << 14;

bool small_enough(Bytes bitmap) {
    const std::uint32_t header = u32le_or0(bitmap, 0);
    std::uint64_t w = 0, h = 0;
    if (header == 12) {
        w = u16le_or0(bitmap, 4);
        h = u16le_or0(bitmap, 6);
    } else {
        w = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(u32le_or0(bitmap, 4))));
        h = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(u32le_or0(bitmap, 8))));
    }
    return w * h <= MAX_FUZZ_PIXELS;
}

void check_bitmap(const std::optional<DecodedBitmap>& bitmap) {
    if (!bitmap) return;
    if (bitmap->width < 1 || bitmap->width > MAX_BITMAP_SIDE || bitmap->height < 1 ||
        bitmap->height > MAX_BITMAP_SIDE || bitmap->pixels.size() != std::size_t{bitmap->width} * bitmap->height)
        std::abort();
    for (std::uint32_t p : bitmap->pixels)
        if ((p >> 24) != 0xFF) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, size);
    auto module = parse_ne_module(std::vector<std::uint8_t>(data, data + size));
    if (!module) {
        if (small_enough(input)) check_bitmap(decode_bitmap(input));
        return 0;
    }
    for (const auto& [key, span] : module->numeric_resources) {
        const auto [type, number] = key;
        if (type == NE_RESOURCE_STRING && number > 0) {
            for (std::uint32_t i = 0; i < 16; ++i)
                (void)string_resource(*module, static_cast<std::uint16_t>(((number - 1u) << 4) + i));
        } else if (type == NE_RESOURCE_BITMAP) {
            const auto bytes = resource_bytes(*module, span);
            if (bytes && small_enough(*bytes)) check_bitmap(decode_bitmap_resource(*module, number));
        }
    }
    for (const auto& [key, span] : module->named_resources) (void)resource_bytes(*module, span);
    for (std::size_t i = 0; i < module->segments.size() && i < 4; ++i) {
        const auto segment = segment_bytes(*module, i);
        if (!segment) continue;
        (void)read_name_table(*segment, 0, 16);
        (void)read_name_table(*segment, segment->size() / 2, 16);
        (void)cp1252_cstring(*segment, 0);
    }
    return 0;
}
