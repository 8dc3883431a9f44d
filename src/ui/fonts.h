// The fonts of every window: one proportional and one monospace family,
// baked into the one shared atlas at the sizes the program draws (9.5 to 30
// points), with U+2022 and U+2026 in range.
#pragma once

#include <cstdint>
#include <string_view>

struct ImFont;
struct ImFontAtlas;
struct ImVec2;

namespace pingwick {

enum class FontFamily : std::uint8_t { Proportional = 0, Monospace = 1 };

// Fills the atlas from the system's font files, falling back to ImGui's own
// font, and `hard_atlas` with the same fonts for windows keyed on a colour:
// every glyph pixel fully on or off, hinted for that by FreeType, so no
// stroke is lost and no edge blends with the key colour.
void build_fonts(ImFontAtlas& atlas, ImFontAtlas& hard_atlas);

// Makes the current ImGui context draw with the hard-edged fonts (or the
// smooth ones): its atlas and its default font. Call before its frame starts.
void use_hard_edged_fonts(bool hard_edges);

// The baked font closest at or above `size` (the largest when none is), of
// the set the current context draws with; draw it at `size` for the exact height.
ImFont* font_for(FontFamily family, float size);

// The laid-out size of `text` at `size` points, wrapped at `wrap_width` (0: one line).
ImVec2 text_size(FontFamily family, float size, std::string_view text, float wrap_width = 0);

} // namespace pingwick
