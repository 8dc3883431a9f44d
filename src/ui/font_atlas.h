// The shared font atlas as an OpenGL texture, for the window host (ImGui
// and OpenGL types; only _gui files include this).
#pragma once

#include <SDL_opengl.h>

struct ImFontAtlas;

namespace pingwick {

// Uploads the atlas's glyphs into the current context; gives the texture.
// With `hard_edges` every glyph pixel is fully on or off and sampled nearest:
// text over a window's magenta key colour then leaves no blended pink edge.
GLuint upload_font_texture(ImFontAtlas& atlas, bool hard_edges = false);

// Drops the atlas's pixels once its textures are up.
void release_atlas_pixels(ImFontAtlas& atlas);

} // namespace pingwick
