#include "kwaj/kwaj_lzss.h"

#include <cstring>

#include "kwaj/kwaj_window.h"

namespace pingwick {

namespace {

constexpr unsigned LZSS_MIN_MATCH = 3;
constexpr std::size_t GROUP_INPUT_MAX = 1 + 8 * 2; // a flag byte and eight matches
constexpr std::size_t GROUP_OUTPUT_MAX = 8 * 18;
// A group starting below the capacity: its last match may start at 7 * 18
// and copy_match writes 32 bytes from there.
constexpr std::size_t OUTPUT_SLACK = 7 * 18 + 32;

// Every 17 input bytes give at most 144 output bytes.
std::size_t worst_case_output(std::size_t input) { return (input / GROUP_INPUT_MAX + 1) * GROUP_OUTPUT_MAX; }

struct Match {
    std::size_t distance; // 1..4096 bytes back in the output
    unsigned length;
};

Match read_match(std::uint8_t b0, std::uint8_t b1, std::size_t n) {
    const std::size_t position = b0 | ((b1 & 0xF0u) << 4);
    const std::size_t write_position = (LZSS_FIRST_POSITION + n) & KWAJ_WINDOW_MASK;
    // The window position about to be written was last written 4096 bytes ago.
    const std::size_t distance = (write_position - position) & KWAJ_WINDOW_MASK;
    return {distance == 0 ? KWAJ_WINDOW_SIZE : distance, (b1 & 0x0Fu) + LZSS_MIN_MATCH};
}

} // namespace

std::vector<std::uint8_t> decode_lzss(Bytes area, std::optional<std::uint32_t> expanded_length) {
    const std::size_t limit = expanded_length ? *expanded_length : SIZE_MAX;
    // The header's length is believed only as far as the input can expand.
    const std::size_t expected = expanded_length ? worst_case_output(area.size()) : area.size() * 2 + GROUP_OUTPUT_MAX;
    KwajOutput out(expected, limit, OUTPUT_SLACK);

    const std::uint8_t* in = area.data();
    const std::size_t in_size = area.size();
    std::size_t i = 0;
    while (i < in_size && out.room()) {
        std::uint8_t* o = out.bytes.data();
        std::size_t n = out.size;
        const unsigned flags = in[i++];
        if (in_size - i >= GROUP_INPUT_MAX - 1) {
            // The whole group is in the input: no check per item.
            if (flags == 0xFF) {
                std::memcpy(o + n, in + i, 8);
                i += 8;
                n += 8;
            } else {
                for (unsigned bit = 0; bit < 8; ++bit) {
                    if (flags & (1u << bit)) {
                        o[n++] = in[i++];
                        continue;
                    }
                    const Match match = read_match(in[i], in[i + 1], n);
                    i += 2;
                    copy_match(o, n, match.distance, match.length);
                    n += match.length;
                }
            }
        } else {
            for (unsigned bit = 0; bit < 8 && i < in_size; ++bit) {
                if (flags & (1u << bit)) {
                    o[n++] = in[i++];
                    continue;
                }
                if (i + 1 >= in_size) { // a match needs two bytes; a lone last byte is dropped
                    i = in_size;
                    break;
                }
                const Match match = read_match(in[i], in[i + 1], n);
                i += 2;
                copy_match(o, n, match.distance, match.length);
                n += match.length;
            }
        }
        out.size = n;
    }
    return std::move(out).finish();
}

} // namespace pingwick
