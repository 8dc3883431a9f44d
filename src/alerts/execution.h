// The rules of executing a reminder: how an action text reads, which pop-up a
// tag names, the random pick and the saying, the order in which a sound is
// chosen, and the alert's title. All pure; the step that builds the alert
// into the application state is the app's.
//
// [SECTION] Action text
// [SECTION] Pop-up resolution
// [SECTION] Sounds
// [SECTION] Titles and seeds
// [SECTION] Commands
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/local_time.h"
#include "media/audio_player.h"
#include "media/cartoon_library.h"
#include "model/reminder.h"

namespace pingwick {

// [SECTION] Action text

enum class ActionKind : std::uint8_t {
    Command = 0, // anything not starting with "<", white space included
    Message = 1, // empty, "<" without ">", or the tag "message" in any ASCII case
    Popup = 2,   // any other tag: looked up as a pop-up id
};

struct ParsedAction {
    ActionKind kind = ActionKind::Message;
    std::string tag; // Popup only: the text between "<" and the first ">"
};

ParsedAction parse_action(std::string_view action);

// Exactly seven characters spelling "message" in any ASCII letter case.
bool is_message_tag(std::string_view tag);

// [SECTION] Pop-up resolution

// The first entry, libraries in list order and entries in order, whose id
// equals the tag under the full lower-case mapping. "" matches only "".
std::optional<PopupEntry> find_popup(std::span<const CartoonLibrary> libraries, std::string_view tag);

// A Random entry's pick with this draw: the BuiltIn, Character or Cartoon
// entries of its library, at draw mod count. The entry itself when there are
// none; none when its library index names no library.
std::optional<PopupEntry> pick_random(std::span<const CartoonLibrary> libraries, const PopupEntry& random,
                                      std::uint64_t draw);

// Whether the entry's indices can be used: its library exists and a BuiltIn
// names a row of BUILTIN_POPUPS. Entries that fail show as message alerts.
bool popup_indices_valid(std::span<const CartoonLibrary> libraries, const PopupEntry& entry);

// The pop-up an action's tag shows, Random resolved with `draw`; none for a
// message alert (no match, or indices that cannot be used).
std::optional<PopupEntry> resolve_popup(std::span<const CartoonLibrary> libraries, std::string_view tag,
                                        std::uint64_t draw);

// The highest string id a library's sayings use, inclusive.
inline constexpr std::uint16_t LAST_SAYING_ID = 139;

// The message text with a saying of the first library (with a module) that
// has one: the saying alone for an empty text, else the saying, an empty
// line and the text. Unchanged when no library has a saying.
std::string text_with_saying(std::span<const CartoonLibrary> libraries, std::string text, std::uint64_t draw);

// [SECTION] Sounds

// The sound output as the executor and the alert windows use it.
struct SoundSink {
    std::function<bool(std::string_view name)> play_named; // true when found and started
    std::function<void(std::span<const ToneNote> notes)> play_tones;
};

// The tones of a BuiltIn entry's row; none for other kinds or a row that
// does not exist.
std::optional<std::span<const ToneNote>> popup_tones(const PopupEntry& entry);

// When an alert is made (sound on): the reminder's sound, else the pop-up's,
// else a BuiltIn's tones, else the beep when asked for. True when a sound of
// the reminder or the pop-up played (the animation's first cue then stays
// silent).
bool play_creation_sound(const SoundSink& sounds, const Reminder& reminder, const std::optional<PopupEntry>& popup);

// Before a command starts (sound on): the reminder's sound whether or not it
// plays, else the beep when asked for.
void play_command_sound(const SoundSink& sounds, const Reminder& reminder);

// Play Again, whatever the settings: one name (the reminder's sound, else the
// pop-up's), else a BuiltIn's tones, else the beep.
void play_again_sound(const SoundSink& sounds, const Reminder& reminder, const std::optional<PopupEntry>& popup);

// [SECTION] Titles and seeds

// "Pingwick Pre-Minder - {}", "Pingwick Snoozed Reminder - {}", or
// "Pingwick - {}  ({})" with the time as "%a %b %d %H:%M:%S %Y"; the name's
// control characters show as "?".
std::string alert_title(std::string_view name, FireKind kind, const LocalDateTime& now);

// The animation seed: the draw's low 30 bits.
inline std::uint32_t alert_seed(std::uint64_t draw) { return static_cast<std::uint32_t>(draw & 0x3fffffffu); }

// [SECTION] Commands

// The app starts a command action itself (app/alerts/execute_reminder.h);
// a failure is reported with these.

// "Can't execute this action:\n{action}\n\n{error}".
std::string execution_problem_text(std::string_view action, std::string_view error);
inline constexpr const char* EXECUTION_PROBLEM_TITLE = "Pingwick--Reminder Execution Problem";

} // namespace pingwick
