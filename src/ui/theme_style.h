// The theme written into an ImGui style, for the parts ImGui draws itself
// (windows, scroll bars, pop-ups, text fields). Every window's context gets
// it once, at creation; nothing changes it later, and the system's dark mode
// never reaches it.
#pragma once

struct ImGuiStyle;
struct ImVec4;

namespace pingwick {

struct Rgba;

void install_theme(ImGuiStyle& style);

ImVec4 to_vec4(const Rgba& colour);

} // namespace pingwick
