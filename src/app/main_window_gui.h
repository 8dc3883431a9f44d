// Paints the main window's content with ImGui and applies its buttons.
#pragma once

namespace pingwick {

struct AppState;
struct WindowFrame;

// Inside the main window's callback: the silver frame with the clock panel,
// the version line and the five buttons; F1 in this window opens the help.
void draw_main_window_content(AppState& state, WindowFrame& frame);

} // namespace pingwick
