#include "ui/fonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/native_window.h"
#include "ui/theme.h"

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

struct FontSet {
    ImFontAtlas* atlas = nullptr;
    std::vector<BakedFont> proportional;
    std::vector<BakedFont> monospace;
};

struct FontTable {
    FontSet smooth;
    FontSet hard;                                 // for colour-keyed windows
    std::vector<std::vector<std::uint8_t>> files; // the atlases read these; they do not own them
};

FontTable& table() {
    static FontTable fonts;
    return fonts;
}

// The bytes of a font file, read once for both atlases; null when it is missing.
std::vector<std::uint8_t>* font_file(const std::string& path) {
    if (path.empty()) return nullptr;
    auto bytes = platform::read_file(platform::to_path(path));
    if (!bytes || bytes->empty()) return nullptr;
    table().files.push_back(std::move(*bytes));
    return &table().files.back();
}

// Bakes `file` at every size; ImGui's own font at each size when there is none.
std::vector<BakedFont> bake(ImFontAtlas& atlas, std::vector<std::uint8_t>* file, std::span<const float> sizes) {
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

void build_fonts(ImFontAtlas& atlas, ImFontAtlas& hard_atlas) {
    // The vector of files must not move once the atlases point into it.
    table().files.reserve(2);
    const platform::FontFiles files = platform::system_font_files();
    std::vector<std::uint8_t>* proportional = font_file(files.proportional);
    std::vector<std::uint8_t>* monospace = font_file(files.monospace);
    // stb_truetype's coverage cut at a half drops thin strokes (the arches of
    // "n" at 11.5 points); FreeType's monochrome hinting keeps every stroke.
    hard_atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    hard_atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_Monochrome | ImGuiFreeTypeBuilderFlags_MonoHinting;
    for (auto [set, into] : {std::pair{&table().smooth, &atlas}, std::pair{&table().hard, &hard_atlas}}) {
        set->atlas = into;
        set->proportional = bake(*into, proportional, PROPORTIONAL_SIZES);
        set->monospace = bake(*into, monospace, MONOSPACE_SIZES);
        into->Build();
        for (ImFont* font : into->Fonts) compact_lookup(*font);
        // The atlas copies the font file for every size it bakes; once its
        // pixels exist, neither those copies nor ours are needed again (about 9 MB).
        into->ClearInputData();
    }
    table().files.clear();
    table().files.shrink_to_fit();
}

void use_hard_edged_fonts(bool hard_edges) {
    const FontSet& set = hard_edges ? table().hard : table().smooth;
    if (set.atlas == nullptr) return;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts = set.atlas;
    io.FontDefault = pick(set.proportional, theme::BODY_TEXT_SIZE);
}

ImFont* font_for(FontFamily family, float size) {
    // Each window draws from one atlas (one texture): the fonts of its own.
    const bool hard = ImGui::GetCurrentContext() != nullptr && table().hard.atlas != nullptr &&
                      ImGui::GetIO().Fonts == table().hard.atlas;
    const FontSet& set = hard ? table().hard : table().smooth;
    return pick(family == FontFamily::Monospace ? set.monospace : set.proportional, size);
}

ImVec2 text_size(FontFamily family, float size, std::string_view text, float wrap_width) {
    ImFont* font = font_for(family, size);
    if (font == nullptr) return {0, 0};
    // An empty view may have no storage; ImGui would read a null end as a C string.
    const char* begin = text.empty() ? "" : text.data();
    return font->CalcTextSizeA(size, 3.4e38f, wrap_width, begin, begin + text.size());
}

} // namespace pingwick
