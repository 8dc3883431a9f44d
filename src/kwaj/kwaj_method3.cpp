/*
 * Decodes a method-3 data area held in memory into a byte vector. Three leading bytes give five
 * 4-bit encodings; code lengths are then read with them and turned into five code tables, and
 * after these the item stream is expanded through a 4096-byte window. One BitReader runs through
 * it all, so each step starts at the bit where the previous one stopped and the order of reads is
 * fixed. Running out of bits is an error while the tables are read, but in the item stream it just
 * ends the output.
 */
#include "kwaj/kwaj_method3.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pingwick::kwaj {

namespace {

// The next 32 bits from the reader's position, zeros past the end.
inline std::uint32_t peek32(const BitReader& reader) {
    // Eight bytes are gathered because the wanted 32 bits may start inside a byte: at bit_pos 13
    // the word starts at byte 1 and is shifted left by 5. Even a shift of 7 leaves 57 real bits,
    // more than the 32 returned.
    const std::uint64_t byte = reader.bit_pos >> 3;
    const unsigned shift = static_cast<unsigned>(reader.bit_pos & 7);
    const std::uint8_t* p = reader.data.data();
    const std::size_t size = reader.data.size();
    std::uint64_t word = 0;
    if (byte + 8 <= size) {
        for (unsigned k = 0; k < 8; ++k) word = (word << 8) | p[byte + k];
    } else {
        for (unsigned k = 0; k < 8; ++k) word = (word << 8) | (byte + k < size ? p[byte + k] : 0u);
    }
    return static_cast<std::uint32_t>((word << shift) >> 32);
}

constexpr std::size_t window_size = 4096;
constexpr std::size_t window_mask = window_size - 1;

inline std::optional<std::uint32_t> take_bits(BitReader& reader, unsigned k) {
    // Checked before the position moves, so a failed read takes no bits; peek32 alone would
    // quietly supply zeros.
    if (bits_left(reader) < k) return std::nullopt;
    // With k = 0 the shift below would be by 32, which is undefined for a 32-bit value.
    if (k == 0) return 0u;
    const std::uint32_t value = peek32(reader) >> (32 - k);
    reader.bit_pos += k;
    return value;
}

} // namespace

std::optional<std::uint32_t> read_bits(BitReader& reader, unsigned k) { return take_bits(reader, k); }

std::optional<std::uint32_t> read_bits6(BitReader& reader) { return read_bits(reader, 6); }

std::optional<std::vector<std::uint8_t>> read_code_lengths(BitReader& reader, unsigned encoding, unsigned n) {
    std::vector<std::uint8_t> lengths;
    lengths.reserve(n);
    if (encoding == 0) {
        // Equal lengths that fill the code space: 4 bits for 16 symbols, 8 for 256.
        lengths.assign(n, static_cast<std::uint8_t>(std::bit_width(n) - 1));
        return lengths;
    }
    auto read4 = [&reader]() { return read_bits(reader, 4); };
    // Both encodings store the first length in 4 bits and the others relative to the one before.
    // In encoding 1, after a length of 5, bit 0 gives 5 again, bits 10 give 6, and bits 11 0011
    // give an explicit 3.
    if (encoding == 1 || encoding == 2) {
        const auto first = read4();
        if (!first) return std::nullopt;
        lengths.push_back(static_cast<std::uint8_t>(*first));
        while (lengths.size() < n) {
            const std::uint8_t previous = lengths.back();
            std::optional<std::uint32_t> next;
            if (encoding == 1) {
                const auto same = read_bits(reader, 1);
                if (!same) return std::nullopt;
                if (*same == 0) {
                    next = previous;
                } else {
                    const auto explicit_length = read_bits(reader, 1);
                    if (!explicit_length) return std::nullopt;
                    next = *explicit_length ? read4() : std::optional<std::uint32_t>(previous + 1u);
                }
            } else {
                const auto s = read_bits(reader, 2);
                if (!s) return std::nullopt;
                // previous + s - 1, wrapping: a 0 followed by s = 0 gives 255.
                next = *s == 3 ? read4() : std::optional<std::uint32_t>(previous + *s + 255u);
            }
            if (!next) return std::nullopt;
            // The cast to 8 bits does the wrapping: after a 5, s = 0 makes 5 + 0 + 255 = 260,
            // stored as 4. Values above 16 can come out here and are rejected by
            // build_huffman_table.
            lengths.push_back(static_cast<std::uint8_t>(*next));
        }
        return lengths;
    }
    // Encodings 3 to 15 all arrive here: each length is a plain 4-bit number.
    while (lengths.size() < n) {
        const auto length = read4();
        if (!length) return std::nullopt;
        lengths.push_back(static_cast<std::uint8_t>(*length));
    }
    return lengths;
}

Result<HuffmanTable> build_huffman_table(const std::vector<std::uint8_t>& lengths) {
    HuffmanTable table;
    // Counting sort by length; symbols go in ascending order within a length.
    std::array<std::size_t, 17> count{};
    for (std::uint8_t length : lengths) {
        // Tested before the length is used as an index, as count has slots for 0 to 16.
        if (length > 16) return make_error("bad huffman length");
        ++count[length];
    }
    std::array<std::size_t, 17> next{};
    std::size_t total = 0;
    // Starts at 1, so symbols of length 0 get no place in codes. Lengths {2, 1, 0, 2} give next[1]
    // = 0 and next[2] = 1, and the symbols are stored in the order 1, 0, 3.
    for (unsigned length = 1; length <= 16; ++length) {
        next[length] = total;
        total += count[length];
    }
    table.codes.resize(total);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const std::uint8_t length = lengths[symbol];
        if (length != 0) table.codes[next[length]++] = {0, length, static_cast<std::uint16_t>(symbol)};
    }
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < table.codes.size(); ++k) {
        // Going to a longer length appends zero bits to the incremented code. For stored lengths
        // 1, 2, 2 the codes are 0, then (0 + 1) << 1 = 10 binary, then 11.
        if (k > 0) code = (code + 1) << (table.codes[k].length - table.codes[k - 1].length);
        table.codes[k].code = code;
    }
    // A code that overflows its length can never match, and every code after
    // it overflows too. The others are prefix-free, so each fills its own run
    // of the fast table.
    for (std::size_t k = table.codes.size(); k-- > 0;) {
        const HuffmanCode& entry = table.codes[k];
        if (entry.code >= (1u << entry.length)) continue;
        // The loop runs from the last code to the first, so the value that remains for a length
        // belongs to its lowest code. The codes that fit are consecutive from there, which lets
        // decode_symbol find one by subtraction.
        table.first_code[entry.length] = entry.code;
        table.first_index[entry.length] = static_cast<std::uint16_t>(k);
        ++table.fitting_count[entry.length];
    }
    for (const HuffmanCode& entry : table.codes) {
        // The codes are sorted by length, so the rest are longer too; decode_symbol finds those
        // through first_code.
        if (entry.length > huffman_fast_bits) break;
        if (entry.code >= (1u << entry.length)) break; // every later code overflows too
        // A code two bits shorter than huffman_fast_bits fills four entries, one for each value of
        // the bits that follow it.
        const unsigned spread = huffman_fast_bits - entry.length;
        const std::size_t first = std::size_t{entry.code} << spread;
        // The length needs 5 bits and is at least 1, so a packed entry is never 0 and 0 can mean
        // that no short code matches. Symbol 65 with length 8 packs to 65 * 32 + 8 = 2088.
        const auto packed = static_cast<std::uint16_t>((entry.symbol << 5) | entry.length);
        std::fill_n(table.fast.begin() + static_cast<std::ptrdiff_t>(first), std::size_t{1} << spread, packed);
    }
    return table;
}

namespace {

// decode_huffman_symbol, in a form the stream loop below can inline.
inline std::optional<std::uint16_t> decode_symbol(BitReader& reader, const HuffmanTable& table) {
    // Reading bit by bit and comparing with the codes of each length finds
    // the one code that begins the bits; the lookups below find the same one.
    // Zeros read past the end can complete a code only when it is longer than
    // the bits left, and then the bit-by-bit search runs out too.
    const std::uint32_t peek = peek32(reader);
    const std::uint64_t left = bits_left(reader);
    const std::uint16_t packed = table.fast[peek >> (32 - huffman_fast_bits)];
    if (packed != 0) {
        const unsigned length = packed & 31u;
        if (left < length) return std::nullopt;
        reader.bit_pos += length;
        return static_cast<std::uint16_t>(packed >> 5);
    }
    for (unsigned length = huffman_fast_bits + 1; length <= 16 && length <= left; ++length) {
        // If the first code of this length is 40 and three fit, the bits for 41 give index 1,
        // while 39 wraps and fails the test below.
        const std::uint32_t index = (peek >> (32 - length)) - table.first_code[length];
        if (index < table.fitting_count[length]) { // wraps to a large value below the first code
            reader.bit_pos += length;
            return table.codes[table.first_index[length] + index].symbol;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> decode_huffman_symbol(BitReader& reader, const HuffmanTable& table) {
    return decode_symbol(reader, table);
}

std::string truncated_table_error() { return "truncated table"; }

Result<std::vector<std::uint8_t>> decode_method3(Bytes area) {
    if (area.size() < 3) return make_error(truncated_table_error());
    const std::array<unsigned, 5> encodings{
        static_cast<unsigned>(area[0] >> 4), static_cast<unsigned>(area[0] & 15u),
        static_cast<unsigned>(area[1] >> 4), static_cast<unsigned>(area[1] & 15u),
        static_cast<unsigned>(area[2] >> 4),
    };
    constexpr std::array<unsigned, 5> symbol_counts{16, 16, 32, 64, 256};

    // The tables start at bit 24, right after the three bytes of encodings.
    BitReader reader{area, 24};
    std::array<HuffmanTable, 5> tables;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        auto lengths = read_code_lengths(reader, encodings[t], symbol_counts[t]);
        if (!lengths) return make_error(truncated_table_error());
        auto table = build_huffman_table(*lengths);
        if (!table) return make_error(table.error());
        tables[t] = std::move(*table);
    }
    const HuffmanTable& first_lengths = tables[0];
    const HuffmanTable& second_lengths = tables[1];
    const HuffmanTable& run_lengths = tables[2];
    const HuffmanTable& offsets = tables[3];
    const HuffmanTable& literals = tables[4];

    std::array<std::uint8_t, window_size> window;
    // A match that reaches back before the first output byte copies spaces.
    window.fill(0x20);
    std::size_t pos = 0;
    bool after_short_run = false;

    // Written through a pointer into a buffer kept at least one item (32
    // literals or a 17-byte match) ahead.
    constexpr std::size_t item_max = 32;
    std::vector<std::uint8_t> out(area.size() * 3 + item_max);
    std::size_t out_size = 0;
    for (;;) {
        // May move the buffer, so dst is taken afterwards. Doubling keeps the copying in
        // proportion to the output.
        if (out.size() < out_size + item_max) out.resize(std::max(out.size() * 2, out_size + item_max));
        std::uint8_t* dst = out.data() + out_size;
        // After a run of fewer than 32 literals the length comes from second_lengths; at the
        // start, after a match or after a full run, from first_lengths. In both tables symbol 0
        // announces a literal run.
        const auto m = decode_symbol(reader, after_short_run ? second_lengths : first_lengths);
        if (!m) break;
        if (*m > 0) {
            // Symbols 1 to 15 give lengths 3 to 17.
            const unsigned length = *m + 2u;
            const auto o = decode_symbol(reader, offsets);
            if (!o) break;
            const auto r = take_bits(reader, 6);
            if (!r) break;
            // Symbol 2 with low bits 5 gives (2 << 6) | 5 = 133; the range is 0 to 4095.
            const std::size_t offset = (std::size_t{*o} << 6) | *r;
            // Copied byte by byte because a match may read what it has just written: offset 1
            // repeats the last byte. Offset 0 reads the slot about to be overwritten, which holds
            // the byte of 4096 positions ago. The mask also handles the wrap: pos 2 with offset 5
            // reads slot 4093.
            for (unsigned k = 0; k < length; ++k) {
                const std::uint8_t byte = window[(pos - offset) & window_mask];
                dst[k] = byte;
                window[pos] = byte;
                pos = (pos + 1) & window_mask;
            }
            out_size += length;
            after_short_run = false;
            continue;
        }
        const auto k = decode_symbol(reader, run_lengths);
        if (!k) break;
        bool ended = false;
        for (unsigned n = 0; n <= *k; ++n) {
            const auto literal = decode_symbol(reader, literals);
            if (!literal) {
                ended = true;
                break;
            }
            const auto byte = static_cast<std::uint8_t>(*literal & 0xFF);
            dst[n] = byte;
            // Counted per literal, so a run cut short by the end of the stream keeps the bytes
            // already decoded.
            ++out_size;
            window[pos] = byte;
            pos = (pos + 1) & window_mask;
        }
        if (ended) break;
        // Symbol 31 is a full run of 32 literals, which another run may have to continue.
        after_short_run = *k != 31;
    }
    // Cuts off the spare room kept ahead of the writes.
    out.resize(out_size);
    return out;
}

} // namespace pingwick::kwaj
