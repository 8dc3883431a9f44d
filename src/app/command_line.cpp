/*
 * Turns the argument list into a mode with its options, and derives the main window's size and
 * icon. A batch start is settled first and leaves the startup options empty; any other start fills
 * them, and `main_window_size` reads them to look up a screenshot page. Nothing here reports a bad
 * argument: an option without a value counts as not given.
 */
#include "app/command_line.h"

#include <cmath>
#include <string_view>

#include "app/screenshot_pages.h"

namespace pingwick {

namespace {

constexpr WindowSize MAIN_WINDOW{380.0f, 167.2f};

// The argument after the first occurrence of `option`; none when the option is
// missing or last.
std::optional<std::string> value_after_first(const std::vector<std::string>& args, std::string_view option) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            // The value is taken as it stands, even when it looks like an option: "--screenshot
            // --page x" gives the path "--page" and the page "x".
            if (i + 1 < args.size()) return args[i + 1];
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine out;
    // Batch mode needs exactly three arguments; with two or four the option is passed over and the
    // start is an ordinary one.
    if (args.size() == 3 && args[0] == "--expand-dir") {
        out.expand_dir = ExpandDirArgs{args[1], args[2]};
        return out;
    }
    out.startup.screenshot_path = value_after_first(args, "--screenshot");
    if (out.startup.screenshot_path) out.startup.screenshot_page = value_after_first(args, "--page");
    return out;
}

std::optional<std::string> test_pop_argument(const std::vector<std::string>& args) {
    return value_after_first(args, "--test-pop");
}

WindowSize main_window_size(const StartupOptions& options) {
    if (!options.screenshot_path || !options.screenshot_page) return MAIN_WINDOW;
    // A page name that is not found gives null here, and the window keeps its normal size.
    const ScreenshotPage* page = find_screenshot_page(*options.screenshot_page);
    return page != nullptr ? page->size : MAIN_WINDOW;
}

std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> window_icon_pixels() {
    std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> pixels{};
    for (int r = 0; r < ICON_SIZE; ++r) {
        for (int c = 0; c < ICON_SIZE; ++c) {
            // The centre lies between pixels 15 and 16, which keeps the face symmetric. In row 0
            // the nearest pixels are about 15.51 away and stay transparent; in row 1 they are
            // about 14.51 away and belong to the rim.
            const float dx = static_cast<float>(c) - 15.5f;
            const float dy = static_cast<float>(r) - 15.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t rgba[4] = {0, 0, 0, 0};
            if (d > 15.5f) {
                // transparent
            } else if (d > 13.0f) {
                rgba[0] = 0;
                rgba[1] = 128;
                rgba[2] = 64;
                rgba[3] = 255;
            } else {
                // Pixel offsets end in .5, so a limit of 1.2 makes each hand two pixels thick:
                // this one covers columns 15 and 16 in rows 6 to 15, the other columns 16 to 22 in
                // rows 15 and 16.
                const bool upright_hand = dy > -10.0f && dy < 0.0f && std::fabs(dx) < 1.2f;
                const bool right_hand = dx > 0.0f && dx < 7.0f && std::fabs(dy) < 1.2f;
                const std::uint8_t v = upright_hand || right_hand ? 0 : 255;
                rgba[0] = v;
                rgba[1] = v;
                rgba[2] = v;
                rgba[3] = 255;
            }
            std::uint8_t* p = &pixels[static_cast<std::size_t>((r * ICON_SIZE + c) * 4)];
            for (int k = 0; k < 4; ++k) p[k] = rgba[k];
        }
    }
    return pixels;
}

} // namespace pingwick
