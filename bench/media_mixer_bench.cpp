// Cost of one audio-thread callback: the mixer filling a 1024-frame stereo
// buffer at 48 kHz, which the device asks for about every 21 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "media/audio_mixer.h"
#include "media/audio_player.h"

namespace pingwick {
namespace {

constexpr AudioFormat DEVICE{48000, 2};
constexpr std::size_t FRAMES = 1024;

void BM_MixToneBuffer(benchmark::State& state) {
    AudioMixer mixer(DEVICE);
    const ToneNote long_note[] = {{880.0f, 0xFFFFFFFFu}};
    auto channel = std::make_unique<MixerChannel>();
    channel->sources = tone_sources(long_note);
    mixer.play(std::move(channel));
    std::vector<float> buffer(FRAMES * DEVICE.channels);
    for (auto _ : state) {
        mixer.mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * FRAMES));
}
BENCHMARK(BM_MixToneBuffer);

void BM_MixPcmBuffer(benchmark::State& state) {
    AudioMixer mixer(DEVICE);
    std::vector<float> buffer(FRAMES * DEVICE.channels);
    // Ten minutes of decoded stereo sound, so the channel does not end.
    PcmSound sound{DEVICE, std::vector<float>(48000u * 600u * DEVICE.channels, 0.25f)};
    auto channel = std::make_unique<MixerChannel>();
    channel->sources.emplace_back(std::move(sound));
    mixer.play(std::move(channel));
    for (auto _ : state) {
        mixer.mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * FRAMES));
}
BENCHMARK(BM_MixPcmBuffer);

} // namespace
} // namespace pingwick
