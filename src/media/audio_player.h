// The one sound channel of the program: WAV bytes or tone sequences, a new
// sound stopping the old one. Sounds found by name: sound_lookup.h.
//
// [SECTION] Tone notes
// [SECTION] Audio output
// [SECTION] Audio player
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/byte_reader.h"
#include "media/audio_mixer.h"

namespace pingwick {

// [SECTION] Tone notes

// One note of a tone sequence; a frequency of 0 or below is a rest.
struct ToneNote {
    float frequency_hz = 0.0f;
    std::uint32_t duration_ms = 0;
};

// Played when a reminder asks for a beep and has no sound of its own.
inline constexpr std::array<ToneNote, 1> DEFAULT_BEEP{{{1000.0f, 150}}};

// Tones are sines at this rate scaled by TONE_GAIN; rests are silence at REST_RATE.
inline constexpr std::uint32_t TONE_RATE = 48000;
inline constexpr float TONE_GAIN = 0.18f;
inline constexpr std::uint32_t REST_RATE = 44100;

// The mixer sources of a tone sequence, one per note, back to back.
std::vector<MixerSource> tone_sources(std::span<const ToneNote> notes);

// [SECTION] Audio output

// An opened output device (or an offline renderer in tests). Implementations
// own an AudioMixer in the device's format and feed it to their audio thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual AudioMixer& mixer() = 0;

    // Decodes RIFF WAVE bytes into the mixer's format; none when the bytes
    // are not a WAV that can be played.
    virtual std::optional<PcmSound> decode_wav(Bytes wav) const = 0;

    // False once the device has gone away; no new channel can start then.
    virtual bool available() const { return true; }
};

// [SECTION] Audio player

// No output is a valid state: every play is then silent and reports false.
struct AudioPlayer {
    std::unique_ptr<AudioOutput> output;
    // Whether a channel was started and not stopped since (it may have ended).
    bool has_channel = false;
};

// Stops the current sound and starts `channel` in its place. False (and the
// current sound untouched) without an output; false with the current sound
// stopped when the output has gone away.
bool start_channel(AudioPlayer& player, std::unique_ptr<MixerChannel> channel);

// Decodes first, so bytes that are not a WAV give false and the sound that is
// playing goes on. Does not wait for the sound.
bool play_wav(AudioPlayer& player, Bytes wav);

// Plays the notes back to back; returns at once.
void play_tones(AudioPlayer& player, std::span<const ToneNote> notes);

// Stops and drops the current sound, if any.
void stop_sound(AudioPlayer& player);

} // namespace pingwick
