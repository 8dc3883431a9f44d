// The List of Reminders with 10,000 reminders: the CPU work of one frame of
// its body (layout and draw lists, without the GPU), opened, at rest and
// while scrolling, in summary and details mode; and a whole frame of the
// program's windows with the List closed and open.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <memory>

#include "app/app_state.h"
#include "app/main_window.h"
#include "dialogs/reminder_list.h"
#include "model/reminder.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/theme.h"
#include "ui/theme_style.h"
#include "ui/window_host.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// The one atlas of every window, built once.
ImFontAtlas& shared_atlas() {
    static ImFontAtlas* atlas = [] {
        auto* a = new ImFontAtlas;
        static ImFontAtlas hard; // keyed windows' fonts, unused here
        build_fonts(*a, hard);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        a->GetTexDataAsAlpha8(&pixels, &width, &height);
        return a;
    }();
    return *atlas;
}

// One window's ImGui context, as the window host makes it, without a backend.
class WindowContext {
public:
    WindowContext(float width, float height) {
        ImFontAtlas& atlas = shared_atlas();
        context_ = ImGui::CreateContext(&atlas);
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        io.DeltaTime = 1.0f / 60.0f;
        io.FontDefault = font_for(FontFamily::Proportional, theme::BODY_TEXT_SIZE);
        install_theme(ImGui::GetStyle());
    }
    ~WindowContext() { ImGui::DestroyContext(context_); }

    template <typename Draw>
    void frame(Draw&& draw, float wheel = 0) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(100, 100); // over the rows
        io.MouseWheel = wheel;
        ImGui::NewFrame();
        draw();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }

private:
    ImGuiContext* context_ = nullptr;
};

std::vector<Reminder> many_reminders(std::size_t count) {
    std::vector<Reminder> reminders;
    reminders.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Reminder r = default_reminder();
        r.name = "Reminder number " + std::to_string(i);
        r.action = i % 3 == 0 ? "<owl>Lunch with the team" : "<message>Time for the weekly staff meeting!";
        r.frequency = i % 2 == 0 ? Frequency::Weekly : Frequency::Daily;
        r.day_spec = i % 2 == 0 ? 21 : 0;
        r.pending_today = i % 5 == 0;
        reminders.push_back(std::move(r));
    }
    return reminders;
}

constexpr std::size_t REMINDERS = 10'000;

void list_frames(benchmark::State& state, bool details, float wheel, std::size_t count = REMINDERS) {
    const std::vector<Reminder> reminders = many_reminders(count);
    const Date today = reminders.front().start_date;
    WindowContext window(488.8f, details ? 344.0f : 248.8f);
    const ReminderListView view{reminders, details, true, today};
    std::optional<std::size_t> selection = 3;
    const WindowInput input;
    auto draw = [&] { (void)dialog_frame(input, [&] { return reminder_list_ui(view, selection); }); };
    window.frame(draw); // the List opens
    for (auto _ : state) window.frame(draw, wheel);
}

void BM_ListOpenedFrame(benchmark::State& state) {
    (void)shared_atlas(); // built once for the program, not per window
    const std::vector<Reminder> reminders = many_reminders(REMINDERS);
    const ReminderListView view{reminders, state.range(0) != 0, true, reminders.front().start_date};
    const WindowInput input;
    for (auto _ : state) {
        WindowContext window(488.8f, 344.0f);
        std::optional<std::size_t> selection;
        window.frame([&] { (void)dialog_frame(input, [&] { return reminder_list_ui(view, selection); }); });
    }
}
BENCHMARK(BM_ListOpenedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ListFrameAtRest(benchmark::State& state) { list_frames(state, state.range(0) != 0, 0); }
BENCHMARK(BM_ListFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame over five reminders: what the rows in sight cost, not the list's length.
void BM_ListFrameAtRestFiveReminders(benchmark::State& state) { list_frames(state, state.range(0) != 0, 0, 5); }
BENCHMARK(BM_ListFrameAtRestFiveReminders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ListFrameScrolling(benchmark::State& state) { list_frames(state, state.range(0) != 0, -1.0f); }
BENCHMARK(BM_ListFrameScrolling)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the program's windows: the main window, and with range 1 the
// List beside it in its own context, as the window host draws them.
void BM_ProgramFrame(benchmark::State& state) {
    auto app = std::make_unique<AppState>();
    app->reminders = many_reminders(REMINDERS);
    WindowContext main_window(380, 167.2f);
    WindowContext list_window(488.8f, 248.8f);
    const bool list_open = state.range(0) != 0;
    const ReminderListView view{app->reminders, false, true, app->today};
    std::optional<std::size_t> selection;
    const WindowInput input;
    WindowFrame frame{"main", input};
    auto draw_main = [&] { draw_main_window_content(*app, frame); };
    auto draw_list = [&] { (void)dialog_frame(input, [&] { return reminder_list_ui(view, selection); }); };
    for (auto _ : state) {
        main_window.frame(draw_main);
        if (list_open) list_window.frame(draw_list);
    }
}
BENCHMARK(BM_ProgramFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pingwick
