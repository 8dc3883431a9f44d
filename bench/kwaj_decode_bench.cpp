// KWAJ decoding speed per method over inputs that expand to 20 MB, side by
// side with libmspack's KWAJ decoder on the very same files (when the
// library is installed). Bytes processed are output bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../tests/support/kwaj_writer.h"
#include "kwaj/kwaj.h"

#if __has_include(<mspack.h>)
#include <mspack.h>
#define PINGWICK_BENCH_MSPACK 1
#endif

namespace pingwick {
namespace {

using test::ByteVector;

constexpr std::size_t output_size = 20u << 20;

// Text-like data: repeated words, long runs, and stretches of random bytes.
ByteVector sample_data() {
    ByteVector out;
    out.reserve(output_size + 64);
    std::uint32_t seed = 2026;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const char* words[] = {"remind ", "me ", "at ", "nine ", "o'clock ", "every ", "Monday\r\n", "the ", "meeting "};
    while (out.size() < output_size) {
        const unsigned pick = (next() >> 16) % 12;
        if (pick < 9) {
            out.insert(out.end(), words[pick], words[pick] + std::strlen(words[pick]));
        } else if (pick == 9) {
            out.insert(out.end(), (next() >> 8) % 40, static_cast<std::uint8_t>('a' + pick));
        } else {
            for (int k = 0; k < 24; ++k) out.push_back(static_cast<std::uint8_t>(next() >> 20));
        }
    }
    out.resize(output_size);
    return out;
}

// Complete code tables (libmspack refuses incomplete ones) with literal codes
// of 7 to 15 bits, so both the direct lookup and the long-code path run.
test::MethodThreeTables bench_tables() {
    std::vector<std::uint8_t> match{2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};
    std::vector<std::uint8_t> literal(127, 7);
    literal.push_back(9);
    literal.insert(literal.end(), 64, 14);
    literal.insert(literal.end(), 64, 15);
    return {test::LengthList{1, match}, test::LengthList{2, {match.rbegin(), match.rend()}}, {}, {},
            test::LengthList{2, literal}};
}

const ByteVector& kwaj_input(int method) {
    static const ByteVector data = sample_data();
    static ByteVector files[4];
    ByteVector& file = files[method];
    if (file.empty()) {
        test::KwajHeader header;
        header.method = static_cast<std::uint16_t>(method);
        header.expanded_length = static_cast<std::uint32_t>(data.size());
        ByteVector area;
        switch (method) {
        case 0: area = data; break;
        case 1:
            area = data;
            for (auto& b : area) b = static_cast<std::uint8_t>(~b);
            break;
        case 2: area = test::encode_lzss_hashed(data); break;
        default: area = test::encode_method3_hashed(data, bench_tables()); break;
        }
        file = test::kwaj_file(header, area);
        const auto check = kwaj_decompress(file);
        if (!check || check->data != data) std::abort(); // the benchmark must decode what it claims
    }
    return file;
}

void BM_KwajDecode(benchmark::State& state) {
    const ByteVector& file = kwaj_input(static_cast<int>(state.range(0)));
    std::size_t total = 0;
    for (auto _ : state) {
        auto result = kwaj_decompress(file);
        benchmark::DoNotOptimize(result->data.data());
        total += result->data.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    state.counters["input_MB"] = static_cast<double>(file.size()) / (1 << 20);
}
BENCHMARK(BM_KwajDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef PINGWICK_BENCH_MSPACK

// An mspack_system over memory: the "file names" are pointers to MemoryFile.
struct MemoryFile {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    ByteVector* out = nullptr;
};

mspack_file* mem_open(mspack_system*, const char* name, int) {
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}
void mem_close(mspack_file*) {}
int mem_read(mspack_file* f, void* buffer, int bytes) {
    auto* m = reinterpret_cast<MemoryFile*>(f);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes), m->size - m->pos);
    std::memcpy(buffer, m->data + m->pos, n);
    m->pos += n;
    return static_cast<int>(n);
}
int mem_write(mspack_file* f, void* buffer, int bytes) {
    auto* m = reinterpret_cast<MemoryFile*>(f);
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    m->out->insert(m->out->end(), p, p + bytes);
    return bytes;
}
int mem_seek(mspack_file* f, off_t offset, int mode) {
    auto* m = reinterpret_cast<MemoryFile*>(f);
    const off_t base = mode == MSPACK_SYS_SEEK_START ? 0
                       : mode == MSPACK_SYS_SEEK_CUR ? static_cast<off_t>(m->pos)
                                                     : static_cast<off_t>(m->size);
    const off_t to = base + offset;
    if (to < 0 || static_cast<std::size_t>(to) > m->size) return 1;
    m->pos = static_cast<std::size_t>(to);
    return 0;
}
off_t mem_tell(mspack_file* f) { return static_cast<off_t>(reinterpret_cast<MemoryFile*>(f)->pos); }
void mem_message(mspack_file*, const char*, ...) {}
void* mem_alloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void mem_free(void* p) { std::free(p); }
void mem_copy(void* src, void* dest, size_t bytes) { std::memmove(dest, src, bytes); }

mspack_system memory_system{mem_open, mem_close, mem_read,  mem_write, mem_seek, mem_tell,
                            mem_message, mem_alloc, mem_free, mem_copy, nullptr};

void BM_LibmspackKwajDecode(benchmark::State& state) {
    const ByteVector& file = kwaj_input(static_cast<int>(state.range(0)));
    mskwaj_decompressor* decoder = mspack_create_kwaj_decompressor(&memory_system);
    ByteVector out;
    std::size_t total = 0;
    for (auto _ : state) {
        out.clear();
        out.reserve(output_size);
        MemoryFile in{file.data(), file.size(), 0, nullptr};
        MemoryFile sink{nullptr, 0, 0, &out};
        const int error = decoder->decompress(decoder, reinterpret_cast<const char*>(&in),
                                              reinterpret_cast<const char*>(&sink));
        if (error != MSPACK_ERR_OK) {
            state.SkipWithError("libmspack failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        total += std::min(out.size(), output_size);
    }
    mspack_destroy_kwaj_decompressor(decoder);
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
}
BENCHMARK(BM_LibmspackKwajDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#endif

} // namespace
} // namespace pingwick
