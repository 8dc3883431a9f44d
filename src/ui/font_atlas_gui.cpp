#include "ui/font_atlas.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pingwick {

namespace {

bool can_swizzle() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3) || SDL_GL_ExtensionSupported("GL_ARB_texture_swizzle") ||
           SDL_GL_ExtensionSupported("GL_EXT_texture_swizzle");
}

} // namespace

// The atlas is coverage only, so it goes up at one byte a pixel and is read
// as white with that alpha; a quarter of the RGBA copy the backend would
// make. Drivers without swizzles get the white RGBA pixels instead.
GLuint upload_font_texture(ImFontAtlas& atlas, bool hard_edges) {
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    std::vector<unsigned char> hard;
    if (hard_edges) {
        hard.assign(coverage, coverage + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (unsigned char& c : hard) c = c >= 128 ? 255 : 0;
        coverage = hard.data();
    }
    const GLint filter = hard_edges ? GL_NEAREST : GL_LINEAR;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (can_swizzle()) {
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        std::vector<std::uint32_t> white(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < white.size(); ++i) white[i] = 0x00FFFFFFu | std::uint32_t{coverage[i]} << 24;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    }
    return texture;
}

// Once the texture is up, the atlas's pixels (5 MB) are never read again,
// except by each window's backend making its own copy (see the host's
// create_imgui_context): that copy must find one pixel, not rebuild the atlas
// from the dropped fonts.
void release_atlas_pixels(ImFontAtlas& atlas) {
    atlas.ClearTexData();
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(1));
    atlas.TexPixelsAlpha8[0] = 0xFF;
    atlas.TexWidth = 1;
    atlas.TexHeight = 1;
}

} // namespace pingwick
