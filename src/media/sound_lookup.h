// Sounds found by name: the reminder's sound name looked up in the sound
// folder and the media folders (given by the caller), KWAJ-compressed copies
// expanded, every answer remembered; then played on the one sound channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "media/audio_player.h"

namespace pingwick {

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
