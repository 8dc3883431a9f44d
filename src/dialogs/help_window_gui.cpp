/*
 * Fills the space left in the current window with a scrolling child that holds the help text.
 */
#include "dialogs/help_window.h"

#include <imgui.h>

#include <algorithm>

#include "ui/controls.h"

namespace pingwick {

void help_window_ui(std::string_view text) {
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // ImGui reads a zero or negative child size as relative to the space left, so the floor of 64
    // keeps the size absolute in a tiny window.
    const ImVec2 size(std::max(64.0f, avail.x), std::max(64.0f, avail.y));
    if (ImGui::BeginChild("##help", size, false, ImGuiWindowFlags_NoSavedSettings)) help_text_contents(text);
    // ImGui wants EndChild even when BeginChild returned false, hence its place outside the
    // condition.
    ImGui::EndChild();
}

} // namespace pingwick
