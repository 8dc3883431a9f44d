/*
 * Checks the mixer and the player above it without a sound device, by rendering into float buffers
 * and comparing them with computed sines, silence or given samples. Most tests start sounds
 * through the player and pull frames from the offline output it owns; each render carries on where
 * the last one stopped, so the order of plays and renders decides which frame is seen. A small
 * fake decoder takes the place of WAV parsing, so playback can be compared exactly. The last test
 * hands channels to a mixer while a second thread is mixing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "media/audio_mixer.h"
#include "media/audio_player.h"
#include "media/offline_audio_output.h"

namespace pingwick {
namespace {

// Matches the 48 kHz rate that tones are generated at, so output frame n is tone frame n, and with
// one channel it is also sample n.
constexpr AudioFormat MONO_48K{48000, 1};

// Expected sample n of a tone note that started at frame 0 of its own.
float tone_sample(float hz, std::size_t n) {
    // The phase is computed in double and narrowed at the end, which keeps it accurate for large
    // n. At 1000 Hz a cycle is 48 frames, so n = 12 is the crest and gives TONE_GAIN. The fixed
    // 48000 makes this valid for 48 kHz output alone.
    return TONE_GAIN * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / 48000.0));
}

// Largest magnitude in the half-open range from begin to end; an empty range gives 0.
float peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float p = 0.0f;
    for (std::size_t i = begin; i < end; ++i) p = std::max(p, std::fabs(samples[i]));
    return p;
}

// Upward zero crossings: one per cycle of a sine.
int upward_crossings(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    int count = 0;
    // Starts one past begin because each step looks back one sample. A sine that starts at 0 has
    // no negative sample before its first rise, so 150 whole cycles count as 149.
    for (std::size_t i = begin + 1; i < end; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++count;
    return count;
}

bool all_zero(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                       samples.begin() + static_cast<std::ptrdiff_t>(end), [](float s) { return s == 0.0f; });
}

// A player over an offline output; `out` renders it.
struct OfflinePlayer {
    explicit OfflinePlayer(AudioFormat format = MONO_48K, WavDecoder decoder = {}) {
        auto output = std::make_unique<OfflineAudioOutput>(format, std::move(decoder));
        // The pointer is taken before the move and refers to the same object afterwards. The
        // player owns it, so out dangles once player.output is reset or replaced.
        out = output.get();
        player.output = std::move(output);
    }
    AudioPlayer player;
    OfflineAudioOutput* out = nullptr;
};

// A stand-in decoder: bytes "PCM" followed by float samples at the output's format.
std::optional<PcmSound> fake_decoder(Bytes bytes, AudioFormat format) {
    // The length test comes first, so memcmp never reads past inputs shorter than the three-byte
    // tag.
    if (bytes.size() < 3 || std::memcmp(bytes.data(), "PCM", 3) != 0) return std::nullopt;
    PcmSound sound{format, {}};
    // The division drops a trailing partial float: 3 + 10 bytes give 2 samples.
    sound.samples.resize((bytes.size() - 3) / sizeof(float));
    // The floats start at offset 3, which is not aligned for float, so they are copied as bytes
    // instead of read through a cast pointer.
    std::memcpy(sound.samples.data(), bytes.data() + 3, sound.samples.size() * sizeof(float));
    return sound;
}

// The inverse of fake_decoder: three samples become 3 + 12 = 15 bytes. The resize keeps the tag
// and makes room behind it.
std::vector<std::uint8_t> fake_wav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> bytes{'P', 'C', 'M'};
    bytes.resize(3 + samples.size() * sizeof(float));
    std::memcpy(bytes.data() + 3, samples.data(), samples.size() * sizeof(float));
    return bytes;
}

TEST(NoteFrames, RoundsMillisecondsTimesRateHalfUp) {
    struct Case {
        std::uint32_t ms, rate;
        std::uint64_t frames;
    };
    // 3 ms at 44100 Hz is 132.3 frames and rounds down to 132. The largest ms value times 48000
    // needs far more than 32 bits before the division by 1000.
    const Case cases[] = {
        {150, 48000, 7200}, {40, 44100, 1764}, {1, 44100, 44}, {5, 44100, 221},                       // 220.5 rounds up
        {3, 44100, 132},    {0, 48000, 0},     {1, 48000, 48}, {0xFFFFFFFFu, 48000, 206158430160ull}, // no 32-bit wrap
    };
    for (const Case& c : cases) EXPECT_EQ(note_frames(c.ms, c.rate), c.frames) << c.ms << " ms at " << c.rate;
}

TEST(ToneSources, TonesAreScaledSinesAt48kAndRestsSilenceAt44k) {
    const ToneNote notes[] = {{880.0f, 90}, {0.0f, 40}, {-5.0f, 10}};
    const auto sources = tone_sources(notes);
    // Guards the indexing below. std::get would throw if a source were another kind, so those
    // lines also check that rests are ToneSource values.
    ASSERT_EQ(sources.size(), 3u);
    const auto& tone = std::get<ToneSource>(sources[0]);
    EXPECT_EQ(tone.sample_rate, 48000u);
    EXPECT_EQ(tone.frames, 4320u);
    EXPECT_FLOAT_EQ(tone.gain, 0.18f);
    // The rest is counted at 44.1 kHz: 40 * 44.1 = 1764 frames, where 48 kHz would give 1920.
    EXPECT_EQ(std::get<ToneSource>(sources[1]).sample_rate, 44100u);
    EXPECT_EQ(std::get<ToneSource>(sources[1]).frames, 1764u);
    EXPECT_EQ(std::get<ToneSource>(sources[2]).sample_rate, 44100u); // below zero is a rest too
}

TEST(Mixer, DefaultBeepIs150msOf1000HzAtPeak018) {
    OfflinePlayer p;
    play_tones(p.player, DEFAULT_BEEP);
    // The beep is 7200 frames long, so 1800 frames are rendered past its end to see the silence
    // and the mixer running dry.
    const auto out = p.out->render(9000);
    EXPECT_EQ(upward_crossings(out, 0, 7200), 149); // 150 cycles; the first starts at 0 going up
    EXPECT_NEAR(peak(out, 0, 7200), 0.18f, 1e-4f);
    EXPECT_LE(peak(out, 0, 7200), 0.18f);
    // Frame 12 is the crest of the first 48-frame cycle, and 7199 is the last frame of the beep,
    // where a drifting phase would show most.
    for (std::size_t n : {1u, 12u, 37u, 7199u}) EXPECT_NEAR(out[n], tone_sample(1000.0f, n), 1e-5f) << n;
    EXPECT_TRUE(all_zero(out, 7200, 9000));
    EXPECT_FALSE(p.out->mixer().playing());
}

TEST(Mixer, RestBetweenNotesIsExactSilenceOfItsLength) {
    OfflinePlayer p;
    const ToneNote notes[] = {{880.0f, 90}, {0.0f, 40}, {880.0f, 90}};
    play_tones(p.player, notes);
    const auto out = p.out->render(12000);
    // 90 ms at 48 kHz, then 1764 frames at 44.1 kHz = exactly 1920 at 48 kHz.
    EXPECT_GT(peak(out, 4200, 4320), 0.1f);
    // The rest covers 1764 * 48000 / 44100 = 1920 output frames, from 4320 to 6240. The second
    // tone adds 4320 more and ends at 10560.
    EXPECT_TRUE(all_zero(out, 4320, 6240));
    EXPECT_EQ(out[6240], 0.0f); // the second note starts at phase 0
    EXPECT_NEAR(out[6241], tone_sample(880.0f, 1), 1e-6f);
    EXPECT_NEAR(peak(out, 6240, 10560), 0.18f, 1e-3f);
    // The extra 0.2 of a cycle lets the 79th crossing be seen, unlike a whole number of cycles,
    // whose last crossing falls just past the end.
    EXPECT_EQ(upward_crossings(out, 6240, 10560), 79); // 79.2 cycles of 880 Hz in 90 ms
    EXPECT_TRUE(all_zero(out, 10560, 12000));
}

TEST(Mixer, FractionalRestsAddUpWithoutDriftOrGaps) {
    // 100 rests of 1 ms are 44 frames each at 44.1 kHz: 4400 / 44100 s in all,
    // which is 4789.1 frames at 48 kHz. The tone after them starts there.
    std::vector<ToneNote> notes(100, ToneNote{0.0f, 1});
    notes.push_back({1000.0f, 10});
    // The channel is rendered directly, without player or mixer, so the result depends on the
    // sources alone.
    MixerChannel channel;
    channel.sources = tone_sources(notes);
    std::vector<float> out(6000);
    render_channel(channel, MONO_48K, out);
    // One rest is 47.89 output frames. Rounding each to 48 would put the tone at 4800 and cutting
    // each to 47 would put it at 4700, both outside the window. The tone's own first sample is
    // sin(0) = 0, so the first sound is heard one frame after the tone starts.
    const auto first_sound = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }) - out.begin();
    EXPECT_GE(first_sound, 4789);
    EXPECT_LE(first_sound, 4791);
    // The tone then lasts its full 480 frames.
    EXPECT_TRUE(all_zero(out, static_cast<std::size_t>(first_sound) + 480, out.size()));
    // Ten frames before the tone's end it must still sound, so a tone cut short is noticed as well
    // as one that runs on.
    EXPECT_NE(out[static_cast<std::size_t>(first_sound) + 470], 0.0f);
}

TEST(Mixer, ToneKeepsItsPitchOnA44kStereoOutput) {
    OfflinePlayer p({44100, 2});
    const ToneNote note[] = {{441.0f, 1000}};
    play_tones(p.player, note);
    // The argument counts frames, so a stereo output returns twice as many floats, left and right
    // in turn.
    const auto out = p.out->render(44100);
    std::vector<float> left, right;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left.push_back(out[i]);
        right.push_back(out[i + 1]);
    }
    EXPECT_EQ(left, right);
    // The tone is generated at 48 kHz. Played at 44.1 kHz without conversion it would drop to
    // about 405 Hz, and the count would fall with it.
    EXPECT_EQ(upward_crossings(left, 0, left.size()), 440); // 441 cycles, the first from 0
    EXPECT_NEAR(peak(left, 0, left.size()), 0.18f, 1e-4f);
}

TEST(Mixer, NewSoundCutsTheOldOneAtOnce) {
    OfflinePlayer p;
    const ToneNote long_tone[] = {{880.0f, 5000}};
    const ToneNote other[] = {{440.0f, 100}};
    play_tones(p.player, long_tone);
    // Leaves most of the 240000-frame tone unplayed, so the old sound has plenty left to leak into
    // the next render.
    p.out->render(1000);
    play_tones(p.player, other);
    const auto out = p.out->render(6000);
    // Frame 0 of this render matches phase 0 of the new tone, so the switch happens at the first
    // frame rendered after the play.
    for (std::size_t n = 0; n < 4800; n += 97) EXPECT_NEAR(out[n], tone_sample(440.0f, n), 1e-5f) << n;
    EXPECT_TRUE(all_zero(out, 4800, 6000)); // nothing of the old tone comes back
}

TEST(Mixer, StopSilencesAtOnce) {
    OfflinePlayer p;
    play_tones(p.player, DEFAULT_BEEP);
    // 100 of the beep's 7200 frames have been played, so the silence below cannot come from the
    // beep ending by itself.
    p.out->render(100);
    EXPECT_TRUE(p.player.has_channel);
    stop_sound(p.player);
    EXPECT_FALSE(p.player.has_channel);
    const auto out = p.out->render(1000);
    EXPECT_TRUE(all_zero(out, 0, out.size()));
}

TEST(Mixer, NonFiniteOrEmptyNotesPlayNothingHarmful) {
    OfflinePlayer p;
    // The zero-length note takes up no frames. The infinite note gives 480 frames, and the NaN
    // rest gives 441 at 44.1 kHz, which is again 480, so the 500 Hz tone starts at frame 960.
    const ToneNote notes[] = {{std::numeric_limits<float>::infinity(), 10},
                              {std::numeric_limits<float>::quiet_NaN(), 10},
                              {1000.0f, 0},
                              {500.0f, 10}};
    play_tones(p.player, notes);
    const auto out = p.out->render(2000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    // inf is not a rest but has no pitch; NaN is a rest at 44.1 kHz; both last 10 ms.
    EXPECT_TRUE(all_zero(out, 0, 960));
    EXPECT_NEAR(out[961], tone_sample(500.0f, 1), 1e-6f);
}

TEST(PlayWav, DecodedSoundPlaysFrameForFrame) {
    OfflinePlayer p(MONO_48K, fake_decoder);
    const std::vector<float> samples{0.5f, -0.25f, 0.125f};
    const auto wav = fake_wav(samples);
    EXPECT_TRUE(play_wav(p.player, wav));
    const auto out = p.out->render(5);
    // Exact comparison works because the sound is already in the output's format and goes through
    // unscaled. The two extra frames show that a finished sound is followed by zeros.
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.125f, 0.0f, 0.0f}));
}

TEST(PlayWav, BytesThatDoNotDecodeLeaveTheOldSoundPlaying) {
    OfflinePlayer p(MONO_48K, fake_decoder);
    const ToneNote tone[] = {{1000.0f, 100}};
    play_tones(p.player, tone);
    p.out->render(480);
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    EXPECT_FALSE(play_wav(p.player, junk));
    const auto out = p.out->render(480);
    // The tone continues at its frame 480, so the failed play neither restarted nor paused it.
    for (std::size_t n = 1; n < 480; n += 13) EXPECT_NEAR(out[n], tone_sample(1000.0f, 480 + n), 1e-5f) << n;
    EXPECT_TRUE(p.player.has_channel);
}

TEST(PlayWav, MonoSoundOnStereoOutputFillsBothChannels) {
    MixerChannel channel;
    channel.sources.emplace_back(PcmSound{{48000, 1}, {0.5f, -0.5f}});
    // Room for three stereo frames, while the mono sound has two, so the last pair stays silent.
    std::vector<float> out(6);
    render_channel(channel, {48000, 2}, out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f, 0.0f, 0.0f}));
}

TEST(AudioPlayer, WithoutOutputEveryPlayIsSilentAndFalse) {
    AudioPlayer player;
    const auto wav = fake_wav({0.5f});
    EXPECT_FALSE(play_wav(player, wav));
    play_tones(player, DEFAULT_BEEP);
    stop_sound(player);
    EXPECT_FALSE(player.has_channel);
}

TEST(AudioPlayer, OutputThatWentAwayStartsNothingAndStopsTheOld) {
    OfflinePlayer p(MONO_48K, fake_decoder);
    play_tones(p.player, DEFAULT_BEEP);
    p.out->set_available(false);
    // These bytes decode with fake_decoder, so the failure comes from the unavailable output.
    // Unlike bytes that do not decode, this case also drops the old channel.
    const auto wav = fake_wav({0.5f});
    EXPECT_FALSE(play_wav(p.player, wav));
    EXPECT_FALSE(p.player.has_channel);
    const auto out = p.out->render(100);
    EXPECT_TRUE(all_zero(out, 0, out.size()));
}

TEST(AudioMixer, HandOverWhileTheAudioThreadMixesIsSafe) {
    AudioMixer mixer(MONO_48K);
    std::atomic<bool> done{false};
    std::atomic<bool> bad_sample{false};
    std::thread audio([&] {
        std::vector<float> buffer(256);
        while (!done.load()) {
            mixer.mix(buffer);
            // The negated comparison also catches NaN, which fails every ordering test. One tone
            // stays within TONE_GAIN, so a larger sample points to sounds being added together or
            // to damaged data.
            for (float s : buffer)
                if (!(std::fabs(s) <= TONE_GAIN)) bad_sample = true;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        auto channel = std::make_unique<MixerChannel>();
        // 5 ms is 240 frames, less than the 256-frame buffer, so a tone can run out within one mix
        // call while the next is being handed over.
        const ToneNote note[] = {{200.0f + static_cast<float>(i), 5}};
        channel->sources = tone_sources(note);
        // Every seventh turn, starting with the first, stops the mixer instead; the channel built
        // for it is then destroyed without being played.
        if (i % 7 == 0) mixer.stop();
        else mixer.play(std::move(channel));
    }
    // Must be set before the join, because the audio thread leaves its loop on this flag alone.
    done = true;
    audio.join();
    EXPECT_FALSE(bad_sample.load());
}

} // namespace
} // namespace pingwick
