// The program's command line: which mode to run in, the screenshot options,
// the main window's size, and the window icon drawn in code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pingwick {

// What the entry point hands to the building of the application state.
struct StartupOptions {
    std::optional<std::string> screenshot_path;
    std::optional<std::string> screenshot_page; // stored unchanged, also when it names no page
};

struct ExpandDirArgs {
    std::string source;
    std::string target;
};

struct CommandLine {
    std::optional<ExpandDirArgs> expand_dir; // batch mode when present
    StartupOptions startup;
};

// `args` excludes the program's own path. Options are compared exactly.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The pop-up id after the first "--test-pop", read by the first frame.
std::optional<std::string> test_pop_argument(const std::vector<std::string>& args);

struct WindowSize {
    float width = 0;
    float height = 0;
};

// Inner size of the main window in points: the page's size in page mode
// (app/screenshot_pages.h), else 380 x 167.2.
WindowSize main_window_size(const StartupOptions& options);

// 32 x 32 RGBA pixels, rows from the top: a white clock face with a green rim
// whose hands show three o'clock.
constexpr int ICON_SIZE = 32;
std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> window_icon_pixels();

} // namespace pingwick
