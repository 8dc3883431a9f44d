#include "media/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pingwick {

std::uint64_t frame_count(const PcmSound& sound) {
    if (sound.format.channels == 0) return 0;
    return sound.samples.size() / sound.format.channels;
}

std::uint64_t note_frames(std::uint32_t duration_ms, std::uint32_t sample_rate) {
    // Both factors fit in 32 bits, so the product cannot wrap in 64.
    return (static_cast<std::uint64_t>(duration_ms) * sample_rate + 500) / 1000;
}

namespace {

std::uint32_t source_rate(const MixerSource& source) {
    if (const auto* pcm = std::get_if<PcmSound>(&source)) return pcm->format.sample_rate;
    return std::get<ToneSource>(source).sample_rate;
}

std::uint64_t source_frames(const MixerSource& source) {
    if (const auto* pcm = std::get_if<PcmSound>(&source)) return frame_count(*pcm);
    return std::get<ToneSource>(source).frames;
}

// A source with no rate or no frames takes no time.
bool source_done(const MixerSource& source, std::uint64_t position, std::uint32_t output_rate) {
    const std::uint64_t frames = source_frames(source);
    if (source_rate(source) == 0 || frames == 0) return true;
    // position counts 1/output_rate frames; frames * output_rate fits easily
    // for any sound that fits in memory.
    return position >= frames * output_rate;
}

// Moves past finished sources, carrying the time that overran one into the
// next at that one's rate. Gives false when the channel has ended.
bool settle(MixerChannel& channel, std::uint32_t output_rate) {
    while (channel.source < channel.sources.size()) {
        const MixerSource& current = channel.sources[channel.source];
        if (!source_done(current, channel.position, output_rate)) return true;
        const std::uint32_t old_rate = source_rate(current);
        const std::uint64_t used = source_frames(current) * output_rate;
        const std::uint64_t overrun = (old_rate != 0 && channel.position > used) ? channel.position - used : 0;
        ++channel.source;
        channel.position = 0;
        if (channel.source < channel.sources.size() && old_rate != 0)
            channel.position = overrun * source_rate(channel.sources[channel.source]) / old_rate;
    }
    return false;
}

void write_frame(const MixerSource& source, std::uint64_t position, AudioFormat output, float* frame) {
    if (const auto* tone = std::get_if<ToneSource>(&source)) {
        float value = 0.0f;
        if (tone->frequency_hz > 0.0f && std::isfinite(tone->frequency_hz)) {
            // The tone is evaluated at the output instant, so it keeps its
            // pitch at any output rate. The phase is reduced in whole cycles
            // first so that long notes keep their precision.
            const double seconds = static_cast<double>(position) /
                                   (static_cast<double>(output.sample_rate) * tone->sample_rate);
            const double cycles = seconds * tone->frequency_hz;
            const double phase = cycles - std::floor(cycles);
            value = tone->gain * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        }
        std::fill(frame, frame + output.channels, value);
        return;
    }
    const PcmSound& pcm = std::get<PcmSound>(source);
    const std::uint64_t index = position / output.sample_rate;
    const std::uint32_t channels = pcm.format.channels;
    const float* in = pcm.samples.data() + index * channels;
    // Decoders convert to the output format; any other layout maps channel c
    // to source channel c modulo its count.
    for (std::uint32_t c = 0; c < output.channels; ++c) frame[c] = in[c % channels];
}

std::uint64_t source_step(const MixerSource& source) { return source_rate(source); }

} // namespace

void render_channel(MixerChannel& channel, AudioFormat output, std::span<float> out) noexcept {
    if (output.channels == 0 || output.sample_rate == 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    const std::size_t frames = out.size() / output.channels;
    float* frame = out.data();
    for (std::size_t i = 0; i < frames; ++i, frame += output.channels) {
        if (!settle(channel, output.sample_rate)) {
            std::fill(frame, out.data() + out.size(), 0.0f);
            return;
        }
        const MixerSource& source = channel.sources[channel.source];
        write_frame(source, channel.position, output, frame);
        channel.position += source_step(source);
    }
    std::fill(frame, out.data() + out.size(), 0.0f);
}

AudioMixer::AudioMixer(AudioFormat output) : output_(output) {}

void AudioMixer::play(std::unique_ptr<MixerChannel> channel) {
    std::unique_ptr<MixerChannel> old;
    {
        std::lock_guard guard(lock_);
        old = std::exchange(current_, std::move(channel));
    }
    // `old` is freed here, on the caller's thread, never on the audio thread.
}

void AudioMixer::stop() { play(nullptr); }

bool AudioMixer::playing() {
    std::lock_guard guard(lock_);
    return current_ && settle(*current_, output_.sample_rate);
}

void AudioMixer::mix(std::span<float> out) noexcept {
    std::unique_lock guard(lock_, std::try_to_lock);
    if (!guard.owns_lock() || !current_) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    render_channel(*current_, output_, out);
}

} // namespace pingwick
