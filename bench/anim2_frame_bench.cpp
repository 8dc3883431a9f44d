// animation_frame per animation, as the overlay asks for it every 30 ms:
// a 1920 x 1080 screen, a library whose bitmaps carry only headers, and the
// elapsed time stepping through the timeline's phases.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "anim2/animation_frame.h"
#include "support/anim2_frames.h"

namespace {

using namespace pingwick;

std::vector<CartoonLibrary> fixture_libraries() {
    const test::SizeTable sizes{
        {113, {180, 90}},   {1460, {140, 110}}, {1470, {90, 160}},  {1420, {100, 120}}, {1426, {80, 100}},
        {1440, {110, 90}},  {1450, {130, 210}}, {1711, {174, 252}}, {1712, {174, 252}}, {1630, {150, 200}},
        {1650, {100, 150}}, {1660, {300, 200}}, {1662, {60, 80}},
    };
    std::vector<CartoonLibrary> libraries(1);
    libraries[0].name = "Built-in";
    libraries.push_back(test::header_only_library(sizes));
    return libraries;
}

void run_frames(benchmark::State& state, bool ending) {
    const auto index = static_cast<std::uint64_t>(state.range(0));
    const std::vector<CartoonLibrary> libraries = fixture_libraries();
    const AnimParams params{1920, 1080, 1032, 1.0f, 123456789};
    float t = 0;
    for (auto _ : state) {
        AnimationFrame frame = animation_frame(index, t, params, libraries, 1, ending, 0);
        benchmark::DoNotOptimize(frame);
        t += 30;
        if (t > 12000) t = 0; // every phase, including the final pose
    }
}

void BM_AnimationFrame(benchmark::State& state) { run_frames(state, false); }
void BM_AnimationFrameEnding(benchmark::State& state) { run_frames(state, true); }

// The two bounded searches at their bounds: a screen so wide that the walker
// never finds its stopping frame and the hopper walks all its phase changes.
void BM_AnimationFrameBoundedSearch(benchmark::State& state) {
    const auto index = static_cast<std::uint64_t>(state.range(0));
    const std::vector<CartoonLibrary> libraries = fixture_libraries();
    const AnimParams params{1e9f, 1080, 1032, 1.0f, 0};
    for (auto _ : state) {
        AnimationFrame frame = animation_frame(index, 1e9f, params, libraries, 1, false, 0);
        benchmark::DoNotOptimize(frame);
    }
}

BENCHMARK(BM_AnimationFrame)->DenseRange(0, 11);
BENCHMARK(BM_AnimationFrameEnding)->Arg(7);
BENCHMARK(BM_AnimationFrameBoundedSearch)->Arg(3)->Arg(5);

} // namespace
