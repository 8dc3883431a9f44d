// The window host of window_host.h: SDL windows, each with an ImGui context
// of its own, all drawn through one OpenGL context. The shared font atlas's
// texture is made in font_atlas_gui.cpp, and events reach their windows
// through window_events_gui.cpp.
//
// Index of this file:
// [SECTION] Shared state and the draw signature
// [SECTION] Host state
// [SECTION] Native windows
// [SECTION] The steps of a window's frame, in the order `WindowHost::window` takes them
// [SECTION] Making, changing and closing windows
// [SECTION] Presenting a frame
// [SECTION] WindowHost

#include "ui/window_host.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/saturate.h"
#include "platform/native_window.h"
#include "ui/font_atlas.h"
#include "ui/fonts.h"
#include "ui/gl_texture.h"
#include "ui/hosted_window.h"
#include "ui/theme_style.h"
#include "ui/theme.h"
#include "ui/window_events.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Shared state and the draw signature
//-----------------------------------------------------------------------------

namespace {

std::array<float, 4> g_background = unit_floats(KEY_COLOUR);
bool g_gl_alive = false;
thread_local WindowFrame* g_current_frame = nullptr;

constexpr const char* GLSL_VERSION = "#version 130";

// A fingerprint of everything a frame's draw data puts on the screen: the
// vertices, indices and commands of every list, and the drawable's size.
// Textures are named by id only: their pixels never change under an id, and
// the upload count stands for an id that was reused by a new image.
std::uint64_t draw_signature(const ImDrawData& data, int width, int height) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a over 32-bit CRCs of each block
    auto mix = [&hash](std::uint32_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint32_t>(width));
    mix(static_cast<std::uint32_t>(height));
    const std::uint64_t uploads = texture_upload_count();
    mix(static_cast<std::uint32_t>(uploads));
    mix(static_cast<std::uint32_t>(uploads >> 32));
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        mix(ImHashData(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.size_in_bytes())));
        mix(ImHashData(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.size_in_bytes())));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            mix(ImHashData(&cmd.ClipRect, sizeof cmd.ClipRect));
            mix(ImHashData(&cmd.TextureId, sizeof cmd.TextureId));
            mix(cmd.VtxOffset);
            mix(cmd.IdxOffset);
            mix(cmd.ElemCount);
            mix(cmd.UserCallback != nullptr ? 1u : 0u);
        }
    }
    return hash;
}

} // namespace

bool gl_context_alive() { return g_gl_alive; }

WindowFrame* current_window_frame() { return g_current_frame; }

void set_background_colour(float red, float green, float blue, float alpha) {
    g_background = {red, green, blue, alpha};
}

std::array<float, 4> window_background_colour() { return g_background; }

//-----------------------------------------------------------------------------
// [SECTION] Host state
//-----------------------------------------------------------------------------

struct WindowHost::Impl {
    bool started = false;
    SDL_Window* context_window = nullptr; // hidden; owns the context whose objects every window shares
    SDL_GLContext gl = nullptr;
    ImFontAtlas atlas;
    ImFontAtlas hard_atlas; // for colour-keyed windows
    GLuint font_texture = 0;
    GLuint hard_font_texture = 0; // for colour-keyed windows
    std::vector<std::unique_ptr<HostedWindow>> windows;
    Uint64 next_frame_at = 0; // SDL ticks in ms
    bool quit = false;
    bool had_input = false;
    std::optional<RgbaImage> capture;
    std::string main_window_id; // the owner of dialog windows

    HostedWindow* find_by_sdl_id(Uint32 sdl_id);
    HostedWindow* find(const std::string& id);
    HostedWindow* window_to_draw(const std::string& id, const WindowOptions& options);
    HostedWindow* create(const std::string& id, const WindowOptions& options);
    void set_native_properties(SDL_Window* sdl, const WindowOptions& options);
    ImGuiContext* create_imgui_context(SDL_Window* sdl, SDL_GLContext context_gl);
    void destroy(HostedWindow& window);
    void route(const SDL_Event& event);
    void apply_changes(HostedWindow& window, const WindowOptions& options);
    void present(HostedWindow& window, bool capturing, DrawableSize drawable);
    void follow_colour_key(HostedWindow& window, DrawableSize drawable);
};

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Native windows
//-----------------------------------------------------------------------------

int to_pixels(float points) { return std::max(1, round_saturate<int>(points)); }

platform::NativeLevel native_level(WindowLevel level) {
    switch (level) {
    case WindowLevel::AlwaysOnTop: return platform::NativeLevel::AlwaysOnTop;
    case WindowLevel::AlwaysAtBottom: return platform::NativeLevel::AlwaysAtBottom;
    case WindowLevel::Normal: break;
    }
    return platform::NativeLevel::Normal;
}

void set_icon(SDL_Window* window, const RgbaImage& icon) {
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// The window as SDL makes it, hidden until its properties are set.
SDL_Window* open_native_window(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!options.decorated) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    if (options.level == WindowLevel::AlwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    const int x = options.x ? round_saturate<int>(*options.x) : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    const int y = options.y ? round_saturate<int>(*options.y) : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    return SDL_CreateWindow(options.title.c_str(), x, y, to_pixels(options.width), to_pixels(options.height), flags);
}

// Borderless windows always on top (pop-ups, overlays, menus) are drawn,
// shaped and moved in the program's own order, unframed.
bool is_unmanaged(const WindowOptions& options) {
    return !options.decorated && options.level == WindowLevel::AlwaysOnTop;
}

// Maps the window, taking the focus only where the options ask for it.
void show_native_window(SDL_Window* sdl, const WindowOptions& options) {
    if (!options.activate) {
        platform::prepare_show_without_activation(sdl);
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    }
    SDL_ShowWindow(sdl);
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
    // Some window managers drop a state set before mapping; set it again now.
    if (options.level == WindowLevel::AlwaysAtBottom) platform::set_window_level(sdl, native_level(options.level));
}

//-----------------------------------------------------------------------------
// [SECTION] The steps of a window's frame, in the order `WindowHost::window` takes them
//-----------------------------------------------------------------------------

// The ImGui and GL contexts that were current before a window's frame.
struct OuterContexts {
    ImGuiContext* imgui = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
};

OuterContexts make_window_current(const HostedWindow& window) {
    const OuterContexts outer{ImGui::GetCurrentContext(), SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext()};
    ImGui::SetCurrentContext(window.imgui);
    SDL_GL_MakeCurrent(window.sdl, window.gl);
    return outer;
}

// This frame's events and mouse state into the window's context, then a new
// ImGui frame with the shared atlas's glyphs in `font`.
void begin_imgui_frame(HostedWindow& window, ImFontAtlas& atlas, GLuint font) {
    ImGuiIO& io = ImGui::GetIO();
    for (const SDL_Event& event : window.imgui_events) ImGui_ImplSDL2_ProcessEvent(&event);
    window.imgui_events.clear();
    // Only the window under the mouse may set the system's cursor.
    if (window.mouse_inside) io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    else io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Mouse state from this window's own events: the backend reads the
    // global state, which every window would share.
    io.MousePos = window.mouse_inside ? ImVec2(window.mouse_x, window.mouse_y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (std::size_t i = 0; i < 3; ++i) io.MouseDown[i] = window.button_down[i] || window.pressed_this_frame[i];
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font)));
    ImGui::NewFrame();
}

// The window's size, scale, monitor and place on the screen into its frame;
// returns the drawable's size, which rendering needs.
DrawableSize measure_geometry(const HostedWindow& window, WindowFrame& frame) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.sdl, &width, &height);
    DrawableSize drawable;
    SDL_GL_GetDrawableSize(window.sdl, &drawable.width, &drawable.height);
    frame.pixels_per_point = width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(width) : 1.0f;
    frame.width = static_cast<float>(width);
    frame.height = static_cast<float>(height);
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window.sdl);
    if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
        frame.monitor_width = static_cast<float>(bounds.w);
        frame.monitor_height = static_cast<float>(bounds.h);
    }
    int screen_x = 0;
    int screen_y = 0;
    SDL_GetWindowPosition(window.sdl, &screen_x, &screen_y);
    frame.screen_x = static_cast<float>(screen_x);
    frame.screen_y = static_cast<float>(screen_y);
    return drawable;
}

// The caller's drawing, with the window's input and frame current for the
// helpers that look them up.
void run_draw_callback(WindowFrame& frame, const std::function<void(WindowFrame&)>& draw) {
    CurrentWindowInput current(frame.input);
    WindowFrame* outer_frame = g_current_frame;
    g_current_frame = &frame;
    draw(frame);
    g_current_frame = outer_frame;
}

bool is_minimised(const HostedWindow& window) { return (SDL_GetWindowFlags(window.sdl) & SDL_WINDOW_MINIMIZED) != 0; }

// The frame's draw data into the window's back buffer, over the background.
void render(const HostedWindow& window, SDL_GLContext gl, DrawableSize drawable) {
    SDL_GL_MakeCurrent(window.sdl, gl); // a nested window may have switched it
    glViewport(0, 0, drawable.width, drawable.height);
    glClearColor(g_background[0], g_background[1], g_background[2], g_background[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The back buffer as rendered, RGBA, in OpenGL's order (bottom row first).
void read_back_buffer(DrawableSize drawable, std::vector<std::uint8_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(drawable.width) * static_cast<std::size_t>(drawable.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawable.width, drawable.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// The back buffer as an image, top row first.
RgbaImage read_back_image(DrawableSize drawable) {
    RgbaImage image;
    image.width = drawable.width;
    image.height = drawable.height;
    const std::size_t row = static_cast<std::size_t>(drawable.width) * 4;
    std::vector<std::uint8_t> flipped;
    read_back_buffer(drawable, flipped);
    image.rgba.resize(flipped.size());
    for (int y = 0; y < drawable.height; ++y) {
        std::copy_n(flipped.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(drawable.height - 1 - y)),
                    row, image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    return image;
}

void apply_frame_commands(const HostedWindow& window, const WindowFrame& frame) {
    if (frame.minimise) SDL_MinimizeWindow(window.sdl);
    if (frame.restore_and_focus) {
        SDL_RestoreWindow(window.sdl);
        SDL_RaiseWindow(window.sdl);
    }
}

void restore_contexts(const OuterContexts& outer) {
    ImGui::SetCurrentContext(outer.imgui);
    if (outer.window != nullptr) SDL_GL_MakeCurrent(outer.window, outer.gl);
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Making, changing and closing windows
//-----------------------------------------------------------------------------

HostedWindow* WindowHost::Impl::find_by_sdl_id(Uint32 sdl_id) {
    for (auto& window : windows) {
        if (window->sdl_id == sdl_id) return window.get();
    }
    return nullptr;
}

HostedWindow* WindowHost::Impl::find(const std::string& id) {
    for (auto& window : windows) {
        if (window->id == id) return window.get();
    }
    return nullptr;
}

// The window is drawn this frame: made on first use, changed to the options
// on later ones. Null when it cannot be made or was drawn this frame already.
HostedWindow* WindowHost::Impl::window_to_draw(const std::string& id, const WindowOptions& options) {
    HostedWindow* window = find(id);
    if (window == nullptr) {
        window = create(id, options);
        if (window == nullptr) return nullptr;
        window->input.has_focus = SDL_GetKeyboardFocus() == window->sdl;
    } else {
        if (window->used_this_frame) return nullptr; // one draw per window and frame
        apply_changes(*window, options);
    }
    window->used_this_frame = true;
    return window;
}

HostedWindow* WindowHost::Impl::create(const std::string& id, const WindowOptions& options) {
    SDL_Window* sdl = open_native_window(options);
    if (sdl == nullptr) return nullptr;
    set_native_properties(sdl, options);
    const bool takes_focus = is_unmanaged(options) && options.activate;
    const platform::KeyboardFocus focus_before = takes_focus ? platform::keyboard_focus(sdl)
                                                             : platform::KeyboardFocus{};
    show_native_window(sdl, options);

    auto window = std::make_unique<HostedWindow>();
    // No window manager hands an unmanaged window the focus.
    if (takes_focus && platform::take_keyboard_focus(sdl)) window->focus_before = focus_before;
    window->unmanaged = is_unmanaged(options);
    window->id = id;
    window->sdl = sdl;
    window->sdl_id = SDL_GetWindowID(sdl);
    window->applied = options;
    window->gl = gl;
    if (options.colour_key) {
        SDL_GL_MakeCurrent(context_window, gl);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        if (SDL_GLContext own = SDL_GL_CreateContext(sdl)) {
            window->gl = own;
            SDL_GL_SetSwapInterval(0);
        }
    }
    window->imgui = create_imgui_context(sdl, window->gl);
    windows.push_back(std::move(window));
    return windows.back().get();
}

// What the system keeps of a window beside its SDL flags: its title buttons,
// its owner, its level, its colour key and its icon.
void WindowHost::Impl::set_native_properties(SDL_Window* sdl, const WindowOptions& options) {
    platform::set_title_buttons(sdl, options.minimise_button, options.maximise_button);
    if (options.dialog) {
        // Window managers give a window minimise whatever its hints, unless
        // it is a dialog of another. A minimised main window would hide its
        // dialog with it: one made then (a question of the minute tick) owns
        // itself.
        const HostedWindow* owner = main_window_id.empty() ? nullptr : find(main_window_id);
        const bool owner_shown = owner != nullptr && (SDL_GetWindowFlags(owner->sdl) & SDL_WINDOW_MINIMIZED) == 0;
        platform::mark_as_dialog(sdl, owner_shown ? owner->sdl : nullptr);
    }
    platform::set_window_level(sdl, native_level(options.level));
    if (is_unmanaged(options)) platform::keep_from_window_manager(sdl);
    if (options.colour_key) platform::set_magenta_colour_key(sdl);
    if (options.icon) set_icon(sdl, *options.icon);
}

// The window's own ImGui context over the shared atlas and `context_gl`; the
// caller's context stays current.
ImGuiContext* WindowHost::Impl::create_imgui_context(SDL_Window* sdl, SDL_GLContext context_gl) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext(&atlas);
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.ConfigInputTextCursorBlink = false; // the controls blink their own cursor
    io.FontDefault = font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE);
    install_theme(ImGui::GetStyle());
    SDL_GL_MakeCurrent(sdl, context_gl);
    ImGui_ImplSDL2_InitForOpenGL(sdl, context_gl);
    ImGui_ImplOpenGL3_Init(GLSL_VERSION);
    // Keyboard activation of controls is ours (from the press lists), so
    // ImGui must not also activate on Space; and Escape only dismisses the
    // window: ImGui would also drop a half-done click and revert a text
    // field. Both watch keys no keyboard has.
    io.KeyMap[ImGuiKey_Space] = SDL_NUM_SCANCODES - 1;
    io.KeyMap[ImGuiKey_Escape] = SDL_NUM_SCANCODES - 2;
    // Tab moves through every control (the dialog frame's focus ring), not
    // only ImGui's text fields.
    io.KeyMap[ImGuiKey_Tab] = SDL_NUM_SCANCODES - 3;
    // The backend makes a font texture per context and, when it shuts down,
    // clears the shared atlas's id: drop its copy now and keep ours. The
    // atlas's pixels are down to one by now, so the copy costs nothing.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_texture)));
    ImGui::SetCurrentContext(previous);
    return context;
}

void WindowHost::Impl::destroy(HostedWindow& window) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    SDL_GL_MakeCurrent(window.sdl, window.gl);
    ImGui::SetCurrentContext(window.imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(window.imgui);
    ImGui::SetCurrentContext(previous == window.imgui ? nullptr : previous);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_texture)));
    SDL_GL_MakeCurrent(context_window, gl);
    if (window.gl != gl) SDL_GL_DeleteContext(window.gl);
    window.gl = nullptr;
    platform::return_keyboard_focus(window.sdl, window.focus_before);
    SDL_DestroyWindow(window.sdl);
    window.sdl = nullptr;
}

void WindowHost::Impl::route(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit = true;
        return;
    }
    HostedWindow* window = find_by_sdl_id(event_window_id(event));
    if (window == nullptr) return;
    had_input = had_input || !is_own_exposure(*window, event);
    route_to_window(*window, event);
}

void WindowHost::Impl::apply_changes(HostedWindow& window, const WindowOptions& options) {
    WindowOptions& applied = window.applied;
    if (options.title != applied.title) SDL_SetWindowTitle(window.sdl, options.title.c_str());
    if (to_pixels(options.width) != to_pixels(applied.width) ||
        to_pixels(options.height) != to_pixels(applied.height)) {
        SDL_SetWindowSize(window.sdl, to_pixels(options.width), to_pixels(options.height));
    }
    if (options.level != applied.level) platform::set_window_level(window.sdl, native_level(options.level));
    if (options.x && options.y && (options.x != applied.x || options.y != applied.y)) {
        SDL_SetWindowPosition(window.sdl, round_saturate<int>(*options.x), round_saturate<int>(*options.y));
    }
    applied = options;
}

//-----------------------------------------------------------------------------
// [SECTION] Presenting a frame
//-----------------------------------------------------------------------------

// Renders a frame that differs from what the window shows, or that the
// system asked for again or the caller captures; an unchanged frame leaves
// the window's pixels as they are.
void WindowHost::Impl::present(HostedWindow& window, bool capturing, DrawableSize drawable) {
    ImGui::Render();
    const std::uint64_t signature = draw_signature(*ImGui::GetDrawData(), drawable.width, drawable.height);
    if (capturing || window.needs_render || window.shown_signature != signature) {
        window.shown_signature = signature;
        window.needs_render = false;
        render(window, window.gl, drawable);
        if (window.applied.colour_key) follow_colour_key(window, drawable);
        if (capturing && drawable.width > 0 && drawable.height > 0) capture = read_back_image(drawable);
        SDL_GL_SwapWindow(window.sdl);
    }
    window.drawn = true;
    ++window.frames_shown;
}

// Reads the frame just rendered back and cuts the window to its non-magenta
// pixels; the read is skipped where the system keys the colour itself.
// Frames that draw what is shown are not rendered, so not read back either.
void WindowHost::Impl::follow_colour_key(HostedWindow& window, DrawableSize drawable) {
    if (drawable.width <= 0 || drawable.height <= 0 || !platform::colour_key_by_shape(window.sdl)) return;
    read_back_buffer(drawable, window.key_pixels);
    window.colour_key_shaped = platform::shape_to_drawing(window.sdl, window.key_pixels, drawable.width,
                                                          drawable.height, window.shape) ||
                               window.colour_key_shaped;
}

//-----------------------------------------------------------------------------
// [SECTION] WindowHost
//-----------------------------------------------------------------------------

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}

WindowHost::~WindowHost() {
    Impl& host = *impl_;
    for (auto& window : host.windows) host.destroy(*window);
    host.windows.clear();
    if (host.gl != nullptr) {
        SDL_GL_MakeCurrent(host.context_window, host.gl);
        if (host.font_texture != 0) glDeleteTextures(1, &host.font_texture);
        if (host.hard_font_texture != 0) glDeleteTextures(1, &host.hard_font_texture);
        SDL_GL_DeleteContext(host.gl);
        g_gl_alive = false;
    }
    if (host.context_window != nullptr) SDL_DestroyWindow(host.context_window);
    // SDL's video stays initialised until the process ends: quitting it
    // unloads the OpenGL driver, whose own allocations then show as leaks
    // from an unknown module, and a later host would load it all again.
}

Status WindowHost::start() {
    Impl& host = *impl_;
    if (host.started) return Done{};
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The hidden context window must never make SDL quit on its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    platform::prepare_video();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return make_error(SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    host.context_window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (host.context_window == nullptr) return make_error(SDL_GetError());
    host.gl = SDL_GL_CreateContext(host.context_window);
    if (host.gl == nullptr) return make_error(SDL_GetError());
    SDL_GL_MakeCurrent(host.context_window, host.gl);
    g_gl_alive = true;
    // Each window swaps in turn; waiting for the vertical blank at every
    // swap would stall the frame once per open window.
    SDL_GL_SetSwapInterval(0);

    build_fonts(host.atlas, host.hard_atlas);
    host.font_texture = upload_font_texture(host.atlas);
    host.hard_font_texture = upload_font_texture(host.hard_atlas, true);
    release_atlas_pixels(host.atlas);
    release_atlas_pixels(host.hard_atlas);
    host.hard_atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(host.hard_font_texture)));
    host.atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(host.font_texture)));
    host.started = true;
    return Done{};
}

void WindowHost::begin_frame() {
    Impl& host = *impl_;
    for (auto& window : host.windows) {
        reset_frame_input(*window);
        window->used_this_frame = false;
        window->drawn = false;
    }
    host.had_input = false;
    for (auto& window : host.windows) {
        std::vector<SDL_Event> held_back = std::move(window->deferred);
        window->deferred.clear();
        for (const SDL_Event& event : held_back) host.route(event);
    }

    SDL_Event event;
    // Events that are not input (a colour-keyed window's own exposures) are
    // taken in but do not cut the wait short.
    for (Uint64 now = SDL_GetTicks64(); host.next_frame_at > now && !host.had_input && !host.quit;
         now = SDL_GetTicks64()) {
        const Uint64 wait = host.next_frame_at - now;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Uint64>(wait, 60'000))) != 1) break;
        host.route(event);
    }
    while (SDL_PollEvent(&event) == 1) host.route(event);

    SDL_Window* focus = SDL_GetKeyboardFocus();
    for (auto& window : host.windows) window->input.has_focus = focus == window->sdl;
}

void WindowHost::window(const std::string& id, const WindowOptions& options,
                        const std::function<void(WindowFrame&)>& draw) {
    Impl& host = *impl_;
    if (!host.started) return;
    HostedWindow* window = host.window_to_draw(id, options);
    if (window == nullptr) return;
    const OuterContexts outer = make_window_current(*window);
    // Colour-keyed windows draw their text with the hard-edged glyphs.
    use_hard_edged_fonts(window->applied.colour_key);
    begin_imgui_frame(*window, host.atlas, host.font_texture);
    WindowFrame frame{id, window->input};
    const DrawableSize drawable = measure_geometry(*window, frame);
    frame.created_this_frame = std::exchange(window->created_this_frame, false);
    frame.host = this;
    run_draw_callback(frame, draw);
    // A minimised window shows nothing: its frame runs (the caller's work
    // goes on), but nothing is rendered or swapped until it is restored.
    if (is_minimised(*window) && !frame.capture) ImGui::EndFrame();
    else host.present(*window, frame.capture, drawable);
    apply_frame_commands(*window, frame);
    restore_contexts(outer);
}

void WindowHost::end_frame(int repaint_after_ms) {
    Impl& host = *impl_;
    for (auto it = host.windows.begin(); it != host.windows.end();) {
        if (!(*it)->used_this_frame) {
            host.destroy(**it);
            it = host.windows.erase(it);
        } else {
            ++it;
        }
    }
    int wait = std::max(0, repaint_after_ms);
    // A frame with input gets a follow-up at once: a click pressed and
    // released between two frames completes in the next one, and hover
    // states settle.
    if (host.had_input) wait = 0;
    // A focused text field blinks its cursor.
    for (auto& window : host.windows) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(window->imgui);
        const bool typing = ImGui::GetIO().WantTextInput;
        ImGui::SetCurrentContext(previous);
        if (typing && window->input.has_focus) {
            wait = std::min(wait, static_cast<int>(theme::CURSOR_BLINK_ON * 1000 / 2));
        }
    }
    host.next_frame_at = SDL_GetTicks64() + static_cast<Uint64>(wait);
}

bool WindowHost::quit_requested() const { return impl_->quit; }

std::optional<RgbaImage> WindowHost::take_capture() {
    std::optional<RgbaImage> image = std::move(impl_->capture);
    impl_->capture.reset();
    return image;
}

bool WindowHost::has_window(const std::string& id) const { return impl_->find(id) != nullptr; }

std::string WindowHost::video_driver() const {
    const char* name = impl_->started ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

WindowOptions dialog_window_options(std::string title, float width, float height) {
    WindowOptions options;
    options.title = std::move(title);
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.minimise_button = false;
    options.maximise_button = false;
    return options;
}

void WindowHost::set_main_window(const std::string& id) { impl_->main_window_id = id; }

bool WindowHost::every_window_shown() const {
    return std::ranges::all_of(impl_->windows,
                               [](const auto& window) { return window->frames_shown > 0 || is_minimised(*window); });
}

bool WindowHost::colour_key_shaped(const std::string& id) const {
    const HostedWindow* window = impl_->find(id);
    return window != nullptr && window->colour_key_shaped;
}

std::uint32_t WindowHost::system_window_id(const std::string& id) const {
    const HostedWindow* window = impl_->find(id);
    return window != nullptr ? window->sdl_id : 0;
}

std::uint64_t WindowHost::frames_shown(const std::string& id) const {
    const HostedWindow* window = impl_->find(id);
    return window != nullptr ? window->frames_shown : 0;
}

} // namespace pingwick
