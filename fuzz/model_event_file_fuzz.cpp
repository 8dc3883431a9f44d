// A reminder file may be any bytes: every whole record reads into a
// reminder, and what was read writes back to an image that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/event_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pingwick;
    const std::vector<Reminder> reminders = parse_event_file({data, size});
    if (reminders.size() != size / EVENT_RECORD_SIZE) std::abort();
    const std::vector<std::uint8_t> image = build_event_file(reminders);
    if (image.size() != reminders.size() * EVENT_RECORD_SIZE) std::abort();
    // One pass settles the texts ("?" for an ellipsis) and the stamps.
    if (build_event_file(parse_event_file(image)) != image) std::abort();
    return 0;
}
