// What the two LZ methods share: a 4096-byte window that starts as spaces,
// and an output buffer that the fast loops write into without a check per
// byte. The window is never kept as such: its bytes are the last 4096 of the
// output, so a match is a copy from the output at a distance of 1 to 4096,
// with spaces for the positions before the first byte.
//
// [SECTION] Window
// [SECTION] Output
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Window
//-----------------------------------------------------------------------------

inline constexpr std::size_t KWAJ_WINDOW_SIZE = 4096;
inline constexpr std::size_t KWAJ_WINDOW_MASK = KWAJ_WINDOW_SIZE - 1;
inline constexpr std::uint8_t KWAJ_WINDOW_FILL = 0x20;

// Copies `length` bytes (at most 32) to out + n from `distance` (1..4096)
// bytes back, one byte at a time in effect: a match overlapping its own
// output repeats the fresh bytes, and positions before the output's start
// read as the window's fill. Writes up to out + n + 32, whatever the length.
inline void copy_match(std::uint8_t* out, std::size_t n, std::size_t distance, unsigned length) {
    assert(distance >= 1 && distance <= KWAJ_WINDOW_SIZE && length <= 32);
    std::uint8_t* dst = out + n;
    if (distance > n) {
        // Only while the output is shorter than the window.
        for (unsigned k = 0; k < length; ++k) {
            dst[k] = n + k >= distance ? out[n + k - distance] : KWAJ_WINDOW_FILL;
        }
        return;
    }
    const std::uint8_t* src = dst - distance;
    if (distance >= 16) {
        // Each 16-byte chunk reads only bytes written before it.
        std::memcpy(dst, src, 16);
        std::memcpy(dst + 16, src + 16, 16);
    } else if (distance >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + 8, src + 8, 8);
        std::memcpy(dst + 16, src + 16, 8);
        std::memcpy(dst + 24, src + 24, 8);
    } else if (distance == 1) {
        std::memset(dst, *src, 32);
    } else {
        for (unsigned k = 0; k < length; ++k) dst[k] = src[k];
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Output
//-----------------------------------------------------------------------------

// The expanded bytes as they are decoded. `bytes` always holds `slack` bytes
// past `capacity`, so an item that starts below the capacity is written
// without bounds checks. Nothing past `limit` (the header's expanded length,
// which cuts the result anyway) is ever decoded.
//
// A header may claim far more than its data expands to, so the buffer is
// only reserved at the expected size, which takes address space but no
// memory, and zero-filled a step ahead of the writing: the memory used
// follows the bytes written, whatever the header says. Past the reservation
// the vector grows as vectors do.
struct KwajOutput {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::size_t limit = 0;
    std::size_t slack = 0;

    // Larger expected sizes are grown into rather than reserved.
    static constexpr std::size_t RESERVE_MAX = std::size_t{1} << 30;
    static constexpr std::size_t FIRST_STEP = std::size_t{64} << 10;

    KwajOutput(std::size_t expected_size, std::size_t output_limit, std::size_t output_slack)
        : limit(output_limit), slack(output_slack) {
        const std::size_t reserved = std::min({expected_size, output_limit, RESERVE_MAX});
        bytes.reserve(reserved + slack);
        capacity = std::min(reserved, FIRST_STEP);
        bytes.resize(capacity + slack);
    }

    // True when another item may start: room below the capacity, growing by
    // a quarter while the limit allows, so that at most a quarter of what is
    // written more lies zero-filled ahead of it.
    bool room() {
        if (size < capacity) return true;
        if (capacity >= limit) return false;
        capacity = std::min(limit, capacity + std::max(capacity / 4, slack));
        bytes.resize(capacity + slack);
        return size < capacity; // false when the last item already reached the limit
    }

    std::vector<std::uint8_t> finish() && {
        bytes.resize(std::min(size, limit));
        return std::move(bytes);
    }
};

} // namespace pingwick
