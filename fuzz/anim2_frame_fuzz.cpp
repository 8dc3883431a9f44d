// Every animation with raw parameters (any float bits: NaN, infinities,
// huge values) over a library whose bitmap resources point anywhere in the
// input, including past its end. The frame must come back without undefined
// behaviour and stay within its small bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "anim2/animation_frame.h"

namespace {

using namespace pingwick;

float float_at(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at + i < size ? data[at + i] : 0) << (8 * i);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Bitmap ids the timelines ask sizes of.
constexpr std::uint16_t SIZED_BITMAPS[] = {113, 1460, 1470, 1420, 1426, 1440, 1450, 1711, 1712, 1630, 1650, 1660, 1662};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t HEAD = 26;
    const Bytes input(data, size);
    AnimParams params;
    params.width = float_at(data, size, 0);
    params.height = float_at(data, size, 4);
    params.taskbar_line = params.height - 48.0f;
    params.speed = float_at(data, size, 8);
    params.seed = u32le_or0(input, 12);
    const float elapsed = float_at(data, size, 16);
    const float ending_start = float_at(data, size, 20);
    const bool ending = (u8_or0(input, 24) & 1) != 0;
    const std::uint64_t index = (u8_or0(input, 24) >> 1) % (ANIMATION_COUNT + 1);
    const std::size_t library = u8_or0(input, 25) % 3; // Built-in, the fuzzed one, none

    // The rest is the library file; each sized bitmap gets a span taken
    // from the file's first bytes, so spans start inside, at or past its end.
    NeModule module;
    if (size > HEAD) module.bytes.assign(data + HEAD, data + size);
    const Bytes file(module.bytes);
    for (std::size_t i = 0; i < std::size(SIZED_BITMAPS); ++i) {
        const std::uint64_t offset = u16le_or0(file, 4 * i);
        const std::uint64_t length = u16le_or0(file, 4 * i + 2);
        module.numeric_resources[{NE_RESOURCE_BITMAP, SIZED_BITMAPS[i]}] = FileSpan{offset, length};
    }
    std::vector<CartoonLibrary> libraries(2);
    libraries[1].module = std::move(module);

    const AnimationFrame frame = animation_frame(index, elapsed, params, libraries, library, ending, ending_start);
    if (frame.draws.size() > 12 || frame.cues.size() > 3) std::abort();
    if (frame.finished && index != 7) std::abort();
    return 0;
}
