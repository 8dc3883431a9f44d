// An audio output without a device: the caller renders the mixer into a
// buffer, standing in for the audio thread. Used by tests and by anything
// that wants a sound's samples.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "media/audio_player.h"

namespace pingwick {

// Decodes WAV bytes into the given format; none when they are not a WAV.
using WavDecoder = std::function<std::optional<PcmSound>(Bytes wav, AudioFormat format)>;

class OfflineAudioOutput final : public AudioOutput {
public:
    // Without a decoder no WAV decodes.
    explicit OfflineAudioOutput(AudioFormat format = {48000, 1}, WavDecoder decoder = {});

    AudioMixer& mixer() override { return mixer_; }
    std::optional<PcmSound> decode_wav(Bytes wav) const override;
    bool available() const override { return available_; }

    // Simulates the device going away (or coming back).
    void set_available(bool available) { available_ = available; }

    // The next `frames` frames of the mixer, interleaved.
    std::vector<float> render(std::size_t frames);

private:
    AudioMixer mixer_;
    WavDecoder decoder_;
    bool available_ = true;
};

} // namespace pingwick
