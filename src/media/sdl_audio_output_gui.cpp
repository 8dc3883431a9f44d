/*
 * Plays the mixer through an SDL audio device and converts WAV bytes to that device's format.
 * Opening takes one reference to SDL's audio subsystem and then tries devices in turn; the output
 * that opens inherits the reference and gives it back in its destructor. From then on SDL calls
 * the callback on its own thread, which pulls samples from the same mixer that mixer() hands to
 * callers.
 */
#include "media/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pingwick {
namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    // Each output holds one reference to SDL's audio subsystem.
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override {
        // No device means open() failed, and then the subsystem reference still belongs to
        // open_sdl_audio_output(), which may be about to try the next device.
        if (device_ == 0) return;
        // Closing waits for a running callback, so the mixer outlives it.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // SDL keeps this object's address as the callback's user data, and a copy would close the same
    // device a second time.
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the device (nullptr: the default one) and starts it. The device is
    // opened paused: the callback runs only once the mixer exists.
    bool open(const char* name) {
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS; // SDL converts for devices of other sample types
        want.channels = 2;
        want.samples = 1024;
        want.callback = callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate and the channel count may come back different from the request; the sample
        // type stays float, which the callback's cast relies on.
        device_ = SDL_OpenAudioDevice(name, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) return false;
        if (have.freq <= 0 || have.channels == 0 || have.format != AUDIO_F32SYS) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
            return false;
        }
        // Built from the format obtained, not the one wanted: a device that prefers 44100 Hz gets
        // a mixer at 44100, and decode_wav() then converts to that rate too.
        mixer_ = std::make_unique<AudioMixer>(AudioFormat{static_cast<std::uint32_t>(have.freq), have.channels});
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // The mixer exists only after open() has succeeded, and open_sdl_audio_output() returns no
    // other outputs.
    AudioMixer& mixer() override { return *mixer_; }
    std::optional<PcmSound> decode_wav(Bytes wav) const override { return decode_wav_sdl(wav, mixer_->format()); }
    // A device that was unplugged is stopped for good.
    bool available() const override { return SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED; }

private:
    static void SDLCALL callback(void* userdata, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        // SDL gives the length in bytes: 1024 stereo frames arrive as 8192 bytes, which is 2048
        // floats.
        const std::size_t count = length > 0 ? static_cast<std::size_t>(length) / sizeof(float) : 0;
        self->mixer_->mix(std::span<float>(reinterpret_cast<float*>(stream), count));
    }

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<AudioMixer> mixer_;
};

} // namespace

std::unique_ptr<AudioOutput> open_sdl_audio_output() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::string_view(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The default device first, then every other output device.
    std::vector<std::string> names;
    // SDL answers -1 when it cannot list the devices; the loop below then adds no names and only
    // the default device is tried.
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    // Attempt -1 is the default device, so the size is cast to int to keep the comparison signed;
    // two names give the attempts -1, 0 and 1.
    for (int attempt = -1; attempt < static_cast<int>(names.size()); ++attempt) {
        auto output = std::make_unique<SdlAudioOutput>();
        const char* name = attempt < 0 ? nullptr : names[static_cast<std::size_t>(attempt)].c_str();
        if (output->open(name)) return output; // keeps the subsystem reference taken above
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

AudioPlayer open_audio_player() {
    AudioPlayer player;
    player.output = open_sdl_audio_output();
    return player;
}

std::optional<PcmSound> decode_wav_sdl(Bytes wav, AudioFormat format) {
    // SDL takes the byte count and the rate as int and the channel count as one byte, so larger
    // values are refused before the casts below can cut them.
    if (wav.empty() || wav.size() > static_cast<std::size_t>(INT_MAX) || format.channels == 0 ||
        format.channels > 255 || format.sample_rate == 0 || format.sample_rate > static_cast<std::uint32_t>(INT_MAX))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (stream == nullptr) return std::nullopt;
    SDL_AudioSpec wav_format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 tells SDL to close the stream itself, on failure as well, so it is not closed here.
    if (SDL_LoadWAV_RW(stream, 1, &wav_format, &buffer, &length) == nullptr) return std::nullopt;

    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS,
                                        static_cast<Uint8>(format.channels), static_cast<int>(format.sample_rate));
    // Converted data can take up to len_mult times the input's bytes, and this bound keeps that
    // product within int.
    if (built < 0 || cvt.len_mult <= 0 || length > static_cast<Uint32>(INT_MAX / cvt.len_mult)) {
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for the largest stage and not just for the
    // input.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t converted = length;
    // A result of 0 means the WAV already has the target format, and the copied bytes are used
    // unchanged.
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0) return std::nullopt;
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    PcmSound sound{format, {}};
    // Whole frames only: a truncated last frame is dropped.
    const std::size_t frame_bytes = sizeof(float) * format.channels;
    // With two channels a frame is 8 bytes, so 20 converted bytes give 2 frames and the last 4
    // bytes are left out.
    const std::size_t frames = std::min(converted, work.size()) / frame_bytes;
    sound.samples.resize(frames * format.channels);
    if (frames > 0) std::memcpy(sound.samples.data(), work.data(), frames * frame_bytes);
    return sound;
}

} // namespace pingwick
