/*
 * Turns WAV bytes or a list of notes into a MixerChannel and hands it to the mixer of the player's
 * output. Both play functions finish building their channel before start_channel stops the current
 * sound, so a failed decode leaves that sound running. start_channel and stop_sound keep
 * has_channel in step with the mixer.
 */
#include "media/audio_player.h"

#include <utility>

namespace pingwick {

std::vector<MixerSource> tone_sources(std::span<const ToneNote> notes) {
    std::vector<MixerSource> sources;
    sources.reserve(notes.size());
    for (const ToneNote& note : notes) {
        ToneSource tone;
        if (note.frequency_hz > 0.0f) {
            tone.frequency_hz = note.frequency_hz;
            tone.gain = TONE_GAIN;
            tone.sample_rate = TONE_RATE;
        } else {
            tone.frequency_hz = 0.0f;
            tone.gain = 0.0f;
            tone.sample_rate = REST_RATE;
        }
        // The frame count depends on the rate chosen above, so this has to come after the branch.
        tone.frames = note_frames(note.duration_ms, tone.sample_rate);
        sources.emplace_back(tone);
    }
    return sources;
}

bool start_channel(AudioPlayer& player, std::unique_ptr<MixerChannel> channel) {
    if (!player.output) return false;
    AudioMixer& mixer = player.output->mixer();
    mixer.stop();
    // Cleared before the availability test, so a lost device leaves the flag false, matching the
    // stopped mixer.
    player.has_channel = false;
    if (!player.output->available()) return false;
    mixer.play(std::move(channel));
    player.has_channel = true;
    return true;
}

bool play_wav(AudioPlayer& player, Bytes wav) {
    if (!player.output) return false;
    std::optional<PcmSound> sound = player.output->decode_wav(wav);
    if (!sound) return false;
    auto channel = std::make_unique<MixerChannel>();
    channel->sources.emplace_back(std::move(*sound));
    return start_channel(player, std::move(channel));
}

void play_tones(AudioPlayer& player, std::span<const ToneNote> notes) {
    if (!player.output) return;
    auto channel = std::make_unique<MixerChannel>();
    channel->sources = tone_sources(notes);
    start_channel(player, std::move(channel));
}

void stop_sound(AudioPlayer& player) {
    if (player.output) player.output->mixer().stop();
    player.has_channel = false;
}

} // namespace pingwick
