// The audio output over SDL2's audio device, and SDL's WAV decoding. The
// implementation is in sdl_audio_output_gui.cpp (pingwick_media_gui); this
// header includes no SDL.
#pragma once

#include <memory>
#include <optional>

#include "media/audio_player.h"

namespace pingwick {

// Opens the default output device as 48 kHz float stereo or whatever rate and
// channel count the device prefers, falling back to the other output devices.
// None when no device opens or the driver is SDL's "dummy" one (no sound would
// be heard); nothing is reported then.
std::unique_ptr<AudioOutput> open_sdl_audio_output();

// A player on open_sdl_audio_output(), or a silent one without an output.
AudioPlayer open_audio_player();

// Decodes RIFF WAVE bytes with SDL's loader and converts them to `format`
// with SDL's audio conversion. None for bytes that are not a WAV SDL reads.
std::optional<PcmSound> decode_wav_sdl(Bytes wav, AudioFormat format);

} // namespace pingwick
