// The one sound channel of the program: WAV bytes or tone sequences, a new
// sound stopping the old one, and sounds found by name in the sound folders.
//
// [SECTION] Tone notes
// [SECTION] Audio output
// [SECTION] Audio player
// [SECTION] Sounds by name
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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

// [SECTION] Sounds by name

// Results of the search by name, misses included, keyed by the name exactly
// as the caller passed it. Entries live until the program ends.
using SoundCache = std::unordered_map<std::string, std::optional<std::vector<std::uint8_t>>>;

// The last path component of a sound name, split on both '/' and '\' so that
// legacy names such as "C:\SOUNDS\DING.WAV" work on every system.
std::string sound_file_name(std::string_view name);

// The bytes for `name` (expanded if KWAJ-compressed), from the cache or, on a
// first request, from: the name as an absolute path to a file, then its last
// component looked up without regard to case (or in its compressed "..._"
// form) in `sound_dir` (when not empty), `media_folder` and
// `media_folder`/sounds. The result, found or not, is remembered. An empty
// name gives none and is not remembered. The bytes stay in the cache.
const std::vector<std::uint8_t>* find_sound(SoundCache& cache, std::string_view sound_dir,
                                            const std::optional<std::filesystem::path>& media_folder,
                                            std::string_view name);

// find_sound, then play_wav. True when a sound was found and started.
bool play_sound_by_name(AudioPlayer& player, SoundCache& cache, std::string_view sound_dir,
                        const std::optional<std::filesystem::path>& media_folder, std::string_view name);

} // namespace pingwick
