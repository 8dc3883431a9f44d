#include "kwaj/kwaj_lzh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "kwaj/kwaj_window.h"

namespace pingwick {

namespace {

// The next 64 bits from the reader's position, zeros past the end: a byte
// at a time, for the tables and the last bytes of the stream only.
std::uint64_t peek64(const BitReader& reader) {
    const std::uint64_t byte = reader.bit_pos >> 3;
    const auto shift = static_cast<unsigned>(reader.bit_pos & 7);
    const std::size_t size = reader.data.size();
    std::uint64_t word = 0;
    for (unsigned k = 0; k < 8; ++k) word = (word << 8) | (byte + k < size ? reader.data[byte + k] : 0u);
    return word << shift;
}

} // namespace

std::optional<std::uint32_t> read_bits(BitReader& reader, unsigned k) {
    assert(k <= 24);
    if (bits_left(reader) < k) return std::nullopt;
    if (k == 0) return 0u;
    const auto value = static_cast<std::uint32_t>(peek64(reader) >> (64 - k));
    reader.bit_pos += k;
    return value;
}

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
            lengths.push_back(static_cast<std::uint8_t>(*next));
        }
        return lengths;
    }
    while (lengths.size() < n) {
        const auto length = read4();
        if (!length) return std::nullopt;
        lengths.push_back(static_cast<std::uint8_t>(*length));
    }
    return lengths;
}

Result<HuffmanTable> build_huffman_table(const std::vector<std::uint8_t>& lengths) {
    assert(lengths.size() <= 256); // a symbol and a length share 16 bits below
    HuffmanTable table;
    // Counting sort by length; symbols go in ascending order within a length.
    std::array<std::size_t, 17> count{};
    for (std::uint8_t length : lengths) {
        if (length > 16) return make_error("bad huffman length");
        ++count[length];
    }
    std::array<std::size_t, 17> next{};
    std::size_t total = 0;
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
        if (k > 0) code = (code + 1) << (table.codes[k].length - table.codes[k - 1].length);
        table.codes[k].code = code;
    }
    table.identity = count[8] == 256;

    // A code that overflows its length can never match, and every code after
    // it overflows too. The others are prefix-free, so each fills its own run
    // of entries, and no short code's run holds a long code's subtable.
    std::size_t fitting = 0;
    while (fitting < table.codes.size() && table.codes[fitting].code < (1u << table.codes[fitting].length)) ++fitting;
    const unsigned longest = fitting > 0 ? table.codes[fitting - 1].length : 0;
    table.first_bits = std::clamp(longest, 1u, HUFFMAN_FIRST_BITS_MAX);
    table.second_bits = longest > table.first_bits ? longest - table.first_bits : 0;
    table.first.assign(std::size_t{1} << table.first_bits, 0);
    unsigned subtables = 0;
    for (std::size_t k = 0; k < fitting; ++k) {
        const HuffmanCode& entry = table.codes[k];
        const auto packed = static_cast<std::uint16_t>((entry.symbol << 5) | entry.length);
        if (entry.length <= table.first_bits) {
            const unsigned spread = table.first_bits - entry.length;
            std::fill_n(table.first.begin() + (std::ptrdiff_t{entry.code} << spread), std::size_t{1} << spread, packed);
            continue;
        }
        const unsigned rest_bits = entry.length - table.first_bits;
        std::uint16_t& link = table.first[entry.code >> rest_bits];
        if (!(link & HUFFMAN_SUBTABLE)) {
            link = static_cast<std::uint16_t>(HUFFMAN_SUBTABLE | subtables++);
            table.second.resize(std::size_t{subtables} << table.second_bits, 0);
        }
        const std::size_t base = std::size_t{link & (HUFFMAN_SUBTABLE - 1u)} << table.second_bits;
        const unsigned spread = table.second_bits - rest_bits;
        const std::size_t rest = entry.code & ((1u << rest_bits) - 1);
        std::fill_n(table.second.begin() + static_cast<std::ptrdiff_t>(base + (rest << spread)),
                    std::size_t{1} << spread, packed);
    }
    return table;
}

namespace {

// The entry for the code that `bits` (the next bits, first bit most
// significant) begin with.
inline std::uint16_t lookup(const HuffmanTable& table, std::uint64_t bits) {
    std::uint16_t entry = table.first[bits >> (64 - table.first_bits)];
    if (entry & HUFFMAN_SUBTABLE) [[unlikely]] {
        const std::size_t base = std::size_t{entry & (HUFFMAN_SUBTABLE - 1u)} << table.second_bits;
        entry = table.second[base + ((bits << table.first_bits) >> (64 - table.second_bits))];
    }
    return entry;
}

constexpr unsigned NO_SYMBOL = 0xFFFF;

// Most significant bit first, whatever the machine's byte order; compilers
// make it one load and a byte swap.
inline std::uint64_t load_be64(const std::uint8_t* p) {
    return (std::uint64_t{p[0]} << 56) | (std::uint64_t{p[1]} << 48) | (std::uint64_t{p[2]} << 40) |
           (std::uint64_t{p[3]} << 32) | (std::uint64_t{p[4]} << 24) | (std::uint64_t{p[5]} << 16) |
           (std::uint64_t{p[6]} << 8) | std::uint64_t{p[7]};
}

inline void store_be64(std::uint8_t* p, std::uint64_t v) {
    for (unsigned k = 0; k < 8; ++k) p[k] = static_cast<std::uint8_t>(v >> (56 - 8 * k));
}

// The stream's reader while at least FAST_INPUT_MARGIN bytes are left: a
// 64-bit buffer refilled by one 8-byte load, and no bounds check per read.
struct FastBits {
    static constexpr bool FAST = true;
    const std::uint8_t* next; // the first byte not yet in `bits`
    std::uint64_t bits = 0;   // first bit most significant; past `count`, zeros or the bytes at `next`
    unsigned count = 0;       // 0..63 bits of `bits` that are the stream's next

    FastBits(const BitReader& reader) : next(reader.data.data() + (reader.bit_pos >> 3)) {
        refill();
        consume(static_cast<unsigned>(reader.bit_pos & 7));
    }
    // At least 56 bits afterwards.
    void refill() {
        bits |= load_be64(next) >> count;
        next += (63 - count) >> 3;
        count |= 56;
    }
    std::uint64_t peek() const { return bits; }
    static bool has(unsigned) { return true; }
    void consume(unsigned k) {
        bits <<= k;
        count -= k;
    }
    std::uint64_t bit_pos(const std::uint8_t* begin) const {
        return static_cast<std::uint64_t>(next - begin) * 8 - count;
    }
};

// The reader for the last bytes: every read checked.
struct CheckedBits {
    static constexpr bool FAST = false;
    BitReader& reader;

    static void refill() {}
    std::uint64_t peek() const { return peek64(reader); }
    bool has(unsigned k) const { return bits_left(reader) >= k; }
    void consume(unsigned k) { reader.bit_pos += k; }
};

// The longest item: a literal run, two symbols and 32 literals of 16 bits.
constexpr std::size_t ITEM_BITS_MAX = 16 + 16 + 32 * 16;
// Input bytes that must be left for FastBits to read an item: its bits, what
// a refill holds beyond them, and one refill's load.
constexpr std::size_t FAST_INPUT_MARGIN = (ITEM_BITS_MAX + 63) / 8 + 8 + 1;
constexpr std::size_t ITEM_OUTPUT_MAX = 32;
// copy_match writes 32 bytes from the item's start; store_be64 8 from the
// start of the last 7 literals of a run.
constexpr std::size_t OUTPUT_SLACK = 64;

template <typename Reader>
inline unsigned next_symbol(Reader& reader, const HuffmanTable& table) {
    reader.refill();
    const std::uint16_t entry = lookup(table, reader.peek());
    const unsigned length = entry & 31u;
    // A code longer than the bits left was completed by the zeros past the
    // end: the bit-by-bit search runs out first.
    if (entry == 0 || !reader.has(length)) return NO_SYMBOL;
    reader.consume(length);
    return entry >> 5;
}

struct LzhTables {
    HuffmanTable first_lengths;
    HuffmanTable second_lengths;
    HuffmanTable run_lengths;
    HuffmanTable offsets;
    HuffmanTable literals;
};

// Decodes one item to out + n; false when the stream ends (any literals of a
// cut run are out).
template <typename Reader>
inline bool decode_item(Reader& reader, const LzhTables& tables, bool& after_short_run, std::uint8_t* out,
                        std::size_t& n) {
    const unsigned m = next_symbol(reader, after_short_run ? tables.second_lengths : tables.first_lengths);
    if (m == NO_SYMBOL) return false;
    if (m > 0) {
        const unsigned o = next_symbol(reader, tables.offsets);
        if (o == NO_SYMBOL || !reader.has(6)) return false;
        const unsigned low = static_cast<unsigned>(reader.peek() >> 58); // 40 bits left after a refill and a code
        reader.consume(6);
        const std::size_t offset = (std::size_t{o} << 6) | low;
        // Offset 0 reads the position about to be written: the byte of 4096 ago.
        copy_match(out, n, offset == 0 ? KWAJ_WINDOW_SIZE : offset, m + 2);
        n += m + 2;
        after_short_run = false;
        return true;
    }
    const unsigned k = next_symbol(reader, tables.run_lengths);
    if (k == NO_SYMBOL) return false;
    if constexpr (Reader::FAST) {
        if (tables.literals.identity) {
            // Up to 7 literals a refill, the next bits taken as bytes.
            for (unsigned left = k + 1; left > 0;) {
                reader.refill();
                store_be64(out + n, reader.peek());
                const unsigned take = std::min(left, 7u);
                reader.consume(8 * take);
                n += take;
                left -= take;
            }
            after_short_run = k != 31;
            return true;
        }
    }
    for (unsigned j = 0; j <= k; ++j) {
        const unsigned literal = next_symbol(reader, tables.literals);
        if (literal == NO_SYMBOL) return false;
        out[n++] = static_cast<std::uint8_t>(literal);
    }
    after_short_run = k != 31;
    return true;
}

// Every 8 bits give at most 17 bytes: a match of 1-bit codes and 6 bits.
std::size_t worst_case_output(std::size_t input) { return input * 17 + ITEM_OUTPUT_MAX; }

} // namespace

std::optional<std::uint16_t> decode_huffman_symbol(BitReader& reader, const HuffmanTable& table) {
    CheckedBits bits{reader};
    const unsigned symbol = next_symbol(bits, table);
    if (symbol == NO_SYMBOL) return std::nullopt;
    return static_cast<std::uint16_t>(symbol);
}

std::string truncated_table_error() { return "truncated table"; }

Result<std::vector<std::uint8_t>> decode_lzh(Bytes area, std::optional<std::uint32_t> expanded_length) {
    if (area.size() < 3) return make_error(truncated_table_error());
    const std::array<unsigned, 5> encodings{
        static_cast<unsigned>(area[0] >> 4),  static_cast<unsigned>(area[0] & 15u), static_cast<unsigned>(area[1] >> 4),
        static_cast<unsigned>(area[1] & 15u), static_cast<unsigned>(area[2] >> 4),
    };
    constexpr std::array<unsigned, 5> SYMBOL_COUNTS{16, 16, 32, 64, 256};

    BitReader reader{area, 24};
    LzhTables tables;
    const std::array<HuffmanTable*, 5> in_order{&tables.first_lengths, &tables.second_lengths, &tables.run_lengths,
                                                &tables.offsets, &tables.literals};
    for (std::size_t t = 0; t < in_order.size(); ++t) {
        auto lengths = read_code_lengths(reader, encodings[t], SYMBOL_COUNTS[t]);
        if (!lengths) return make_error(truncated_table_error());
        auto table = build_huffman_table(*lengths);
        if (!table) return make_error(table.error());
        *in_order[t] = std::move(*table);
    }

    const std::size_t limit = expanded_length ? *expanded_length : SIZE_MAX;
    // The header's length is believed only as far as the input can expand.
    const std::size_t expected = expanded_length ? worst_case_output(area.size()) : area.size() * 3 + ITEM_OUTPUT_MAX;
    KwajOutput out(expected, limit, OUTPUT_SLACK);
    bool after_short_run = false;
    bool ended = false;

    const std::uint8_t* begin = area.data();
    const std::uint8_t* fast_end = area.size() >= FAST_INPUT_MARGIN ? begin + area.size() - FAST_INPUT_MARGIN : begin;
    if (begin + (reader.bit_pos >> 3) < fast_end) {
        FastBits bits(reader);
        while (bits.next < fast_end) {
            if (!out.room()) {
                ended = true;
                break;
            }
            if (!decode_item(bits, tables, after_short_run, out.bytes.data(), out.size)) {
                ended = true;
                break;
            }
        }
        reader.bit_pos = bits.bit_pos(begin);
    }
    CheckedBits bits{reader};
    while (!ended && out.room()) {
        if (!decode_item(bits, tables, after_short_run, out.bytes.data(), out.size)) break;
    }
    return std::move(out).finish();
}

} // namespace pingwick
