// The floor under Pingwick's idle figures: an empty window of the main
// window's size, drawn by Dear ImGui through SDL2 and OpenGL exactly as the
// program draws (one GL context, the OpenGL3 backend, a repaint a second),
// with nothing of Pingwick's own; an argument sets another repaint period in
// milliseconds (30: the rate while an alert is open). bench/measure_idle.sh measures it like
// the program, so what the toolkit and the OpenGL driver cost on a machine
// shows apart from what the program adds.
//
// Usage: pingwick_idle_baseline [REPAINT_MS] or [WIDTH HEIGHT REPAINT_MS]:
// another size and repaint period too (an undecorated window at the screen's
// top-left), the floor under an open pop-up or animation.
#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/frame_update.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/native_window.h"

namespace {

// The program's own tick-log line, which the measuring script reads for the
// time of the first frame.
std::string tick_line() { return pingwick::tick_log_line(pingwick::platform::local_now()); }

} // namespace

int main(int argc, char** argv) {
    int width = 380;
    int height = 167;
    int repaint_ms = argc == 2 ? std::max(1, std::atoi(argv[1])) : 1000;
    Uint32 flags = SDL_WINDOW_OPENGL;
    int position = SDL_WINDOWPOS_CENTERED;
    if (argc == 4) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
        repaint_ms = std::max(1, std::atoi(argv[3]));
        flags |= SDL_WINDOW_BORDERLESS;
        position = 0;
    }
    pingwick::platform::prepare_video();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Baseline", position, position, width, height, flags);
    SDL_GLContext gl = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (gl == nullptr) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(0);
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 130");

    const auto log = pingwick::platform::env("PINGWICK_TICK_LOG");
    bool running = true;
    while (running) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, repaint_ms) == 1) {
            do {
                ImGui_ImplSDL2_ProcessEvent(&event);
                if (event.type == SDL_QUIT) running = false;
            } while (SDL_PollEvent(&event) == 1);
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("baseline", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted(tick_line().c_str());
        ImGui::End();
        ImGui::Render();
        glClearColor(0.75f, 0.75f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);
        if (log && !log->empty())
            (void)pingwick::platform::append_to_file_shared(pingwick::platform::to_path(*log), tick_line());
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
