// Library bitmaps uploaded as OpenGL textures into the shared context, for
// the texture cache of the media unit and the desktop snapshots.
#pragma once

#include <cstdint>

#include "base/texture.h"

namespace pingwick {

class GlTextureUploader final : public TextureUploader {
public:
    // Needs the window host started (its OpenGL context current on this thread).
    TextureHandle upload(const TextureImage& image) override;
};

// How many textures were uploaded so far: a window draws anew after any
// upload, since OpenGL may give a new image the id of one deleted.
std::uint64_t texture_upload_count();

// The id ImGui draws a texture with.
void* imgui_texture_id(const Texture& texture);

} // namespace pingwick
