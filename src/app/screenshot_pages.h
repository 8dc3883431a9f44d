// The pages of screenshot mode (`--page NAME`): each page's main-window size
// and the dialog it opens on the first frame, in one table. A name that is
// no row (names match exactly, case included) shows the main window.
#pragma once

#include <span>
#include <string_view>

#include "app/app_state.h"
#include "app/command_line.h"

namespace pingwick {

struct ScreenshotPage {
    std::string_view name;
    WindowSize size;               // the main window's inner size, points
    void (*open)(AppState& state); // opens the page's dialog
};

std::span<const ScreenshotPage> screenshot_pages();

// The row of that name; null when there is none.
const ScreenshotPage* find_screenshot_page(std::string_view name);

} // namespace pingwick
