// Writes the KWAJ benchmark inputs (kwaj_inputs.h) for bench/measure_expand.sh:
// FOLDER/<case>/<case>.kwj, one file to a folder, each expanding to MB
// megabytes (8 when not given), and FOLDER/<case>.expected with what the
// file expands to when that is known beforehand.
// Usage: pingwick_kwaj_inputs FOLDER [MB]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kwaj_inputs.h"

namespace {

bool write(const std::filesystem::path& path, const pingwick::test::ByteVector& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [MB]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 8;
    for (const auto& input : pingwick::bench::kwaj_inputs()) {
        const std::filesystem::path place = folder / input.name;
        std::filesystem::create_directories(place);
        const std::size_t size = megabytes << 20;
        if (!write(place / (input.name + ".kwj"), pingwick::bench::kwaj_input_file(input, size))) return 1;
        const auto expected = pingwick::bench::kwaj_input_content(input, size);
        if (!expected.empty() && !write(folder / (input.name + ".expected"), expected)) return 1;
    }
    return 0;
}
