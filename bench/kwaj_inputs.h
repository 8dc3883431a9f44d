// The KWAJ files the decoding benchmarks run on, shared by the in-process
// benchmark and bench/kwaj_write_inputs (which writes them for
// bench/measure_expand.sh). Contents:
//   text   C headers from /usr/include, in path order;
//   mixed  64 KB pieces of those headers and of the shared libraries in
//          /usr/lib/x86_64-linux-gnu in turn;
//   random a random compressed stream (every byte string is a valid LZSS
//          stream, and every bit string a valid stream of complete codes).
// Method 3 comes with fixed code lengths (encoding 0 everywhere, literals of
// 8 bits) or with Huffman tables built from the data's own symbol counts
// (every symbol has a code, so the rare ones get codes of up to 15 bits).
// Without /usr/include the text is generated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "support/kwaj_writer.h"

namespace pingwick::bench {

using test::ByteVector;

enum class Content { Text, Mixed, Random };
enum class Tables { Fixed, Huffman };

struct KwajInput {
    std::string name;
    int method = 0;
    Content content = Content::Text;
    Tables tables = Tables::Fixed;
};

// Every case the benchmarks measure.
inline std::vector<KwajInput> kwaj_inputs() {
    return {
        {"m0_text", 0, Content::Text},
        {"m0_mixed", 0, Content::Mixed},
        {"m1_text", 1, Content::Text},
        {"m1_mixed", 1, Content::Mixed},
        {"m2_text", 2, Content::Text},
        {"m2_mixed", 2, Content::Mixed},
        {"m2_random", 2, Content::Random},
        {"m3_text_fixed", 3, Content::Text, Tables::Fixed},
        {"m3_text_huffman", 3, Content::Text, Tables::Huffman},
        {"m3_mixed_fixed", 3, Content::Mixed, Tables::Fixed},
        {"m3_mixed_huffman", 3, Content::Mixed, Tables::Huffman},
        {"m3_random_fixed", 3, Content::Random, Tables::Fixed},
        {"m3_random_huffman", 3, Content::Random, Tables::Huffman},
    };
}

inline void append_file(ByteVector& out, const std::filesystem::path& path, std::size_t max) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(max);
    in.read(buffer.data(), static_cast<std::streamsize>(max));
    out.insert(out.end(), buffer.begin(), buffer.begin() + in.gcount());
}

// Regular files under `folder` whose names pass `keep`, in path order.
inline std::vector<std::filesystem::path> files_under(const std::filesystem::path& folder,
                                                      const std::function<bool(const std::string&)>& keep) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && keep(it->path().filename().string())) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

inline ByteVector generated_text(std::size_t size) {
    ByteVector out;
    std::uint32_t seed = 2026;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const char* words[] = {"remind ", "me ", "at ", "nine ", "o'clock ", "every ", "Monday\r\n", "the ", "meeting "};
    while (out.size() < size) {
        const char* word = words[(next() >> 16) % 9];
        out.insert(out.end(), word, word + std::strlen(word));
    }
    out.resize(size);
    return out;
}

inline ByteVector read_content(Content content, std::size_t size) {
    auto headers = files_under("/usr/include", [](const std::string& n) { return n.ends_with(".h"); });
    ByteVector out;
    if (content == Content::Text) {
        for (const auto& path : headers) {
            if (out.size() >= size) break;
            append_file(out, path, size - out.size());
        }
    } else {
        auto libraries = files_under("/usr/lib/x86_64-linux-gnu",
                                     [](const std::string& n) { return n.find(".so.") != std::string::npos; });
        constexpr std::size_t piece = 64 << 10;
        ByteVector text;
        for (const auto& path : headers) {
            if (text.size() >= size / 2 + piece) break;
            append_file(text, path, size);
        }
        std::size_t text_at = 0;
        for (const auto& path : libraries) {
            if (out.size() >= size || text_at + piece > text.size()) break;
            out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(text_at),
                       text.begin() + static_cast<std::ptrdiff_t>(text_at + piece));
            text_at += piece;
            append_file(out, path, piece);
        }
    }
    if (out.size() < size) return generated_text(size);
    out.resize(size);
    return out;
}

inline const ByteVector& content_of(Content content, std::size_t size) {
    static std::map<std::pair<Content, std::size_t>, ByteVector> cache;
    auto it = cache.find({content, size});
    if (it == cache.end()) it = cache.emplace(std::pair(content, size), read_content(content, size)).first;
    return it->second;
}

// Code lengths of at most `max_length` bits for these symbol counts: Huffman's
// construction, the counts halved until the longest code fits.
inline std::vector<std::uint8_t> huffman_lengths(std::vector<std::uint64_t> counts, unsigned max_length) {
    for (;;) {
        struct Node {
            std::uint64_t weight;
            int index;
        };
        auto heavier = [](const Node& a, const Node& b) { return a.weight > b.weight; };
        std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
        std::vector<int> parent(counts.size() * 2, -1);
        for (std::size_t s = 0; s < counts.size(); ++s) queue.push({counts[s], static_cast<int>(s)});
        int next = static_cast<int>(counts.size());
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            parent[static_cast<std::size_t>(a.index)] = next;
            parent[static_cast<std::size_t>(b.index)] = next;
            queue.push({a.weight + b.weight, next++});
        }
        std::vector<std::uint8_t> lengths(counts.size());
        unsigned longest = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            unsigned depth = 0;
            for (int p = parent[s]; p >= 0; p = parent[static_cast<std::size_t>(p)]) ++depth;
            lengths[s] = static_cast<std::uint8_t>(depth);
            longest = std::max(longest, depth);
        }
        if (longest <= max_length) return lengths;
        for (auto& c : counts) c = c / 2 + 1;
    }
}

// The symbol counts of the greedy parse encode_method3_hashed makes, with 1
// added to every symbol so every table is complete.
inline test::MethodThreeTables huffman_tables_for(const ByteVector& data) {
    std::vector<std::uint64_t> first(16, 1), second(16, 1), runs(32, 1), offsets(64, 1), literals(256, 1);
    bool after_short_run = false;
    test::parse_method3_greedy(
        data,
        [&](const std::uint8_t* bytes, std::size_t n) {
            ++(after_short_run ? second : first)[0];
            ++runs[n - 1];
            for (std::size_t k = 0; k < n; ++k) ++literals[bytes[k]];
            after_short_run = n != 32;
        },
        [&](std::size_t len, std::size_t distance) {
            ++(after_short_run ? second : first)[len - 2];
            ++offsets[distance >> 6];
            after_short_run = false;
        });
    auto list = [](const std::vector<std::uint64_t>& counts) {
        return test::LengthList{2, huffman_lengths(counts, 15)};
    };
    return {list(first), list(second), list(runs), list(offsets), list(literals)};
}

inline ByteVector random_bytes(std::size_t size, std::uint32_t seed) {
    ByteVector out(size);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// The whole KWAJ file, with the expanded length in its header when known
// (every case but the random streams, whose length only decoding tells).
inline ByteVector kwaj_input_file(const KwajInput& input, std::size_t output_size) {
    test::KwajHeader header;
    header.method = static_cast<std::uint16_t>(input.method);
    if (input.content == Content::Random) {
        if (input.method == 2) return test::kwaj_file(header, random_bytes(output_size * 2 / 7, 7));
        test::MethodThreeTables tables;
        if (input.tables == Tables::Huffman) tables = huffman_tables_for(content_of(Content::Text, 1 << 20));
        ByteVector area = test::MethodThreeEncoder(tables).w.bytes;
        const ByteVector stream = random_bytes(output_size / (input.tables == Tables::Fixed ? 5 : 4), 9);
        area.insert(area.end(), stream.begin(), stream.end());
        return test::kwaj_file(header, area);
    }
    const ByteVector& data = content_of(input.content, output_size);
    header.expanded_length = static_cast<std::uint32_t>(data.size());
    ByteVector area;
    switch (input.method) {
    case 0: area = data; break;
    case 1:
        area = data;
        for (auto& b : area) b = static_cast<std::uint8_t>(~b);
        break;
    case 2: area = test::encode_lzss_hashed(data); break;
    default:
        area = test::encode_method3_hashed(data, input.tables == Tables::Fixed ? test::MethodThreeTables{}
                                                                               : huffman_tables_for(data));
        break;
    }
    return test::kwaj_file(header, area);
}

// The data a case must expand to; empty for the random streams.
inline ByteVector kwaj_input_content(const KwajInput& input, std::size_t output_size) {
    return input.content == Content::Random ? ByteVector{} : content_of(input.content, output_size);
}

} // namespace pingwick::bench
