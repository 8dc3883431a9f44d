#include "ui/fonts.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/files.h"
#include "platform/native_window.h"

namespace pingwick {

namespace {

constexpr std::array PROPORTIONAL_SIZES{9.5f, 10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 13.0f, 15.0f, 21.0f, 30.0f};
constexpr std::array MONOSPACE_SIZES{11.5f, 13.0f};

// Latin with its supplements, general punctuation (bullet, ellipsis, dashes,
// quotes), the euro sign and the replacement character.
const ImWchar GLYPH_RANGES[] = {0x0020, 0x007E, 0x00A0, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};

struct BakedFont {
    float size = 0;
    ImFont* font = nullptr;
};

struct FontTable {
    std::vector<BakedFont> proportional;
    std::vector<BakedFont> monospace;
    std::vector<std::vector<std::uint8_t>> files; // the atlas reads these; it does not own them
};

FontTable& table() {
    static FontTable fonts;
    return fonts;
}

// Bakes `path` at every size; ImGui's own font at each size when the file is missing.
std::vector<BakedFont> bake(ImFontAtlas& atlas, const std::string& path, std::span<const float> sizes) {
    std::vector<std::uint8_t>* file = nullptr;
    if (!path.empty()) {
        auto bytes = platform::read_file(platform::to_path(path));
        if (bytes && !bytes->empty()) {
            table().files.push_back(std::move(*bytes));
            file = &table().files.back();
        }
    }
    std::vector<BakedFont> baked;
    for (float size : sizes) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 2;
        config.OversampleV = 1;
        config.PixelSnapH = true; // whole-pixel advances keep small text crisp
        ImFont* font = nullptr;
        if (file != nullptr) {
            font = atlas.AddFontFromMemoryTTF(file->data(), static_cast<int>(file->size()), size, &config,
                                              GLYPH_RANGES);
        }
        if (font == nullptr) {
            ImFontConfig fallback;
            fallback.SizePixels = size;
            font = atlas.AddFontDefault(&fallback);
        }
        baked.push_back({size, font});
    }
    return baked;
}

// ImGui sizes a font's two lookup tables by its highest glyph, so U+FFFD
// alone costs 65,534 entries (about 390 kB) per font. Every code point past
// the last ordinary glyph draws the fallback glyph anyway, which ImGui also
// does for code points beyond the tables: cut them there.
void compact_lookup(ImFont& font) {
    if (font.FallbackGlyph == nullptr) return;
    int last = -1;
    for (const ImFontGlyph& glyph : font.Glyphs) {
        const int codepoint = static_cast<int>(glyph.Codepoint);
        if (codepoint != font.FallbackChar) last = std::max(last, codepoint);
    }
    const int size = last + 1;
    if (size <= 0 || size >= font.IndexLookup.Size || size > font.IndexAdvanceX.Size) return;
    ImVector<float> advances;
    ImVector<ImWchar> lookup;
    advances.resize(size);
    lookup.resize(size);
    std::copy_n(font.IndexAdvanceX.Data, size, advances.Data);
    std::copy_n(font.IndexLookup.Data, size, lookup.Data);
    font.IndexAdvanceX.swap(advances);
    font.IndexLookup.swap(lookup);
}

ImFont* pick(const std::vector<BakedFont>& fonts, float size) {
    if (fonts.empty()) return ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr;
    for (const BakedFont& baked : fonts) {
        if (baked.size >= size - 0.01f) return baked.font;
    }
    return fonts.back().font;
}

} // namespace

void build_fonts(ImFontAtlas& atlas) {
    // The vector of files must not move once the atlas points into it.
    table().files.reserve(2);
    const platform::FontFiles files = platform::system_font_files();
    table().proportional = bake(atlas, files.proportional, PROPORTIONAL_SIZES);
    table().monospace = bake(atlas, files.monospace, MONOSPACE_SIZES);
    atlas.Build();
    for (ImFont* font : atlas.Fonts) compact_lookup(*font);
    // The atlas copies the font file for every size it bakes; once its pixels
    // exist, neither those copies nor ours are needed again (about 9 MB).
    atlas.ClearInputData();
    table().files.clear();
    table().files.shrink_to_fit();
}

ImFont* font_for(FontFamily family, float size) {
    return pick(family == FontFamily::Monospace ? table().monospace : table().proportional, size);
}

ImVec2 text_size(FontFamily family, float size, std::string_view text, float wrap_width) {
    ImFont* font = font_for(family, size);
    if (font == nullptr) return {0, 0};
    // An empty view may have no storage; ImGui would read a null end as a C string.
    const char* begin = text.empty() ? "" : text.data();
    return font->CalcTextSizeA(size, 3.4e38f, wrap_width, begin, begin + text.size());
}

} // namespace pingwick
