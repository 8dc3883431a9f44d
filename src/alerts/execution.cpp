/*
 * Turns a reminder's action text into what the alert shows, plays and is titled. parse_action
 * splits the text into a kind and a tag; resolve_popup takes a tag through find_popup, then
 * pick_random for a Random entry, then the index check. The sound functions share popup_tones and
 * differ in how far they fall back when a name does not play. Nothing here keeps state: random
 * choices come from the caller's draw, so equal arguments give equal picks, and sound goes out
 * through the SoundSink passed in.
 */
#include "alerts/execution.h"

#include <vector>

#include <fmt/format.h>

#include "alerts/builtin_popups.h"
#include "base/casemap.h"
#include "base/utf8.h"
#include "ne/ne_module.h"

namespace pingwick {

// [SECTION] Action text

ParsedAction parse_action(std::string_view action) {
    if (action.empty()) return {ActionKind::Message, {}};
    if (action.front() != '<') return {ActionKind::Command, {}};
    // The first ">" ends the tag and the rest is ignored: "<owl> x>" gives "owl". "<>" gives an
    // empty tag, which is still a Popup.
    const std::size_t close = action.find('>', 1);
    if (close == std::string_view::npos) return {ActionKind::Message, {}};
    std::string_view tag = action.substr(1, close - 1);
    if (is_message_tag(tag)) return {ActionKind::Message, {}};
    return {ActionKind::Popup, std::string(tag)};
}

bool is_message_tag(std::string_view tag) {
    // Must stay lower case, since only the tag's letters are folded before comparing.
    constexpr std::string_view MESSAGE_TAG = "message";
    if (tag.size() != MESSAGE_TAG.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = tag[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != MESSAGE_TAG[i]) return false;
    }
    return true;
}

// [SECTION] Pop-up resolution

std::optional<PopupEntry> find_popup(std::span<const CartoonLibrary> libraries, std::string_view tag) {
    // Both sides go through the same mapping, so ids may be stored in any case. With duplicate ids
    // the earliest entry hides the later ones.
    const std::string wanted = to_lower_full(tag);
    for (const CartoonLibrary& library : libraries) {
        for (const PopupEntry& entry : library.entries) {
            if (to_lower_full(entry.id) == wanted) return entry;
        }
    }
    return std::nullopt;
}

std::optional<PopupEntry> pick_random(std::span<const CartoonLibrary> libraries, const PopupEntry& random,
                                      std::uint64_t draw) {
    if (random.library_index >= libraries.size()) return std::nullopt;
    std::vector<const PopupEntry*> candidates;
    for (const PopupEntry& entry : libraries[random.library_index].entries) {
        // Random itself is not a candidate, so one pick is enough and resolve_popup needs no loop.
        if (entry.kind == PopupKind::BuiltIn || entry.kind == PopupKind::Character ||
            entry.kind == PopupKind::Cartoon) {
            candidates.push_back(&entry);
        }
    }
    // The result can therefore still be of kind Random, and users of resolve_popup must accept
    // that kind.
    if (candidates.empty()) return random;
    // With 3 candidates, draw 7 picks position 1. The empty case has to return earlier, or this
    // would divide by zero.
    return *candidates[draw % candidates.size()];
}

bool popup_indices_valid(std::span<const CartoonLibrary> libraries, const PopupEntry& entry) {
    if (entry.library_index >= libraries.size()) return false;
    // Asking popup_tones keeps this check and the tone lookup on the same bound.
    if (entry.kind == PopupKind::BuiltIn) return popup_tones(entry).has_value();
    return true;
}

std::optional<PopupEntry> resolve_popup(std::span<const CartoonLibrary> libraries, std::string_view tag,
                                        std::uint64_t draw) {
    std::optional<PopupEntry> popup = find_popup(libraries, tag);
    if (!popup) return std::nullopt;
    // The pick may come back empty, which is why the test below looks at popup again.
    if (popup->kind == PopupKind::Random) popup = pick_random(libraries, *popup, draw);
    // A catalogue entry whose indices name nothing would be drawn from a row
    // or a library that is not there: show the message instead.
    if (popup && !popup_indices_valid(libraries, *popup)) return std::nullopt;
    return popup;
}

std::string text_with_saying(std::span<const CartoonLibrary> libraries, std::string text, std::uint64_t draw) {
    for (const CartoonLibrary& library : libraries) {
        if (!library.module) continue;
        std::vector<std::uint16_t> ids;
        // Existing non-empty strings are collected first so that gaps in the ids never produce a
        // blank saying. If only 3, 10 and 11 exist, draw 4 gives 4 % 3 = 1, which is id 10.
        for (std::uint16_t id = 0; id <= LAST_SAYING_ID; ++id) {
            const std::optional<std::string> saying = string_resource(*library.module, id);
            if (saying && !saying->empty()) ids.push_back(id);
        }
        // Only a library without sayings passes the search on; the first one that has any settles
        // the result.
        if (ids.empty()) continue;
        const std::optional<std::string> saying = string_resource(*library.module, ids[draw % ids.size()]);
        if (!saying) return text;
        if (text.empty()) return *saying;
        return *saying + "\n\n" + text;
    }
    return text;
}

// [SECTION] Sounds

std::optional<std::span<const ToneNote>> popup_tones(const PopupEntry& entry) {
    // The sign is tested before the cast to unsigned, and the bound before the table is read.
    if (entry.kind != PopupKind::BuiltIn || entry.index < 0 ||
        static_cast<std::uint64_t>(entry.index) >= BUILTIN_POPUPS.size()) {
        return std::nullopt;
    }
    return BUILTIN_POPUPS[static_cast<std::size_t>(entry.index)].tones;
}

bool play_creation_sound(const SoundSink& sounds, const Reminder& reminder, const std::optional<PopupEntry>& popup) {
    // A name that cannot be played falls through to the next source instead of ending the search.
    if (!reminder.sound.empty() && sounds.play_named(reminder.sound)) return true;
    // A pop-up's empty sound name is tried too: a file of that name may exist.
    if (popup && popup->sound && sounds.play_named(*popup->sound)) return true;
    if (popup) {
        if (const auto tones = popup_tones(*popup)) {
            sounds.play_tones(*tones);
            return true;
        }
    }
    // The beep does not count as a played sound, so the result stays false with or without it.
    if (reminder.beep) sounds.play_tones(DEFAULT_BEEP);
    return false;
}

void play_command_sound(const SoundSink& sounds, const Reminder& reminder) {
    if (!reminder.sound.empty()) {
        (void)sounds.play_named(reminder.sound); // no fallback to the beep here
    } else if (reminder.beep) {
        sounds.play_tones(DEFAULT_BEEP);
    }
}

void play_again_sound(const SoundSink& sounds, const Reminder& reminder, const std::optional<PopupEntry>& popup) {
    std::optional<std::string_view> name;
    // Just one name is chosen: if the reminder's sound fails, the pop-up's name is not tried,
    // unlike in play_creation_sound. The view points into the arguments, which outlive the call.
    if (!reminder.sound.empty()) name = reminder.sound;
    else if (popup && popup->sound) name = *popup->sound;
    if (name && sounds.play_named(*name)) return;
    if (popup) {
        if (const auto tones = popup_tones(*popup)) {
            sounds.play_tones(*tones);
            return;
        }
    }
    // reminder.beep is not consulted, so the button is heard even when the reminder asks for no
    // beep.
    sounds.play_tones(DEFAULT_BEEP);
}

// [SECTION] Titles and seeds

std::string alert_title(std::string_view raw_name, FireKind kind, const LocalDateTime& now) {
    // A title bar shows control characters raw (ESC, BEL, TAB): "?" as the event log.
    const std::string name = utf8::printable(raw_name);
    switch (kind) {
    case FireKind::PreMinder: return fmt::format("Pingwick Pre-Minder - {}", name);
    case FireKind::Snoozed: return fmt::format("Pingwick Snoozed Reminder - {}", name);
    // The name is an argument, not part of the format string, so braces in it appear as typed.
    default: return fmt::format("Pingwick - {}  ({})", name, format_local_time("%a %b %d %H:%M:%S %Y", now));
    }
}

// [SECTION] Commands

std::string execution_problem_text(std::string_view action, std::string_view error) {
    return fmt::format("Can't execute this action:\n{}\n\n{}", action, error);
}

} // namespace pingwick
