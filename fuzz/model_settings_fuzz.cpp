// settings.json is a file the user (or a broken disk) may have changed: any
// bytes must give settings or none, and settings that were read must write
// back to a text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pingwick;
    const auto parsed = parse_settings({data, size});
    if (!parsed) return 0;
    const std::string text = settings_json_text(*parsed);
    const auto again = parse_settings({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!again || !(*again == *parsed)) std::abort();
    return 0;
}
