// The rules of executing a reminder: reading the action text, finding and
// resolving the pop-up, sayings, the sound order and the titles.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "alerts/builtin_popups.h"
#include "alerts/execution.h"
#include "support/ne_writer.h"

namespace pingwick {
namespace {

using std::chrono::December;

// A leading "<" with a ">" somewhere after it makes a tag of what lies between. The tag "message",
// in any letter case, gives a message and is reported as empty; any other tag names a pop-up.
// Without a leading "<", an action that is not empty is a command line.
TEST(ParseAction, ReadsTheConventionInOrder) {
    struct Case {
        std::string action;
        ActionKind kind;
        std::string tag;
        std::string text; // message_text of the action
    };
    // The first ">" ends the tag, so "<owl>a>b" has the tag "owl" and keeps "a>b" as its text.
    const Case cases[] = {
        {"", ActionKind::Message, "", ""},
        {"<MESSAGE>Pay rent", ActionKind::Message, "", "Pay rent"},
        {"<MeSsAgE>", ActionKind::Message, "", ""},
        // Eight letters starting with "message" is a pop-up id.
        {"<messages>hi", ActionKind::Popup, "messages", "hi"},
        {"<>x", ActionKind::Popup, "", "x"},
        {"<owl>a>b", ActionKind::Popup, "owl", "a>b"},
        // White space before the "<" makes a command line.
        {" <owl>x", ActionKind::Command, "", " <owl>x"},
        {"notepad.exe notes.txt", ActionKind::Command, "", "notepad.exe notes.txt"},
        // An unmatched "<" is a message with the whole action as its text.
        {"<owl without end", ActionKind::Message, "", "<owl without end"},
    };
    for (const Case& c : cases) {
        const ParsedAction parsed = parse_action(c.action);
        EXPECT_EQ(parsed.kind, c.kind) << c.action;
        EXPECT_EQ(parsed.tag, c.tag) << c.action;
        EXPECT_EQ(message_text(c.action), c.text) << c.action;
    }
}

// Stamps `index` into each entry. It must be the position the library will have in the test's
// list, because resolving a pop-up goes by the entry's `library_index`.
CartoonLibrary library_of(std::string name, std::uint64_t index, std::vector<PopupEntry> entries) {
    CartoonLibrary library;
    library.name = std::move(name);
    for (PopupEntry& e : entries) e.library_index = index;
    library.entries = std::move(entries);
    return library;
}

// The library index is left at its default here; `library_of` fills it in.
PopupEntry entry(std::string id, PopupKind kind, std::int64_t index = 0) {
    PopupEntry e;
    e.id = std::move(id);
    e.kind = kind;
    e.index = index;
    return e;
}

// Tag and id are both lower-cased before they are compared, and the libraries are searched in list
// order. "OWL" therefore finds the built-in "owl" although library 1 has an id spelled exactly
// that way. The entry found keeps its own spelling.
TEST(FindPopup, MatchesIdsUnderTheFullLowerCaseMappingFirstLibraryFirst) {
    const std::vector<CartoonLibrary> libraries{
        builtin_library(),
        library_of("Library #1", 1,
                   {entry("OWL", PopupKind::Character, 7),
                    entry("\xc3\x9c"
                          "ber",
                          PopupKind::Character),
                    entry("i\xcc\x87stanbul", PopupKind::Cartoon, 3)}),
    };
    struct Case {
        std::string tag;
        std::optional<std::uint64_t> library;
        std::string id;
    };
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\x9c" written directly before "ber" would swallow the "b" and the "e".
    const Case cases[] = {
        {"owl", 0, "owl"},
        {"OWL", 0, "owl"},
        {"BeLl", 0, "bell"},
        {"\xc3\xbc"
         "BER",
         1,
         "\xc3\x9c"
         "ber"},
        // U+0130 lower-cases to "i" and a combining dot only under the full mapping.
        {"\xc4\xb0stanbul", 1, "i\xcc\x87stanbul"},
        {"", std::nullopt, ""},
        {"nosuchid", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto found = find_popup(libraries, c.tag);
        // Past this check both sides agree, so an entry that was found means `c.library` holds a
        // value to read.
        ASSERT_EQ(found.has_value(), c.library.has_value()) << c.tag;
        if (!found) continue;
        EXPECT_EQ(found->library_index, *c.library) << c.tag;
        EXPECT_EQ(found->id, c.id) << c.tag;
    }
    // An empty tag is not refused as such. It found nothing above because no id there is empty,
    // and here it matches the entry whose id is.
    const std::vector<CartoonLibrary> with_empty{library_of("L", 0, {entry("", PopupKind::Character)})};
    EXPECT_TRUE(find_popup(with_empty, "").has_value());
}

// A Random entry picks only among the playable entries of its own library, at position draw mod
// count. "randombuiltin" has six candidates, so 6003 mod 6 = 3 gives the rocket; "pick" has two,
// so 3 mod 2 = 1 gives "fig".
TEST(ResolvePopup, RandomPicksDrawModCountAmongPlayableEntries) {
    const std::vector<CartoonLibrary> libraries{
        builtin_library(),
        library_of("Library #2", 1,
                   {entry("say", PopupKind::Saying), entry("toon", PopupKind::Cartoon, 4),
                    entry("pick", PopupKind::Random), entry("fig", PopupKind::Character, 2)}),
        library_of("Empty", 2, {entry("lonely", PopupKind::Random), entry("say2", PopupKind::Saying)}),
    };
    struct Case {
        std::string tag;
        std::uint64_t draw;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"randombuiltin", 0, "alarmclock"},
        {"randombuiltin", 5, "owl"},
        {"randombuiltin", 6 * 1000 + 3, "rocket"},
        // The Saying and the Random itself are never picked.
        {"pick", 0, "toon"},
        {"pick", 1, "fig"},
        {"pick", 3, "fig"},
        // No candidate: the Random entry stays the pop-up.
        {"lonely", 7, "lonely"},
    };
    for (const Case& c : cases) {
        const auto popup = resolve_popup(libraries, c.tag, c.draw);
        ASSERT_EQ(popup.has_value(), c.id.has_value()) << c.tag;
        EXPECT_EQ(popup->id, *c.id) << c.tag << " " << c.draw;
    }
}

// All four ids exist, yet none resolves: 9 and -1 are not rows of the built-in table, and the
// library indices 9 and 5 lie outside a list of two libraries.
TEST(ResolvePopup, EntriesWhoseIndicesNameNothingShowAsMessageAlerts) {
    PopupEntry random_elsewhere = entry("elsewhere", PopupKind::Random);
    random_elsewhere.library_index = 9;
    PopupEntry cartoon_elsewhere = entry("ghost", PopupKind::Cartoon, 1);
    cartoon_elsewhere.library_index = 5;
    CartoonLibrary odd = library_of("Odd", 1,
                                    {entry("row9", PopupKind::BuiltIn, 9), entry("rowneg", PopupKind::BuiltIn, -1)});
    // Added after `library_of` has run, since it would overwrite their odd library indices with 1.
    odd.entries.push_back(random_elsewhere);
    odd.entries.push_back(cartoon_elsewhere);
    const std::vector<CartoonLibrary> libraries{builtin_library(), odd};
    for (const char* tag : {"row9", "rowneg", "elsewhere", "ghost"}) {
        EXPECT_FALSE(resolve_popup(libraries, tag, 0).has_value()) << tag;
    }
    // The control case: with the same list, an entry whose indices are good still resolves.
    EXPECT_TRUE(resolve_popup(libraries, "owl", 0).has_value());
}

// Writes a module image and parses it back, so the sayings are read through the real module
// parser. An entry's position in `block1` is its string id. A failed parse would leave the library
// without a module, and so without sayings.
CartoonLibrary library_with_sayings(const std::vector<std::string>& block1) {
    test::NeImage image;
    image.add(6, 1, test::string_block(block1)); // string ids 0 to 15
    CartoonLibrary library;
    library.name = "Library #1";
    library.module = parse_ne_module(test::write_ne(image));
    return library;
}

// The draw counts only strings that are not empty. `some` has two, at ids 3 and 5, so draw 2 mod 2
// = 0 takes "Early to bed." and draw 3 takes "Carpe diem."
TEST(TextWithSaying, TakesASayingOfTheFirstLibraryThatHasOne) {
    std::vector<std::string> none(16);
    std::vector<std::string> some(16);
    some[3] = "Early to bed.";
    some[5] = "Carpe diem.";
    std::vector<std::string> other(16);
    other[0] = "Never used.";
    // The first two libraries have no saying to give, one for want of a module and one because its
    // strings are all empty. The search ends at the third, so the fourth's text must never appear.
    const std::vector<CartoonLibrary> libraries{builtin_library(), library_with_sayings(none),
                                                library_with_sayings(some), library_with_sayings(other)};
    // Makes sure the written image parsed, so that a broken image is not mistaken for a library
    // without sayings.
    ASSERT_TRUE(libraries[2].module.has_value());
    struct Case {
        std::string text;
        std::uint64_t draw;
        std::string expected;
    };
    const Case cases[] = {
        {"", 0, "Early to bed."},
        {"", 1, "Carpe diem."},
        {"Lunch!", 2, "Early to bed.\n\nLunch!"},
        {"Lunch!", 3, "Carpe diem.\n\nLunch!"},
    };
    // The saying comes first, with a blank line before the reminder's own text; when that text is
    // empty, no line breaks are added.
    for (const Case& c : cases) EXPECT_EQ(text_with_saying(libraries, c.text, c.draw), c.expected);
    // With no saying anywhere the text must come back unchanged, without a leading blank line.
    const std::vector<CartoonLibrary> without{builtin_library(), library_with_sayings(none)};
    EXPECT_EQ(text_with_saying(without, "Lunch!", 0), "Lunch!");
}

// What the rules asked the audio for, in order.
struct RecordingSounds {
    std::vector<std::string> playable; // names that are found and play
    std::vector<std::string> played;   // names, "tones:N" for N notes

    // Both callbacks capture `this`, so the recorder must stay in place and outlive the sink it
    // hands out.
    SoundSink sink() {
        SoundSink s;
        s.play_named = [this](std::string_view name) {
            // The returned flag is what the rules act on: false makes them go on to their next
            // choice. Misses are recorded as well, so the tests see each attempt and not just the
            // sound that played.
            const bool plays = std::find(playable.begin(), playable.end(), name) != playable.end();
            played.push_back(std::string(plays ? "" : "miss:") + std::string(name));
            return plays;
        };
        s.play_tones = [this](std::span<const ToneNote> notes) {
            // The beep is recognised by the address of its array, not by its notes. The rules must
            // therefore pass DEFAULT_BEEP itself; a copy would be recorded as "tones:N".
            played.push_back(notes.data() == DEFAULT_BEEP.data() ? "beep" : "tones:" + std::to_string(notes.size()));
        };
        return s;
    }
};

// Each step is tried only when the ones before it gave no sound. The beep flag matters at the last
// step alone, so the owl's tones play with or without it. The result is true when a named sound or
// the pop-up's own tones played, and false for the beep or silence.
TEST(PlayCreationSound, TriesReminderSoundThenPopUpSoundThenTonesThenBeep) {
    PopupEntry owl = builtin_library().entries[5];
    PopupEntry owl_with_sound = owl;
    owl_with_sound.sound = "hoot.wav";
    PopupEntry character = entry("fig", PopupKind::Character);
    // This sets a sound whose name is empty, which differs from having no sound. The rules try it
    // and record "miss:", whereas an empty sound on the reminder is skipped.
    character.sound = "";
    struct Case {
        const char* name;
        std::string sound;
        bool beep;
        std::optional<PopupEntry> popup;
        std::vector<std::string> playable;
        std::vector<std::string> played;
        bool first_cue;
    };
    const std::string owl_tones = "tones:" + std::to_string(std::size(builtin_tones::OWL));
    const Case cases[] = {
        {"reminder sound plays", "ding.wav", true, owl_with_sound, {"ding.wav", "hoot.wav"}, {"ding.wav"}, true},
        {"pop-up sound after a miss",
         "ding.wav",
         false,
         owl_with_sound,
         {"hoot.wav"},
         {"miss:ding.wav", "hoot.wav"},
         true},
        {"built-in tones, beep flag or not", "", true, owl, {}, {owl_tones}, true},
        {"tones after both misses",
         "ding.wav",
         false,
         owl_with_sound,
         {},
         {"miss:ding.wav", "miss:hoot.wav", owl_tones},
         true},
        // An empty pop-up sound name is tried too.
        {"character: beep last", "", true, character, {}, {"miss:", "beep"}, false},
        {"message alert with beep", "", true, std::nullopt, {}, {"beep"}, false},
        {"message alert, nothing asked", "", false, std::nullopt, {}, {}, false},
        {"message alert, sound missing, no beep", "gone.wav", false, std::nullopt, {}, {"miss:gone.wav"}, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that `played` holds the attempts of that case alone.
        RecordingSounds sounds{c.playable, {}};
        Reminder r;
        r.sound = c.sound;
        r.beep = c.beep;
        EXPECT_EQ(play_creation_sound(sounds.sink(), r, c.popup), c.first_cue) << c.name;
        EXPECT_EQ(sounds.played, c.played) << c.name;
    }
}

// A named sound is the only attempt: when it misses, nothing follows, even with the beep flag set.
// The beep is played only if the reminder names no sound and the flag is on.
TEST(PlayCommandSound, PlaysTheSoundWithoutFallbackOrTheBeep) {
    struct Case {
        std::string sound;
        bool beep;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"ding.wav", true, {"miss:ding.wav"}},
        {"", true, {"beep"}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Nothing is listed as playable, so the named sound misses and any fallback would show up
        // in `played`.
        RecordingSounds sounds;
        Reminder r;
        r.sound = c.sound;
        r.beep = c.beep;
        play_command_sound(sounds.sink(), r);
        EXPECT_EQ(sounds.played, c.played) << c.sound;
    }
}

// The one name is the reminder's sound if it has one, otherwise the pop-up's. After a miss the
// rules go straight to the pop-up's tones, or to the beep when there are none.
TEST(PlayAgainSound, TriesOneNameThenTonesThenTheBeepWhateverTheBeepFlag) {
    PopupEntry owl = builtin_library().entries[5];
    owl.sound = "hoot.wav";
    PopupEntry bell = builtin_library().entries[1];
    const std::string bell_tones = "tones:" + std::to_string(std::size(builtin_tones::BELL));
    struct Case {
        const char* name;
        std::string sound;
        std::optional<PopupEntry> popup;
        std::vector<std::string> playable;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"reminder sound", "ding.wav", owl, {"ding.wav"}, {"ding.wav"}},
        // Only one name: the pop-up's is not tried after the reminder's.
        {"one name only",
         "ding.wav",
         owl,
         {"hoot.wav"},
         {"miss:ding.wav", "tones:" + std::to_string(std::size(builtin_tones::OWL))}},
        {"pop-up sound", "", owl, {"hoot.wav"}, {"hoot.wav"}},
        {"built-in tones", "", bell, {}, {bell_tones}},
        {"beep for a message", "", std::nullopt, {}, {"beep"}},
        {"beep after a miss", "gone.wav", std::nullopt, {}, {"miss:gone.wav", "beep"}},
    };
    for (const Case& c : cases) {
        RecordingSounds sounds{c.playable, {}};
        Reminder r;
        r.sound = c.sound;
        // The flag is off in every case, so each "beep" expected above shows that this rule
        // ignores it.
        r.beep = false;
        play_again_sound(sounds.sink(), r, c.popup);
        EXPECT_EQ(sounds.played, c.played) << c.name;
    }
}

// Pre-minders and snoozed reminders carry only the name. The other four kinds add the time in
// brackets after two spaces, with the weekday worked out from the date and the day padded to two
// digits, as in "Dec 07".
TEST(AlertTitle, NamesTheKindAndTheTimeInEnglish) {
    LocalDateTime now;
    now.date = std::chrono::year{2026} / December / 7;
    now.hour = 9;
    now.minute = 5;
    now.second = 3;
    EXPECT_EQ(alert_title("Tea", FireKind::PreMinder, now), "Pingwick Pre-Minder - Tea");
    EXPECT_EQ(alert_title("Tea", FireKind::Snoozed, now), "Pingwick Snoozed Reminder - Tea");
    for (const FireKind kind : {FireKind::Scheduled, FireKind::Startup, FireKind::Shutdown, FireKind::Test}) {
        EXPECT_EQ(alert_title("Tea", kind, now), "Pingwick - Tea  (Mon Dec 07 09:05:03 2026)");
    }
    // Control characters of the name show as "?", as in the event log.
    EXPECT_EQ(alert_title("\x1b[31mTea\x07\tfor\ntwo", FireKind::PreMinder, now),
              "Pingwick Pre-Minder - ?[31mTea??for?two");
    // The two bytes of the accented letter are no control characters and stay as they are; only
    // the delete character 0x7f becomes "?".
    EXPECT_EQ(alert_title("T\xc3\xa9\x7f", FireKind::Test, now), "Pingwick - T\xc3\xa9?  (Mon Dec 07 09:05:03 2026)");
}

// The mask is 2^30 - 1 = 0x3fffffff. In 0x40000001 bit 30 is dropped and bit 0 remains, which
// leaves 1.
TEST(AlertSeed, KeepsTheLow30Bits) {
    EXPECT_EQ(alert_seed(0xffffffffffffffffull), 0x3fffffffu);
    EXPECT_EQ(alert_seed(0x40000001ull), 1u);
}

// The action is quoted exactly as it stands, even when it is only spaces, with a blank line
// between it and the error.
TEST(ExecutionProblem, PutsTheActionAndTheErrorOnLinesOfTheirOwn) {
    EXPECT_EQ(execution_problem_text("   ", "The command is empty."),
              "Can't execute this action:\n   \n\nThe command is empty.");
}

} // namespace
} // namespace pingwick
