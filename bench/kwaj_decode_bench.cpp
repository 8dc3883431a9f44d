// KWAJ decoding speed per method over inputs that expand to 20 MB (see
// kwaj_inputs.h), side by side with libmspack's KWAJ decoder on the very
// same files when the library is installed. Bytes processed are output
// bytes. Both decoders write into memory: ours into the vector it returns,
// libmspack through an in-memory mspack_system into a vector reserved once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "kwaj/kwaj.h"
#include "kwaj_inputs.h"

#if __has_include(<mspack.h>)
#include <mspack.h>
#define PINGWICK_BENCH_MSPACK 1
#endif

namespace pingwick {
namespace {

using test::ByteVector;

constexpr std::size_t OUTPUT_BYTES = 20u << 20;

const ByteVector& input_file(const bench::KwajInput& input) {
    static std::map<std::string, ByteVector> files;
    auto it = files.find(input.name);
    if (it != files.end()) return it->second;
    ByteVector file = bench::kwaj_input_file(input, OUTPUT_BYTES);
    const ByteVector expected = bench::kwaj_input_content(input, OUTPUT_BYTES);
    const auto check = kwaj_decompress(file);
    // The benchmark must decode what it claims.
    if (!check || (!expected.empty() && check->data != expected)) std::abort();
    return files.emplace(input.name, std::move(file)).first->second;
}

void BM_KwajDecode(benchmark::State& state, const bench::KwajInput& input) {
    const ByteVector& file = input_file(input);
    std::size_t total = 0;
    for (auto _ : state) {
        auto result = kwaj_decompress(file);
        benchmark::DoNotOptimize(result->data.data());
        total += result->data.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    state.counters["input_MB"] = static_cast<double>(file.size()) / (1 << 20);
}

// The floor under a stored file's decode: its data copied into a new vector.
void BM_KwajCopyFloor(benchmark::State& state) {
    const ByteVector& file = input_file(bench::kwaj_inputs().front());
    const Bytes area = Bytes(file).subspan(18);
    std::size_t total = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(area.begin(), area.end());
        benchmark::DoNotOptimize(copy.data());
        total += copy.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
}
BENCHMARK(BM_KwajCopyFloor)->Unit(benchmark::kMillisecond);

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

mspack_system memory_system{mem_open,    mem_close, mem_read, mem_write, mem_seek, mem_tell,
                            mem_message, mem_alloc, mem_free, mem_copy,  nullptr};

void BM_LibmspackKwajDecode(benchmark::State& state, const bench::KwajInput& input) {
    const ByteVector& file = input_file(input);
    mskwaj_decompressor* decoder = mspack_create_kwaj_decompressor(&memory_system);
    ByteVector out;
    out.reserve(OUTPUT_BYTES * 2);
    std::size_t total = 0;
    for (auto _ : state) {
        out.clear();
        MemoryFile in{file.data(), file.size(), 0, nullptr};
        MemoryFile sink{nullptr, 0, 0, &out};
        const int error = decoder->decompress(decoder, reinterpret_cast<const char*>(&in),
                                              reinterpret_cast<const char*>(&sink));
        if (error != MSPACK_ERR_OK) {
            state.SkipWithError("libmspack failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        total += out.size();
    }
    mspack_destroy_kwaj_decompressor(decoder);
    // Shown, not enforced: libmspack may treat the last bits of a stream otherwise.
    const auto ours = kwaj_decompress(file);
    state.counters["same_output"] = ours && ours->data == out ? 1 : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
}

#endif

// Each case twice in a row: ours, then libmspack's.
const int registered = [] {
    for (const bench::KwajInput& input : bench::kwaj_inputs()) {
        benchmark::RegisterBenchmark(("BM_KwajDecode/" + input.name).c_str(), BM_KwajDecode, input)
            ->Unit(benchmark::kMillisecond);
#ifdef PINGWICK_BENCH_MSPACK
        benchmark::RegisterBenchmark(("BM_LibmspackKwajDecode/" + input.name).c_str(), BM_LibmspackKwajDecode, input)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    return 0;
}();

} // namespace
} // namespace pingwick
