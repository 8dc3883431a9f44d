// Builds KWAJ files for tests and benchmarks: the header with its optional
// fields, and encoders for LZSS and for the Huffman-coded LZ method. The
// encoders are written from the format's rules independently of the decoder
// (canonical codes by length counts, greedy matching), so that a misreading
// of the format cannot hide in both. Header-only.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pingwick::test {

using ByteVector = std::vector<std::uint8_t>;

inline ByteVector bytes_of(const std::string& text) { return ByteVector(text.begin(), text.end()); }

struct KwajHeader {
    std::uint16_t method = 0;
    std::optional<std::uint32_t> expanded_length; // flag 0x01
    std::optional<std::string> name;              // flag 0x08, written with its NUL
    std::optional<std::string> extension;         // flag 0x10, written with its NUL
};

// Header (data offset = where the data starts) followed by the data.
inline ByteVector kwaj_file(const KwajHeader& header, const ByteVector& data) {
    ByteVector out{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1};
    auto put16 = [&out](unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    std::uint8_t flags = 0;
    if (header.expanded_length) flags |= 0x01;
    if (header.name) flags |= 0x08;
    if (header.extension) flags |= 0x10;
    ByteVector optional;
    if (header.expanded_length) {
        for (unsigned k = 0; k < 4; ++k)
            optional.push_back(static_cast<std::uint8_t>(*header.expanded_length >> (8 * k)));
    }
    for (const auto* text : {&header.name, &header.extension}) {
        if (!*text) continue;
        optional.insert(optional.end(), (*text)->begin(), (*text)->end());
        optional.push_back(0);
    }
    put16(header.method);
    put16(static_cast<unsigned>(14 + optional.size()));
    out.push_back(flags);
    out.push_back(0);
    out.insert(out.end(), optional.begin(), optional.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Most significant bit of each byte first; the last byte is padded with 0.
struct BitWriter {
    ByteVector bytes;
    std::uint64_t bits = 0;
    void put(std::uint32_t value, unsigned count) {
        for (unsigned k = count; k-- > 0;) {
            if (bits % 8 == 0) bytes.push_back(0);
            if ((value >> k) & 1u) bytes.back() |= static_cast<std::uint8_t>(0x80u >> (bits % 8));
            ++bits;
        }
    }
    // Bits given as text, e.g. "0000 00101"; spaces are ignored.
    void put_text(const std::string& text) {
        for (char c : text) {
            if (c == '0' || c == '1') put(c == '1' ? 1u : 0u, 1);
        }
    }
};

// LZSS of the format: all literals when `matches` is false, else greedy
// matches against absolute window positions found in the text so far.
inline ByteVector encode_lzss(const ByteVector& data, bool matches = true) {
    ByteVector out;
    std::size_t i = 0;
    while (i < data.size()) {
        const std::size_t flag_at = out.size();
        out.push_back(0);
        for (unsigned bit = 0; bit < 8 && i < data.size(); ++bit) {
            std::size_t best_len = 0, best_from = 0;
            if (matches) {
                const std::size_t lo = i > 4078 ? i - 4078 : 0; // keep the source inside the window's last 4078 bytes
                for (std::size_t from = lo; from < i; ++from) {
                    std::size_t len = 0;
                    while (len < 18 && i + len < data.size() && data[from + len] == data[i + len]) ++len;
                    if (len > best_len) best_len = len, best_from = from;
                }
            }
            if (best_len >= 3) {
                const std::size_t position = (best_from + 4078) & 4095;
                out.push_back(static_cast<std::uint8_t>(position & 0xFF));
                out.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (best_len - 3)));
                i += best_len;
            } else {
                out[flag_at] |= static_cast<std::uint8_t>(1u << bit);
                out.push_back(data[i++]);
            }
        }
    }
    return out;
}

// One code-length list of the Huffman-coded method: its 4-bit encoding and,
// except for encoding 0, the lengths.
struct LengthList {
    unsigned encoding = 0;
    std::vector<std::uint8_t> lengths;
};

inline std::vector<std::uint8_t> implied_lengths(const LengthList& list, unsigned n) {
    if (list.encoding != 0) return list.lengths;
    const std::uint8_t bits = n == 16 ? 4 : n == 32 ? 5 : n == 64 ? 6 : 8;
    return std::vector<std::uint8_t>(n, bits);
}

struct TestCode {
    std::uint32_t value = 0;
    unsigned length = 0;
};

// Canonical codes by counting lengths (the deflate way); symbols in order.
inline std::vector<TestCode> canonical_codes(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint32_t, 18> count{};
    for (auto l : lengths) ++count[l];
    count[0] = 0;
    std::array<std::uint32_t, 18> next{};
    std::uint32_t code = 0;
    for (unsigned bits = 1; bits <= 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<TestCode> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) codes[s] = {next[lengths[s]]++, lengths[s]};
    }
    return codes;
}

inline void write_length_list(BitWriter& w, const LengthList& list) {
    if (list.encoding == 0) return;
    const auto& l = list.lengths;
    w.put(l[0], 4);
    for (std::size_t k = 1; k < l.size(); ++k) {
        const unsigned prev = l[k - 1], cur = l[k];
        if (list.encoding == 1) {
            if (cur == prev) {
                w.put(0, 1);
            } else if (cur == ((prev + 1) & 0xFF)) {
                w.put(2, 2);
            } else {
                assert(cur <= 15);
                w.put(3, 2);
                w.put(cur, 4);
            }
        } else if (list.encoding == 2) {
            const unsigned d = (cur - prev) & 0xFF;
            if (d == 255 || d == 0 || d == 1) {
                w.put((d + 1) & 0xFF, 2);
            } else {
                assert(cur <= 15);
                w.put(3, 2);
                w.put(cur, 4);
            }
        } else {
            assert(cur <= 15);
            w.put(cur, 4);
        }
    }
}

// The five lists: first and second match-length, literal run, offset, literal.
using MethodThreeTables = std::array<LengthList, 5>;

struct MethodThreeEncoder {
    MethodThreeTables tables;
    std::array<std::vector<TestCode>, 5> codes;
    BitWriter w;
    bool after_short_run = false;
    unsigned long long matches = 0, runs_of_32 = 0, short_runs = 0;

    explicit MethodThreeEncoder(const MethodThreeTables& t) : tables(t) {
        static constexpr unsigned counts[5] = {16, 16, 32, 64, 256};
        w.bytes = {static_cast<std::uint8_t>(t[0].encoding << 4 | t[1].encoding),
                   static_cast<std::uint8_t>(t[2].encoding << 4 | t[3].encoding),
                   static_cast<std::uint8_t>(t[4].encoding << 4)};
        w.bits = 24;
        for (unsigned k = 0; k < 5; ++k) {
            write_length_list(w, t[k]);
            codes[k] = canonical_codes(implied_lengths(t[k], counts[k]));
        }
    }
    void symbol(unsigned table, unsigned s) {
        const TestCode& c = codes[table].at(s);
        assert(c.length != 0);
        w.put(c.value, c.length);
    }
    void match(unsigned length, unsigned distance) {
        assert(length >= 3 && length <= 17 && distance < 4096);
        symbol(after_short_run ? 1 : 0, length - 2);
        symbol(3, distance >> 6);
        w.put(distance & 63, 6);
        after_short_run = false;
        ++matches;
    }
    void run(const std::uint8_t* bytes, std::size_t n) {
        assert(n >= 1 && n <= 32);
        symbol(after_short_run ? 1 : 0, 0);
        symbol(2, static_cast<unsigned>(n - 1));
        for (std::size_t k = 0; k < n; ++k) symbol(4, bytes[k]);
        after_short_run = n != 32;
        ++(n == 32 ? runs_of_32 : short_runs);
    }
};

// Greedy LZ over the text itself (distances 1..max_distance, lengths 3..17).
inline ByteVector encode_method3(const ByteVector& data, const MethodThreeTables& tables,
                                 std::size_t max_distance = 4095, MethodThreeEncoder* stats = nullptr) {
    MethodThreeEncoder enc(tables);
    std::size_t i = 0, run_start = 0;
    auto flush = [&](std::size_t end) {
        while (run_start < end) {
            const std::size_t n = std::min<std::size_t>(32, end - run_start);
            enc.run(data.data() + run_start, n);
            run_start += n;
        }
    };
    while (i < data.size()) {
        std::size_t best_len = 0, best_dist = 0;
        const std::size_t reach = std::min(i, max_distance);
        for (std::size_t d = 1; d <= reach; ++d) {
            std::size_t len = 0;
            while (len < 17 && i + len < data.size() && data[i + len - d] == data[i + len]) ++len;
            if (len > best_len) best_len = len, best_dist = d;
            if (len == 17) break;
        }
        if (best_len >= 3) {
            flush(i);
            enc.match(static_cast<unsigned>(best_len), static_cast<unsigned>(best_dist));
            i += best_len;
            run_start = i;
        } else {
            ++i;
        }
    }
    flush(i);
    if (stats) *stats = enc;
    return enc.w.bytes;
}

// Longest match for `i` among recent earlier positions with the same next
// three bytes (a hash chain, at most `tries` candidates): fast enough for
// benchmark inputs of many megabytes. Call insert(i) for every position.
struct HashMatcher {
    const ByteVector& data;
    std::vector<std::int64_t> head = std::vector<std::int64_t>(1u << 16, -1);
    std::vector<std::int64_t> prev = std::vector<std::int64_t>(data.size(), -1);
    explicit HashMatcher(const ByteVector& d) : data(d) {}
    std::size_t hash(std::size_t i) const { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & 0xFFFF; }
    void insert(std::size_t i) {
        if (i + 2 >= data.size()) return;
        const std::size_t h = hash(i);
        prev[i] = head[h];
        head[h] = static_cast<std::int64_t>(i);
    }
    // (length, distance); length 0 when none of at least 3.
    std::pair<std::size_t, std::size_t> find(std::size_t i, std::size_t max_distance, std::size_t max_length,
                                             int tries = 8) const {
        std::pair<std::size_t, std::size_t> best{0, 0};
        if (i + 2 >= data.size()) return best;
        for (std::int64_t from = head[hash(i)]; from >= 0 && tries-- > 0; from = prev[static_cast<std::size_t>(from)]) {
            const std::size_t distance = i - static_cast<std::size_t>(from);
            if (distance > max_distance) break;
            std::size_t len = 0;
            while (len < max_length && i + len < data.size() && data[i + len - distance] == data[i + len]) ++len;
            if (len > best.first) best = {len, distance};
            if (len == max_length) break;
        }
        if (best.first < 3) best = {0, 0};
        return best;
    }
};

inline ByteVector encode_lzss_hashed(const ByteVector& data) {
    HashMatcher matcher(data);
    ByteVector out;
    std::size_t i = 0;
    while (i < data.size()) {
        const std::size_t flag_at = out.size();
        out.push_back(0);
        for (unsigned bit = 0; bit < 8 && i < data.size(); ++bit) {
            const auto [len, distance] = matcher.find(i, 4078, 18);
            if (len >= 3) {
                const std::size_t position = (i - distance + 4078) & 4095;
                out.push_back(static_cast<std::uint8_t>(position & 0xFF));
                out.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (len - 3)));
                for (std::size_t k = 0; k < len; ++k) matcher.insert(i + k);
                i += len;
            } else {
                out[flag_at] |= static_cast<std::uint8_t>(1u << bit);
                matcher.insert(i);
                out.push_back(data[i++]);
            }
        }
    }
    return out;
}

// The greedy method-3 parse: literals in runs of at most 32, matches of 3 or
// more. `on_run(bytes, count)` and `on_match(length, distance)` in order.
template <class OnRun, class OnMatch>
void parse_method3_greedy(const ByteVector& data, OnRun&& on_run, OnMatch&& on_match) {
    HashMatcher matcher(data);
    std::size_t i = 0, run_start = 0;
    auto flush = [&](std::size_t end) {
        while (run_start < end) {
            const std::size_t n = std::min<std::size_t>(32, end - run_start);
            on_run(data.data() + run_start, n);
            run_start += n;
        }
    };
    while (i < data.size()) {
        const auto [len, distance] = matcher.find(i, 4095, 17);
        if (len >= 3) {
            flush(i);
            on_match(len, distance);
            for (std::size_t k = 0; k < len; ++k) matcher.insert(i + k);
            i += len;
            run_start = i;
        } else {
            matcher.insert(i++);
        }
    }
    flush(i);
}

inline ByteVector encode_method3_hashed(const ByteVector& data, const MethodThreeTables& tables) {
    MethodThreeEncoder enc(tables);
    parse_method3_greedy(
        data, [&](const std::uint8_t* bytes, std::size_t count) { enc.run(bytes, count); },
        [&](std::size_t length, std::size_t distance) {
            enc.match(static_cast<unsigned>(length), static_cast<unsigned>(distance));
        });
    return enc.w.bytes;
}

} // namespace pingwick::test
