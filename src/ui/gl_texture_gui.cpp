#include "ui/gl_texture.h"

#include <SDL_opengl.h>

#include <cstdint>
#include <limits>

#include "ui/window_host.h"

namespace pingwick {

namespace {
std::uint64_t g_uploads = 0;
} // namespace

std::uint64_t texture_upload_count() { return g_uploads; }

TextureHandle GlTextureUploader::upload(const TextureImage& image) {
    if (!gl_context_alive() || image.width == 0 || image.height == 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return nullptr;
    }
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (image.width > static_cast<std::uint32_t>(max_size) || image.height > static_cast<std::uint32_t>(max_size)) {
        return nullptr;
    }
    while (glGetError() != GL_NO_ERROR) {} // earlier errors are not this upload's
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    // Library bitmaps and snapshots are drawn one pixel per point: nearest
    // sampling copies them exactly, where blending would leave a pink fringe
    // at the edge of a colour-keyed drawing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // 0xAABBGGRR words are the bytes R, G, B, A in memory on little-endian machines.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    ++g_uploads;
    auto* texture = new Texture{name, image.width, image.height, image.name};
    return TextureHandle(texture, [](const Texture* t) {
        if (gl_context_alive()) {
            const GLuint id = static_cast<GLuint>(t->native);
            glDeleteTextures(1, &id);
        }
        delete t;
    });
}

void* imgui_texture_id(const Texture& texture) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture.native));
}

} // namespace pingwick
