/*
 * Mixes and decodes at one fixed format: the mixer built in the constructor carries it, render()
 * pulls frames through that mixer, and WAV decoding goes to the supplied function.
 */
#include "media/offline_audio_output.h"

#include <utility>

namespace pingwick {

OfflineAudioOutput::OfflineAudioOutput(AudioFormat format, WavDecoder decoder)
    : mixer_(format), decoder_(std::move(decoder)) {}

std::optional<PcmSound> OfflineAudioOutput::decode_wav(Bytes wav) const {
    if (!decoder_) return std::nullopt;
    return decoder_(wav, mixer_.format());
}

std::vector<float> OfflineAudioOutput::render(std::size_t frames) {
    std::vector<float> out(frames * mixer_.format().channels);
    mixer_.mix(out);
    return out;
}

} // namespace pingwick
