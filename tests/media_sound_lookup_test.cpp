#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/audio_player.h"
#include "media/offline_audio_output.h"
#include "media/sound_lookup.h"
#include "platform/files.h"

namespace pingwick {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// A KWAJ file of the inverted method: every payload byte complemented.
std::vector<std::uint8_t> kwaj_inverted(std::string_view payload) {
    std::vector<std::uint8_t> out{'K', 'W', 'A', 'J', 0x88, 0xF0, 0x27, 0xD1, 1, 0, 14, 0, 0, 0};
    for (char c : payload) out.push_back(static_cast<std::uint8_t>(~static_cast<unsigned char>(c)));
    return out;
}

// A KWAJ file of the LZSS method holding only literals: a flag byte of all
// ones before every eight bytes.
std::vector<std::uint8_t> kwaj_lzss_literals(std::string_view payload) {
    std::vector<std::uint8_t> out{'K', 'W', 'A', 'J', 0x88, 0xF0, 0x27, 0xD1, 2, 0, 14, 0, 0, 0};
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (i % 8 == 0) out.push_back(0xFF);
        out.push_back(static_cast<std::uint8_t>(payload[i]));
    }
    return out;
}

// A file that passes the KWAJ recognition test but does not decode.
std::vector<std::uint8_t> kwaj_broken() {
    return {'K', 'W', 'A', 'J', 0x88, 0xF0, 0x27, 0xD1, 9, 0, 14, 0, 0, 0, 1, 2, 3};
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void write(const fs::path& path, std::string_view text) { write(path, bytes_of(text)); }

std::string text_of(const std::vector<std::uint8_t>* bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// A sound folder, a media folder with its "sounds" folder, and a cache.
class SoundLookup : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("pingwick-sound-" + std::string(info->name()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        sound_dir = root / "my sounds";
        media = root / "media";
        media_folder = media;
        fs::create_directories(sound_dir);
        fs::create_directories(media / "sounds");
        sound_dir_text = platform::path_text(sound_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    std::string find(std::string_view name) { return text_of(find_sound(cache, sound_dir_text, media_folder, name)); }

    fs::path root;
    fs::path sound_dir;
    fs::path media;
    std::string sound_dir_text;
    std::optional<fs::path> media_folder;
    SoundCache cache;
};

TEST_F(SoundLookup, FoldersAreSearchedInOrderAndTheFirstMatchWins) {
    write(sound_dir / "ding.wav", "from sound folder");
    write(media / "Ding.Wav", "from media folder");
    write(media / "sounds" / "DING.WAV", "from media sounds");
    write(media / "sounds" / "chime.wav", "chime in media sounds");
    write(media / "Chime.WAV", "chime in media folder");
    write(media / "sounds" / "tada.wav", "tada in media sounds");

    EXPECT_EQ(find("DING.WAV"), "from sound folder");
    EXPECT_EQ(find("chime.wav"), "chime in media folder");
    EXPECT_EQ(find("Tada.wav"), "tada in media sounds");
    EXPECT_EQ(find("nothing.wav"), "<none>");

    // Without a sound folder the media folder comes first.
    SoundCache fresh;
    EXPECT_EQ(text_of(find_sound(fresh, "", media_folder, "ding.wav")), "from media folder");
    // Without a media folder only the sound folder is searched.
    SoundCache other;
    EXPECT_EQ(text_of(find_sound(other, sound_dir_text, std::nullopt, "chime.wav")), "<none>");
    EXPECT_EQ(text_of(find_sound(other, sound_dir_text, std::nullopt, "ding.wav")), "from sound folder");
}

TEST_F(SoundLookup, CompressedFileIsFoundUnderItsPlainNameAndExpanded) {
    write(media / "sounds" / "CHIMES.WA_", kwaj_inverted("RIFF chimes"));
    write(sound_dir / "gong.wa_", kwaj_lzss_literals("RIFF gong, twenty bytes"));
    EXPECT_EQ(find("chimes.wav"), "RIFF chimes");
    EXPECT_EQ(find("GONG.WAV"), "RIFF gong, twenty bytes");
    // Asked for by its compressed name, the file is still expanded.
    EXPECT_EQ(find("Chimes.wa_"), "RIFF chimes");
}

TEST_F(SoundLookup, MatchThatDoesNotExpandFallsThroughToTheNextFolder) {
    write(sound_dir / "BELL.WA_", kwaj_broken());
    write(media / "sounds" / "bell.wav", "plain bell");
    EXPECT_EQ(find("bell.wav"), "plain bell");
    // A folder of the sound's name is no match either.
    fs::create_directories(sound_dir / "gong.wav");
    write(media / "gong.wav", "gong");
    EXPECT_EQ(find("gong.wav"), "gong");
}

TEST_F(SoundLookup, AbsolutePathsAndLegacyPaths) {
    const fs::path elsewhere = root / "elsewhere" / "Horn.wav";
    write(elsewhere, "horn elsewhere");
    write(sound_dir / "horn.wav", "horn in sound folder");
    write(sound_dir / "DING.WAV", "ding");
    write(root / "elsewhere" / "buzz.wa_", kwaj_inverted("expanded buzz"));

    struct Case {
        std::string name;
        const char* expected;
    };
    const Case cases[] = {
        {platform::path_text(elsewhere), "horn elsewhere"},
        // A missing absolute path still finds its file name in the folders.
        {platform::path_text(root / "missing" / "horn.wav"), "horn in sound folder"},
        // A folder given as an absolute path is no file.
        {platform::path_text(root / "elsewhere"), "<none>"},
        // An absolute path to a compressed file is expanded.
        {platform::path_text(root / "elsewhere" / "buzz.wa_"), "expanded buzz"},
        {"C:\\SOUNDS\\DING.WAV", "ding"},
        {"sub/dir/ding.wav", "ding"},
        {"..\\..\\ding.wav", "ding"},
        // No last component: nothing to look for (not even a file named "_").
        {"C:\\SOUNDS\\", "<none>"},
    };
    write(sound_dir / "_", "underscore");
    for (const Case& c : cases) {
        SoundCache fresh;
        EXPECT_EQ(text_of(find_sound(fresh, sound_dir_text, media_folder, c.name)), c.expected) << c.name;
    }
}

TEST_F(SoundLookup, OnlyAbsolutePathsPlayWithoutFolders) {
    const fs::path file = root / "elsewhere" / "horn.wav";
    write(file, "horn");
    EXPECT_EQ(text_of(find_sound(cache, "", std::nullopt, platform::path_text(file))), "horn");
    EXPECT_EQ(text_of(find_sound(cache, "", std::nullopt, "horn.wav")), "<none>");
}

TEST_F(SoundLookup, MissesAndHitsAreRememberedUntilRestart) {
    EXPECT_EQ(find("late.wav"), "<none>");
    ASSERT_EQ(cache.count("late.wav"), 1u);
    EXPECT_FALSE(cache.at("late.wav").has_value());
    write(sound_dir / "late.wav", "arrived");
    EXPECT_EQ(find("late.wav"), "<none>"); // the absence is cached

    write(sound_dir / "early.wav", "first bytes");
    EXPECT_EQ(find("early.wav"), "first bytes");
    fs::remove(sound_dir / "early.wav");
    EXPECT_EQ(find("early.wav"), "first bytes"); // read at most once per name

    // Names that differ only in case are separate entries.
    EXPECT_EQ(find("EARLY.WAV"), "<none>");
    EXPECT_EQ(find("LATE.WAV"), "arrived");
    EXPECT_EQ(cache.size(), 4u);

    SoundCache restarted;
    EXPECT_EQ(text_of(find_sound(restarted, sound_dir_text, media_folder, "late.wav")), "arrived");
}

TEST_F(SoundLookup, EmptyNameIsNotLookedUpOrRemembered) {
    write(sound_dir / "_", "underscore");
    EXPECT_EQ(find(""), "<none>");
    EXPECT_TRUE(cache.empty());
}

// Bytes beginning "RIFF" decode to one sample of 0.5.
std::optional<PcmSound> riff_decoder(Bytes bytes, AudioFormat format) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return std::nullopt;
    return PcmSound{format, std::vector<float>(format.channels, 0.5f)};
}

TEST_F(SoundLookup, PlaySoundByNamePlaysFoundWavsOnly) {
    AudioPlayer player;
    auto output = std::make_unique<OfflineAudioOutput>(AudioFormat{48000, 1}, riff_decoder);
    OfflineAudioOutput* out = output.get();
    player.output = std::move(output);
    write(sound_dir / "good.wav", "RIFF good");
    write(sound_dir / "text.wav", "not a sound");

    EXPECT_TRUE(play_sound_by_name(player, cache, sound_dir_text, media_folder, "GOOD.wav"));
    EXPECT_EQ(out->render(2), (std::vector<float>{0.5f, 0.0f}));
    EXPECT_FALSE(play_sound_by_name(player, cache, sound_dir_text, media_folder, "text.wav"));
    EXPECT_TRUE(cache.at("text.wav").has_value()); // found, just not playable
    EXPECT_FALSE(play_sound_by_name(player, cache, sound_dir_text, media_folder, "gone.wav"));
    EXPECT_FALSE(play_sound_by_name(player, cache, sound_dir_text, media_folder, ""));
    // The cached bytes play again.
    EXPECT_TRUE(play_sound_by_name(player, cache, sound_dir_text, media_folder, "GOOD.wav"));
    EXPECT_EQ(out->render(1), (std::vector<float>{0.5f}));

    // Without an output nothing plays, but the search is remembered all the same.
    AudioPlayer silent;
    SoundCache other;
    EXPECT_FALSE(play_sound_by_name(silent, other, sound_dir_text, media_folder, "good.wav"));
    EXPECT_TRUE(other.at("good.wav").has_value());
}

} // namespace
} // namespace pingwick
