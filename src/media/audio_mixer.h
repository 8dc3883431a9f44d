// The mixer behind the one sound channel. The user-interface thread builds a
// channel (a queue of sources) and hands it over whole; the audio thread only
// reads it and advances its play position.
//
// [SECTION] Formats and sources
// [SECTION] Channel
// [SECTION] Mixer
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <variant>
#include <vector>

namespace pingwick {

// [SECTION] Formats and sources

// Frames per second and interleaved channels of a stream of float samples.
struct AudioFormat {
    std::uint32_t sample_rate = 48000;
    std::uint32_t channels = 1;
};

// Decoded sound as interleaved float samples in [-1, 1].
struct PcmSound {
    AudioFormat format;
    std::vector<float> samples;
};

std::uint64_t frame_count(const PcmSound& sound);

// A sine wave of `gain` amplitude starting at phase 0, or silence when
// `frequency_hz` is 0 or below or not finite. Mono.
struct ToneSource {
    float frequency_hz = 0.0f;
    float gain = 1.0f;
    std::uint32_t sample_rate = 48000;
    std::uint64_t frames = 0;
};

// Frames of a note of `duration_ms` at `sample_rate`: round(ms x rate / 1000).
std::uint64_t note_frames(std::uint32_t duration_ms, std::uint32_t sample_rate);

using MixerSource = std::variant<PcmSound, ToneSource>;

// [SECTION] Channel

// Sources that play one after another without gaps. Built on the
// user-interface thread, then owned by the mixer.
struct MixerChannel {
    std::vector<MixerSource> sources;

    // Play position, touched only by the audio thread: the current source and
    // the time into it in units of 1 / (output rate) of its frames, so that a
    // source at another rate keeps exact time and the remainder carries over.
    std::size_t source = 0;
    std::uint64_t position = 0;
};

// [SECTION] Mixer

// Renders the current channel into the output format. `play` and `stop` run
// on the user-interface thread and hold the lock only to swap a pointer; the
// old channel is freed on the caller's thread. `mix` runs on the audio thread
// and only try-locks: if the swap is under way it writes silence for that
// buffer instead of waiting. It never allocates or frees.
class AudioMixer {
public:
    explicit AudioMixer(AudioFormat output);

    AudioFormat format() const { return output_; }

    // The new channel replaces the current one at once (the old one stops).
    void play(std::unique_ptr<MixerChannel> channel);
    void stop();

    // Whether the current channel still has frames to play.
    bool playing();

    // Fills `out` (interleaved, a whole number of frames) with the next
    // samples; silence after the channel ends.
    void mix(std::span<float> out) noexcept;

private:
    AudioFormat output_;
    std::mutex lock_;
    std::unique_ptr<MixerChannel> current_;
};

// Fills `out` from `channel` and advances it; frames after its end are 0.
// The mixer's work without the hand-over, for tests and offline rendering.
void render_channel(MixerChannel& channel, AudioFormat output, std::span<float> out) noexcept;

} // namespace pingwick
