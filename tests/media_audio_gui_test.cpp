#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "media/offline_audio_output.h"
#include "media/sdl_audio_output.h"
#include "platform/environment.h"
#include "support/env_guard.h"

namespace pingwick {
namespace {

// Appends the low byte first, as RIFF stores its numbers: 0x1234 becomes 34 12. The cast in the
// first push drops the high byte.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A RIFF WAVE file of integer PCM.
std::vector<std::uint8_t> make_wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                   const std::vector<std::uint8_t>& data) {
    // The header built here is 44 bytes, and several tests patch it by offset: encoding at 20,
    // channels at 22, data size at 40, samples from 44. Adding or moving a field breaks those
    // tests.
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the 8 bytes of the tag and of the size itself, so it is 44 - 8 = 36
    // plus the data.
    put32(out, static_cast<std::uint32_t>(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    // Bytes per frame: 2 channels of 24 bits give 6. Integer division rounds odd widths down, so
    // 12-bit mono gives 1.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    put32(out, rate * block);
    put16(out, block);
    put16(out, bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The data goes in as given, with no pad byte after an odd length, and it need not be a whole
    // number of frames.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// `frames` frames, each holding `frame` (the bytes of one frame).
std::vector<std::uint8_t> repeat_frame(const std::vector<std::uint8_t>& frame, std::size_t frames) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < frames; ++i) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

// Encodes samples as little-endian two's complement: -8192 becomes 0xE000, stored as 00 E0. The
// samples of one frame go in channel order.
std::vector<std::uint8_t> s16(std::initializer_list<std::int16_t> samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

TEST(DecodeWavSdl, ConvertsPcmFixturesToTheOutputFormat) {
    struct Case {
        const char* name;
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
        std::vector<std::uint8_t> frame;
        AudioFormat output;
        std::vector<float> expected; // one output frame from the middle of the sound
    };
    // 8-bit PCM is unsigned around 128, so 192 is (192 - 128) / 128 = 0.5 and 64 is -0.5. 16-bit
    // PCM is signed, so 16384 / 32768 = 0.5 and -8192 gives -0.25.
    const Case cases[] = {
        {"8-bit mono 11025 to mono", 1, 11025, 8, {192}, {48000, 1}, {0.5f}},
        {"8-bit mono 11025 to stereo", 1, 11025, 8, {64}, {48000, 2}, {-0.5f, -0.5f}},
        {"8-bit stereo 22050 to stereo", 2, 22050, 8, {192, 64}, {48000, 2}, {0.5f, -0.5f}},
        {"16-bit mono 22050 to mono", 1, 22050, 16, s16({16384}), {48000, 1}, {0.5f}},
        {"16-bit stereo 22050 to stereo", 2, 22050, 16, s16({16384, -8192}), {48000, 2}, {0.5f, -0.25f}},
        {"16-bit stereo 11025 to 44.1 kHz stereo", 2, 11025, 16, s16({-16384, 8192}), {44100, 2}, {-0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second of a constant level, which survives resampling unchanged.
        const auto wav = make_wav(c.channels, c.rate, c.bits, repeat_frame(c.frame, c.rate / 2));
        const auto sound = decode_wav_sdl(wav, c.output);
        // The assertion has to come before the dereferences below, since reading an empty optional
        // is undefined.
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->format.sample_rate, c.output.sample_rate);
        EXPECT_EQ(sound->format.channels, c.output.channels);
        EXPECT_EQ(sound->samples.size() % c.output.channels, 0u);
        // The input is rate / 2 frames, rounded down: 11025 gives 5512, just under half a second.
        // The tolerance of 0.01 s is 480 frames at 48 kHz, which covers this and what the
        // resampler adds or drops at the ends.
        const double seconds = static_cast<double>(frame_count(*sound)) / c.output.sample_rate;
        EXPECT_NEAR(seconds, 0.5, 0.01);
        // Halving the frame count before multiplying by the channels keeps the index on channel 0
        // of a frame. The middle is far from both ends, where resampling may bend the level.
        const std::size_t middle = frame_count(*sound) / 2 * c.output.channels;
        for (std::size_t ch = 0; ch < c.output.channels; ++ch)
            EXPECT_NEAR(sound->samples[middle + ch], c.expected[ch], 0.01f) << "channel " << ch;
    }
}

TEST(DecodeWavSdl, StereoToMonoMixesTheChannels) {
    // The channels sit at 0.5 and -0.25, so their average is 0.125. Keeping one channel or adding
    // the two without halving would give 0.5, -0.25 or 0.25, each outside the tolerance.
    const auto wav = make_wav(2, 22050, 16, repeat_frame(s16({16384, -8192}), 11025));
    const auto sound = decode_wav_sdl(wav, {48000, 1});
    ASSERT_TRUE(sound.has_value());
    EXPECT_NEAR(sound->samples[frame_count(*sound) / 2], 0.125f, 0.01f);
}

TEST(DecodeWavSdl, RejectsBytesThatAreNotAWav) {
    auto truncated = make_wav(1, 11025, 8, repeat_frame({128}, 100));
    truncated.resize(30); // inside the format chunk
    auto bad_format = make_wav(1, 11025, 8, repeat_frame({128}, 100));
    // Byte 20 is the low byte of the encoding field, which make_wav sets to 1 for integer PCM.
    bad_format[20] = 0x55; // an unknown encoding
    auto no_channels = make_wav(1, 11025, 8, repeat_frame({128}, 100));
    // Byte 22 is the low byte of the channel count. The high byte is already 0, so the count
    // becomes 0 while the byte rate and block size still describe one channel.
    no_channels[22] = 0;
    const std::string text = "This is a text file, not a sound.";
    const std::vector<std::vector<std::uint8_t>> inputs{
        {},          std::vector<std::uint8_t>(text.begin(), text.end()), {'R', 'I', 'F', 'F'}, truncated, bad_format,
        no_channels,
    };
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_FALSE(decode_wav_sdl(inputs[i], {48000, 1}).has_value()) << "input " << i;
}

TEST(DecodeWavSdl, DataChunkLongerThanTheFileGivesAtMostWhatIsThere) {
    auto wav = make_wav(1, 22050, 16, repeat_frame(s16({16384}), 2205));
    // The true size is 2205 * 2 = 4410 bytes. Setting the three low bytes turns the field into
    // 0x00FFFFFF, or 16777215.
    wav[40] = 0xFF; // the data chunk claims about 16 MB more than the file holds
    wav[41] = 0xFF;
    wav[42] = 0xFF;
    const auto sound = decode_wav_sdl(wav, {22050, 1});
    // Refusing the file and decoding a shortened sound both pass. Input and output are 22050 Hz
    // mono, so one input frame is one output frame and 2205 is the upper limit.
    if (sound) {
        EXPECT_LE(frame_count(*sound), 2205u);
    }
}

// Headers at the edges of what the loader accepts either decode into a
// consistent sound or are refused; none may read or write out of bounds.
TEST(DecodeWavSdl, UnusualHeadersDecodeConsistentlyOrNotAtAll) {
    struct Case {
        const char* name;
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
        std::size_t data_bytes;
    };
    // The sizes matter as well as the formats: 7 bytes of 16-bit stereo are one whole frame of 4
    // bytes and 3 left over, and the case with no data ends right after its header.
    const Case cases[] = {
        {"three channels", 3, 22050, 16, 600},
        {"eight channels", 8, 11025, 8, 800},
        {"24-bit", 2, 22050, 24, 600},
        {"32-bit", 1, 22050, 32, 400},
        {"1 Hz", 1, 1, 16, 8},
        {"4 MHz", 1, 4000000, 16, 4000},
        {"odd byte count", 2, 22050, 16, 7},
        {"no data", 1, 22050, 16, 0},
        {"12-bit", 1, 22050, 12, 100},
        {"255 channels", 255, 8000, 8, 255 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> data(c.data_bytes);
        // The multiplication wraps modulo 256, so the bytes run 0, 37, 74 and so on, with 259
        // becoming 3 at index 7. The samples therefore vary in sign and size.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37);
        const auto wav = make_wav(c.channels, c.rate, c.bits, data);
        for (AudioFormat format : {AudioFormat{48000, 2}, AudioFormat{44100, 1}}) {
            const auto sound = decode_wav_sdl(wav, format);
            // A refusal counts as a pass here. An empty sound would pass too, because 0 is a
            // multiple of the channel count and all_of is true for an empty range.
            if (!sound) continue;
            EXPECT_EQ(sound->format.channels, format.channels);
            EXPECT_EQ(sound->samples.size() % format.channels, 0u);
            EXPECT_TRUE(std::all_of(sound->samples.begin(), sound->samples.end(),
                                    [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.5f; }));
        }
    }
}

TEST(PlayWavSdl, GoodWavReplacesTheToneAndBadWavLeavesIt) {
    AudioPlayer player;
    auto output = std::make_unique<OfflineAudioOutput>(AudioFormat{48000, 1}, decode_wav_sdl);
    // The player takes ownership in the next step, so this pointer is kept for rendering. It stays
    // valid as long as the player holds the output.
    OfflineAudioOutput* out = output.get();
    player.output = std::move(output);

    const ToneNote tone[] = {{1000.0f, 1000}};
    play_tones(player, tone);
    // Moves the tone to frame 100, so that a tone restarted by the failed play below would show up
    // as a wrong phase.
    out->render(100);
    const std::string not_wav = "RIFF....WAVEjunk";
    EXPECT_FALSE(play_wav(player, Bytes(reinterpret_cast<const std::uint8_t*>(not_wav.data()), not_wav.size())));
    const auto still = out->render(480);
    // The tone goes on where it was: 1000 Hz from frame 100.
    for (std::size_t n = 0; n < 480; n += 11) {
        const float expected = 0.18f *
                               static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * (100.0 + n) / 48000.0));
        EXPECT_NEAR(still[n], expected, 1e-5f) << n;
    }

    const auto wav = make_wav(1, 22050, 16, repeat_frame(s16({16384}), 2205)); // 100 ms of 0.5
    EXPECT_TRUE(play_wav(player, wav));
    // 100 ms at 48 kHz is 4800 frames, so frame 2400 is the middle of the sound. The silence check
    // starts at 4900 to leave 100 frames for a resampling tail. The old tone had over 47000 frames
    // left, so silence there also shows that it did not come back.
    const auto replaced = out->render(6000);
    EXPECT_NEAR(replaced[2400], 0.5f, 0.01f);
    EXPECT_TRUE(std::all_of(replaced.begin() + 4900, replaced.end(), [](float s) { return s == 0.0f; }));
}

TEST(SdlAudioOutput, DummyDriverMeansNoOutputAndSilentPlays) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioPlayer player = open_audio_player();
    EXPECT_EQ(player.output, nullptr);
    const auto wav = make_wav(1, 11025, 8, repeat_frame({200}, 100));
    // The WAV is well formed, so false comes from the missing output. The two calls after it
    // return nothing to check and just have to cope with a null output.
    EXPECT_FALSE(play_wav(player, wav));
    play_tones(player, DEFAULT_BEEP);
    stop_sound(player);
}

TEST(SdlAudioOutput, NoUsableDriverMeansNoOutput) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(open_sdl_audio_output(), nullptr);
    // Opening again after a failure is just as quiet.
    EXPECT_EQ(open_sdl_audio_output(), nullptr);
    // The variable outlives the test, so it goes back to a driver name that SDL knows.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// SDL's "disk" driver writes what the device would play into a file: the
// whole path through a real audio thread, without a sound card.
TEST(SdlAudioOutput, DeviceThreadPlaysTheBeepIntoTheDiskDriver) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("pingwick-disk-audio-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".raw");
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    // SDL's disk driver keeps the file name that SDL_getenv gave it and then
    // reads SDL_DISKAUDIODELAY: on Windows both land in SDL_getenv's one shared
    // buffer, and the device wrote a file named after the delay at full speed.
    // Unset, the delay is not read and the device plays in real time.
    test::EnvGuard delay_guard("SDL_DISKAUDIODELAY");
    platform::set_env("SDL_DISKAUDIODELAY", std::nullopt);
    AudioPlayer player = open_audio_player();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!player.output) GTEST_SKIP() << "SDL has no disk audio driver here";
    const AudioFormat format = player.output->mixer().format();
    play_tones(player, DEFAULT_BEEP);
    // Wait (bounded) until the device has written well past the beep.
    const std::uintmax_t wanted = 20000u * format.channels * sizeof(float);
    for (int i = 0; i < 2000; ++i) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) >= wanted && !ec) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.output.reset(); // closes the device and flushes the file

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    in.close();
    std::filesystem::remove(file);
    std::vector<float> first;
    for (std::size_t i = 0; i < samples.size(); i += format.channels) first.push_back(samples[i]);
    const auto begin = std::find_if(first.begin(), first.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(begin, first.end());
    const auto last = std::find_if(first.rbegin(), first.rend(), [](float s) { return s != 0.0f; }).base();
    // 150 ms: its first frame is sin(0) = 0, so one frame less sounds.
    EXPECT_EQ(last - begin, 7199 * static_cast<std::ptrdiff_t>(format.sample_rate) / 48000);
    float peak = 0.0f;
    int upward = 0;
    for (auto it = begin; it != last; ++it) {
        peak = std::max(peak, std::fabs(*it));
        if (it != begin && *(it - 1) < 0.0f && *it >= 0.0f) ++upward;
    }
    EXPECT_NEAR(peak, 0.18f, 1e-3f);
    EXPECT_EQ(upward, 149); // 150 cycles of 1000 Hz
}

} // namespace
} // namespace pingwick
