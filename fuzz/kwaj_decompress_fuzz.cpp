// KWAJ files come from old disks: any bytes must decode or fail with an error
// text, never read outside the input. Inputs without the magic are wrapped in
// a header (method and an expanded length from the first bytes) so every
// method's stream is reached, and methods 2 and 3 are checked against plain
// byte-by-byte and bit-by-bit decoders of the format.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "kwaj/kwaj.h"
#include "kwaj/kwaj_lzh.h"
#include "support/kwaj_reference.h"

namespace {

using namespace pingwick;

using test::reference_lzss;
using test::reference_method3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    const bool wrapped = !looks_like_kwaj(file) && size > 0;
    std::optional<std::uint32_t> expanded_length;
    if (wrapped) {
        // First byte: the method in its low two bits; bit 2 asks for an
        // expanded length, taken from the next two bytes.
        const std::uint8_t method = data[0] % 4;
        std::size_t skip = 1;
        std::vector<std::uint8_t> header{0x4B, 0x57, 0x41, 0x4A, 0x88, 0xF0, 0x27, 0xD1, method, 0, 14, 0, 0, 0};
        if ((data[0] & 4) && size >= 3) {
            expanded_length = static_cast<std::uint32_t>(data[1] | (data[2] << 8));
            skip = 3;
            header[10] = 18;
            header[12] = 0x01;
            for (unsigned k = 0; k < 4; ++k) header.push_back(static_cast<std::uint8_t>(*expanded_length >> (8 * k)));
        }
        file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(skip));
        file.insert(file.begin(), header.begin(), header.end());
    }
    const auto result = kwaj_decompress(file);
    if (result && result->stored_name && result->stored_name->size() > 14) std::abort();
    // Handed over, the file decodes alike (stored and inverted data in place).
    const auto handed_over = kwaj_decompress(std::vector<std::uint8_t>(file));
    if (handed_over.ok() != result.ok()) std::abort();
    if (result && (handed_over->data != result->data || handed_over->stored_name != result->stored_name)) std::abort();
    if (!result && handed_over.error() != result.error()) std::abort();
    if (!wrapped) return 0;
    const Bytes area = Bytes(file).subspan(file[10]);
    auto cut = [&expanded_length](std::vector<std::uint8_t> out) {
        if (expanded_length && out.size() > *expanded_length) out.resize(*expanded_length);
        return out;
    };
    if (file[8] == 2 && (!result || result->data != cut(reference_lzss(area)))) std::abort();
    // The bit-by-bit reference is slow; streams of a few kilobytes reach every
    // table shape and both of the decoder's readers.
    if (file[8] == 3 && size <= 8192) {
        const auto reference = reference_method3(area);
        if (reference.has_value() != result.ok()) std::abort();
        if (reference && cut(*reference) != result->data) std::abort();
    }
    return 0;
}
