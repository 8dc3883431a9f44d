// The windowed program: the main window's options, the application creator
// and the loop that runs the per-frame update until the main window closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_line.h"

namespace pingwick {

struct WindowOptions;

// "Pingwick", the page table's size, not resizable, no maximise button, the
// icon; in screenshot mode not activated and always at the bottom.
WindowOptions main_window_options(const StartupOptions& options);

// Installs the clear colour and builds the state; the theme is every
// window's own from its creation. Needs the window host started.
std::unique_ptr<AppState> create_app(StartupOptions options);

// Runs the GUI until the main window closes. The exit status: 0 normally,
// 1 when no window can be made, 2 when a screenshot never arrived.
int run_window_mode(const StartupOptions& options, const std::vector<std::string>& arguments);

} // namespace pingwick
