// Writes a stand-in for the second cartoon library, for measuring a cartoon
// animation over the desktop: the tests' fixture catalogue (ids "cartoon0"
// to "cartoon12") with a figure and its mask for animation 7.
// Usage: pingwick_fixture_library PATH
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "support/library_fixture.h"

int main(int argc, char** argv) {
    using namespace pingwick;
    using namespace pingwick::test;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    const Library2Fixture f = default_library2();
    DataSegment segment(1100, 460);
    segment.name_table(Library2Layout::IDS, f.ids);
    segment.name_table(Library2Layout::DESCRIPTIONS, f.descriptions);
    segment.i16_table(Library2Layout::ANIMATION_FLAGS, f.flags);
    NeImage image;
    image.segments = {ByteVec(16, 0), segment.bytes};
    // Animation 7's figure, 174 x 252: bands of colour on a white ground the mask clears.
    std::vector<std::vector<Rgb>> figure(252, std::vector<Rgb>(174, Rgb{255, 255, 255}));
    std::vector<std::vector<Rgb>> mask(252, std::vector<Rgb>(174, Rgb{255, 255, 255}));
    for (int y = 20; y < 252; ++y) {
        for (int x = 30; x < 144; ++x) {
            figure[y][x] = Rgb{static_cast<std::uint8_t>(40 + y / 2), 90, static_cast<std::uint8_t>(200 - y / 3)};
            mask[y][x] = Rgb{0, 0, 0};
        }
    }
    image.add(NE_RESOURCE_BITMAP, 1711, rgb_bitmap(figure));
    image.add(NE_RESOURCE_BITMAP, 1712, rgb_bitmap(mask));
    const ByteVec bytes = write_ne(image);
    const auto written = pingwick::platform::write_file_atomic(std::filesystem::path(argv[1]), bytes);
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[1], written.error().c_str());
        return 1;
    }
    return 0;
}
