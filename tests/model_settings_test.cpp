/*
 * Checks the settings from text to disk and back. Parsing turns bytes into a whole settings value
 * or refuses them altogether; loading puts the defaults in place of a missing or refused file and
 * fixes the version; saving writes the exact JSON text that the formatting tests pin. Parser and
 * formatter are tested on strings alone, while the tests that touch the disk use a fixture that
 * points APPDATA into a temporary folder. The last tests cover the list of remembered messages,
 * copying, and the names for damaged files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

// Every test sees the application-data folder inside its own temporary folder.
class SettingsFile : public testing::Test {
protected:
    // Must come before a test asks for a default, as the default paths are derived from APPDATA.
    void SetUp() override { ASSERT_TRUE(platform::set_env("APPDATA", platform::path_text(folder_.path()))); }

    // Spells out the expected path by hand instead of calling settings_path(), so that the two can
    // be compared.
    std::filesystem::path file() const { return folder_.path() / "Pingwick" / "settings.json"; }

    // Writes the text as it stands, without going through the formatter, so a test can put broken
    // or outdated content in place.
    void write(std::string_view text) {
        std::filesystem::create_directories(file().parent_path());
        ASSERT_TRUE(platform::write_file_atomic(file(), text).ok());
    }

    // The marker tells a missing file from an empty one and cannot be mistaken for settings text.
    std::string read_back() const {
        const auto bytes = platform::read_file(file());
        if (!bytes) return "<missing>";
        return std::string(bytes->begin(), bytes->end());
    }

    test::EnvGuard appdata_{"APPDATA"};
    test::TempFolder folder_{"settings"};
};

// The length is passed along with the pointer, so NUL bytes inside the text or after it reach the
// parser. No value in the result means that the text was refused.
std::optional<Settings> parse(std::string_view text) {
    return parse_settings({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST_F(SettingsFile, FolderAndDefaultsFollowTheApplicationDataFolder) {
    EXPECT_EQ(app_data_dir(), folder_.path() / "Pingwick");
    EXPECT_EQ(settings_path(), file());
    const Settings defaults = default_settings();
    EXPECT_EQ(defaults.reminder_file, platform::path_text(folder_.path() / "Pingwick" / "myevents.evt"));
    EXPECT_EQ(defaults.sound_dir, platform::path_text(folder_.path() / "Pingwick" / "sounds"));
    EXPECT_EQ(defaults.log_file, "");
    EXPECT_TRUE(defaults.sound_enabled);
    EXPECT_TRUE(defaults.color_highlights);
    EXPECT_FALSE(defaults.start_with_windows);
    EXPECT_EQ(defaults.anim_speed, 100u);
    EXPECT_EQ(defaults.last_started, "");
    EXPECT_TRUE(defaults.stored_messages.empty());
    EXPECT_TRUE(defaults.confirm_close);
    EXPECT_EQ(defaults.version, 2u);
    // Nothing is created until something is written.
    EXPECT_FALSE(std::filesystem::exists(app_data_dir()));
}

TEST(SettingsText, DefaultsFormPinsEveryByte) {
    Settings s = default_settings();
    // The default paths depend on the machine, so they are replaced by fixed ones before the bytes
    // are compared.
    s.reminder_file = R"(C:\Users\Ann\AppData\Roaming\Pingwick\myevents.evt)";
    s.sound_dir = R"(C:\Users\Ann\AppData\Roaming\Pingwick\sounds)";
    // Pins the order of the members, the indent of two spaces, the short form of an empty list and
    // the absence of a line break at the end.
    EXPECT_EQ(settings_json_text(s),
              "{\n"
              "  \"reminder_file\": \"C:\\\\Users\\\\Ann\\\\AppData\\\\Roaming\\\\Pingwick\\\\myevents.evt\",\n"
              "  \"log_file\": \"\",\n"
              "  \"sound_dir\": \"C:\\\\Users\\\\Ann\\\\AppData\\\\Roaming\\\\Pingwick\\\\sounds\",\n"
              "  \"sound_enabled\": true,\n"
              "  \"color_highlights\": true,\n"
              "  \"start_with_windows\": false,\n"
              "  \"anim_speed\": 100,\n"
              "  \"last_started\": \"\",\n"
              "  \"stored_messages\": [],\n"
              "  \"confirm_close\": true,\n"
              "  \"version\": 2\n"
              "}");
}

TEST(SettingsText, StoredMessagesAndEscapesPinEveryByte) {
    Settings s;
    s.reminder_file = "r";
    s.log_file = "say \"hi\"\ttab";
    s.sound_dir = "\x01\x1f\x7f\xC3\xA9\b\f\r\n/";
    s.sound_enabled = false;
    s.start_with_windows = true;
    // The largest 32-bit value; it must not come out negative or in exponent form.
    s.anim_speed = 4294967295u;
    s.last_started = "2026-12-21";
    s.stored_messages = {"first", "second"};
    s.confirm_close = false;
    EXPECT_EQ(settings_json_text(s), "{\n"
                                     "  \"reminder_file\": \"r\",\n"
                                     "  \"log_file\": \"say \\\"hi\\\"\\ttab\",\n"
                                     "  \"sound_dir\": \"\\u0001\\u001f\x7f\xC3\xA9\\b\\f\\r\\n/\",\n"
                                     "  \"sound_enabled\": false,\n"
                                     "  \"color_highlights\": true,\n"
                                     "  \"start_with_windows\": true,\n"
                                     "  \"anim_speed\": 4294967295,\n"
                                     "  \"last_started\": \"2026-12-21\",\n"
                                     "  \"stored_messages\": [\n"
                                     "    \"first\",\n"
                                     "    \"second\"\n"
                                     "  ],\n"
                                     "  \"confirm_close\": false,\n"
                                     "  \"version\": 2\n"
                                     "}");
    // Parsing undoes each escape: the result has to equal the original in all fields, not just in
    // those set above.
    const auto back = parse(settings_json_text(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(SettingsText, InvalidUtf8IsWrittenAsReplacementSoTheFileStillReads) {
    Settings s = default_settings();
    // None of these three bytes can start or continue a valid sequence here, so each becomes its
    // own U+FFFD, written EF BF BD. The literal is split because the "e" of "end" would otherwise
    // be read as one more hex digit of the escape.
    s.log_file = "bad\xFF\xC0\xAF"
                 "end";
    const auto back = parse(settings_json_text(s));
    ASSERT_TRUE(back) << "a file we wrote must read back";
    EXPECT_EQ(back->log_file, "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                              "end");
}

// Each row: file content and what loading gives (none = the full defaults).
struct LoadCase {
    const char* what;
    std::string content;
    std::function<void(Settings&)> expect; // applied to the defaults; empty = defaults
};

// Members that are absent keep their defaults, so each row states just what its content changes.
// Unknown members are skipped, even when repeated, but their values still have to be valid JSON.
TEST(SettingsParse, LoaderRules) {
    const std::vector<LoadCase> cases = {
        {"single member", R"({"anim_speed": 50})", [](Settings& s) { s.anim_speed = 50; }},
        {"empty object", "{}", {}},
        {"white space around", " \t\r\n{ \"log_file\" : \"x\" }\r\n\t ", [](Settings& s) { s.log_file = "x"; }},
        {"unknown member skipped", R"({"anim_sped": 50, "log_file": "x"})", [](Settings& s) { s.log_file = "x"; }},
        {"unknown nested value skipped", R"({"extra": {"a": [1, -2.5e+3, {"b": null}, true]}, "anim_speed": 7})",
         [](Settings& s) { s.anim_speed = 7; }},
        {"unknown member repeated", R"({"x": 1, "x": 2})", {}},
        {"names are case-sensitive", R"({"Anim_Speed": 50})", {}},
        {"escaped key name", R"({"anim\u005fspeed": 9})", [](Settings& s) { s.anim_speed = 9; }},
        {"version forced later, kept here", R"({"version": 7})", [](Settings& s) { s.version = 7; }},
        {"largest u32", R"({"anim_speed": 4294967295})", [](Settings& s) { s.anim_speed = 4294967295u; }},
        {"zero", R"({"anim_speed": 0})", [](Settings& s) { s.anim_speed = 0; }},
        {"all eleven", R"({"reminder_file":"a","log_file":"b","sound_dir":"c","sound_enabled":false,
           "color_highlights":false,"start_with_windows":true,"anim_speed":1,"last_started":"d",
           "stored_messages":["e","f"],"confirm_close":false,"version":2})",
         [](Settings& s) {
             // Filled by position in the order of the fields, which is also the order in which the
             // array form assigns its elements.
             s = Settings{"a", "b", "c", false, false, true, 1, "d", {"e", "f"}, false, 2};
         }},
        {"string escapes", R"({"log_file": "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"})",
         [](Settings& s) { s.log_file = "\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80"; }},
        {"array form, two elements", R"(["a", "b"])", [](Settings& s) { s.reminder_file = "a", s.log_file = "b"; }},
        {"array form, empty", "[]", {}},
        {"array form, eleven", R"(["a","b","c",true,true,false,5,"",[],true,3])",
         [](Settings& s) {
             // The other six elements of this array equal the defaults, so they need no line here.
             s.reminder_file = "a", s.log_file = "b", s.sound_dir = "c", s.anim_speed = 5, s.version = 3;
         }},
        {"25 stored messages",
         [] {
             std::string t = R"({"stored_messages": [)";
             // Puts a comma before each element except the first, giving "m0","m1" and so on. The
             // parser keeps all 25; the limit of 20 is applied when a message is remembered, not
             // when a file is read.
             for (int i = 0; i < 25; ++i) t += (i ? ",\"m" : "\"m") + std::to_string(i) + "\"";
             return t + "]}";
         }(),
         [](Settings& s) {
             for (int i = 0; i < 25; ++i) s.stored_messages.push_back("m" + std::to_string(i));
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Settings expected = default_settings();
        // A row without a function expects the plain defaults. Calling an empty std::function
        // would throw, hence the check.
        if (c.expect) c.expect(expected);
        const auto got = parse(c.content);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, expected);
    }
}

// One fault anywhere refuses the whole text, even where the members before it were good. Numbers
// must be plain unsigned integers as written: 50.0, 5e1 and -0 are refused although their values
// would fit. The row with 100000 nested lists must end in a refusal, not in an exhausted stack.
TEST(SettingsParse, EveryBrokenFileIsRefused) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"only white space", "  \n"},
        {"byte-order mark", "\xEF\xBB\xBF{}"},
        {"not UTF-8", "{\"log_file\": \"\xFF\"}"},
        {"overlong UTF-8", "{\"log_file\": \"\xC0\xAF\"}"},
        {"encoded surrogate", "{\"log_file\": \"\xED\xA0\x80\"}"},
        {"bad UTF-8 outside strings", "{} \xFF"},
        {"wrong type", R"({"sound_enabled": "yes"})"},
        {"null value", R"({"log_file": null})"},
        {"number as string", R"({"anim_speed": "50"})"},
        {"trailing comma", R"({"anim_speed": 50,})"},
        {"duplicate key", R"({"log_file": "a", "log_file": "b"})"},
        {"trailing text", R"({} x)"},
        {"two values", R"({} {})"},
        {"u32 overflow", R"({"anim_speed": 4294967296})"},
        {"huge number", R"({"anim_speed": 99999999999999999999999})"},
        {"negative", R"({"anim_speed": -1})"},
        {"negative zero", R"({"anim_speed": -0})"},
        {"fraction", R"({"anim_speed": 50.0})"},
        {"exponent", R"({"anim_speed": 5e1})"},
        {"leading zero", R"({"anim_speed": 050})"},
        {"message not a string", R"({"stored_messages": ["a", 1]})"},
        {"messages not a list", R"({"stored_messages": "a"})"},
        {"list trailing comma", R"({"stored_messages": ["a",]})"},
        {"raw control character", "{\"log_file\": \"a\tb\"}"},
        {"unknown escape", R"({"log_file": "\q"})"},
        {"short unicode escape", R"({"log_file": "\u12"})"},
        {"lone high surrogate", R"({"log_file": "\ud83d"})"},
        {"lone low surrogate", R"({"log_file": "\ude00"})"},
        {"unterminated string", R"({"log_file": "abc)"},
        {"unterminated object", R"({"log_file": "abc")"},
        {"missing colon", R"({"log_file" "abc"})"},
        {"single quotes", R"({'log_file': 'abc'})"},
        {"top-level string", R"("text")"},
        {"top-level null", "null"},
        {"top-level number", "2"},
        {"array of twelve", R"(["a","b","c",true,true,false,5,"",[],true,3,"more"])"},
        {"array with wrong type", R"([1])"},
        {"bad unknown value", R"({"x": [1 2]})"},
        {"bad unknown number", R"({"x": 01})"},
        {"bad unknown literal", R"({"x": nul})"},
        {"deep unknown nesting", "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& [what, content] : cases) {
        EXPECT_FALSE(parse(content)) << what;
    }
}

// The reader sees the JSON library's events one at a time: a key's rules hold
// for the file's own members only, a skipped value may nest 129 containers
// deep, and every value is checked against its key's type as it arrives.
TEST(SettingsParse, EventsAreCheckedAgainstTheKeyTheyBelongTo) {
    // Places the nested lists before a known member. Getting 3 for anim_speed then shows that the
    // reader found the end of the skipped value and went on in the right place. The outer object
    // is not counted in the depth, so 129 passes and 130 is refused.
    const auto skipped_nesting = [](int depth) {
        return "{\"x\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"anim_speed\": 3}";
    };
    // Names inside a skipped value must neither set a member, nor be checked for type, nor count
    // as duplicates of the file's own members.
    const std::vector<std::pair<const char*, std::string>> read = {
        {"skipped member nested 129 deep", skipped_nesting(129)},
        {"keys inside a skipped value are not the file's",
         R"({"x": {"anim_speed": "no", "anim_speed": null}, "anim_speed": 3})"},
        {"skipped list of objects", R"({"x": [{"log_file": 1}, {"version": []}], "y": -1.5, "anim_speed": 3})"},
    };
    for (const auto& [what, content] : read) {
        const auto got = parse(content);
        ASSERT_TRUE(got) << what;
        EXPECT_EQ(got->anim_speed, 3u) << what;
        EXPECT_EQ(got->log_file, "") << what;
    }

    // The duplicate rows show that equal values do not excuse a repeated key, and that a skipped
    // value in between does not make the reader forget the keys it has seen. 8589934591 is 2^33 -
    // 1: cut to 32 bits it would pass as 4294967295, so the range has to be checked before the
    // value is narrowed. The rows with a NUL byte give the length explicitly, because a string
    // built from a bare literal ends at the first NUL.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"skipped member nested 200 deep", skipped_nesting(200)},
        {"skipped member nested 130 deep", skipped_nesting(130)},
        {"duplicate key with the same value", R"({"anim_speed": 3, "anim_speed": 3})"},
        {"duplicate key around a skipped one", R"({"anim_speed": 3, "x": {"anim_speed": 3}, "anim_speed": 3})"},
        {"object for a text", R"({"log_file": {}})"},
        {"list for a text", R"({"log_file": ["a"]})"},
        {"list for a number", R"({"anim_speed": []})"},
        {"number for a flag", R"({"sound_enabled": 1})"},
        {"flag for a number", R"({"anim_speed": true})"},
        {"list inside the message list", R"({"stored_messages": [["a"]]})"},
        {"object inside the message list", R"({"stored_messages": [{}]})"},
        {"null inside the message list", R"({"stored_messages": [null]})"},
        {"array form, object element", R"([{}])"},
        {"array form, flag for a text", R"([true])"},
        {"array form, list for a text", R"([[]])"},
        {"33-bit number", R"({"anim_speed": 8589934591})"},
        {"33-bit version", R"({"version": 4294967296})"},
        {"33-bit number in the array form", R"(["a","b","c",true,true,false,4294967296])"},
        // The JSON library refuses a number past a double's range wherever it stands.
        {"skipped number past a double's range", R"({"x": 1e400})"},
        {"NUL byte after the value", std::string("{}\0", 3)},
        {"NUL byte and text after the value", std::string("{}\0x", 4)},
        {"NUL byte inside a text", std::string("{\"log_file\": \"a\0\"}", 18)},
    };
    for (const auto& [what, content] : refused) {
        EXPECT_FALSE(parse(content)) << what;
    }
}

// The valid anim_speed comes before the wrong type in this text and is still not kept: a refused
// file gives the defaults as a whole, never a mixture. The file stays as it is, so its content is
// not lost by starting the program.
TEST_F(SettingsFile, LoadFallsBackToDefaultsAndWritesNothing) {
    EXPECT_EQ(load_settings(file()), default_settings()) << "missing file";
    EXPECT_FALSE(std::filesystem::exists(file()));

    write(R"({"anim_speed": 50, "sound_enabled": "yes"})");
    EXPECT_EQ(load_settings(file()), default_settings());
    EXPECT_EQ(read_back(), R"({"anim_speed": 50, "sound_enabled": "yes"})") << "the broken file is left alone";
}

// The parser keeps the version it finds, and load_settings sets it to 2 afterwards, for a higher
// number as well as for a lower one. The other members keep the values from the file.
TEST_F(SettingsFile, LoadForcesVersionTwo) {
    write(R"({"version": 7, "anim_speed": 50})");
    Settings s = load_settings(file());
    EXPECT_EQ(s.version, 2u);
    EXPECT_EQ(s.anim_speed, 50u);
    write(R"({"version": 1, "log_file": "l"})");
    s = load_settings(file());
    EXPECT_EQ(s.version, 2u);
    EXPECT_EQ(s.log_file, "l");
}

TEST_F(SettingsFile, SaveCreatesTheFolderAndReadsBackWithoutUnknownMembers) {
    write(R"({"anim_sped": 50, "color_highlights": false})");
    // Takes the folder away, so that save_settings has to create it before it can write.
    std::filesystem::remove_all(file().parent_path());
    Settings s = default_settings();
    s.color_highlights = false;
    s.stored_messages = {"a \"quoted\" one", "C:\\path"};
    s.last_started = "2026-12-21";
    save_settings(s, file());
    // The file holds exactly the formatter's text, with nothing added on the way to the disk.
    EXPECT_EQ(read_back(), settings_json_text(s));
    EXPECT_EQ(read_back().find("anim_sped"), std::string::npos);
    EXPECT_EQ(load_settings(file()), s);
    // Only the file itself is left in the folder: the temporary file was renamed.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file().parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(SettingsFile, SaveFailureIsIgnoredAndLeavesTheOldFile) {
    write("{}");
    // A folder where the file should be: the write cannot replace it.
    const std::filesystem::path blocked = folder_.path() / "blocked";
    std::filesystem::create_directories(blocked / "settings.json");
    save_settings(default_settings(), blocked / "settings.json");
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "settings.json"));
    EXPECT_EQ(read_back(), "{}");
}

// The newest message stands first, a repeated one moves to the front, and the list is held to 20.
// The return value is true when the message was accepted and false when there was nothing but
// white space, which leaves the list as it was.
TEST(RememberMessage, Rules) {
    Settings s;
    // The no-break space counts as white space too, so this text is empty after trimming.
    EXPECT_FALSE(remember_message(s, " \t\u00A0\n"));
    EXPECT_TRUE(s.stored_messages.empty());

    s.stored_messages = {"a", "b", "c"};
    // Trimming comes before the search. "  b \n" therefore matches the stored "b", which leaves
    // its old place and goes to the front.
    EXPECT_TRUE(remember_message(s, "  b \n"));
    EXPECT_EQ(s.stored_messages, (std::vector<std::string>{"b", "a", "c"})) << "moved to the front, not duplicated";

    EXPECT_TRUE(remember_message(s, "B"));
    EXPECT_EQ(s.stored_messages, (std::vector<std::string>{"B", "b", "a", "c"})) << "case-sensitive";

    s.stored_messages.clear();
    // Fills the list to its limit with m0 to m19, m0 being the newest. Adding one more pushes out
    // m19, which leaves m18 at the end.
    for (int i = 0; i < 20; ++i) s.stored_messages.push_back("m" + std::to_string(i));
    EXPECT_TRUE(remember_message(s, "new"));
    ASSERT_EQ(s.stored_messages.size(), 20u);
    EXPECT_EQ(s.stored_messages.front(), "new");
    EXPECT_EQ(s.stored_messages.back(), "m18") << "the oldest is dropped";

    // The text may be one of the entries themselves.
    const std::string& last = s.stored_messages.back();
    // The argument refers to an element of the very list that is being rearranged. The text has to
    // be copied before the list changes, or the reference would point to a moved or removed
    // element. The size stays at 20, since an entry is moved and none is added.
    EXPECT_TRUE(remember_message(s, last));
    EXPECT_EQ(s.stored_messages.front(), "m18");
    EXPECT_EQ(s.stored_messages.size(), 20u);
}

TEST_F(SettingsFile, AddStoredMessageSavesOnlyWhenSomethingChanged) {
    Settings s = default_settings();
    // White space alone is not remembered, so no save follows and the file is not even created.
    add_stored_message(s, "   ", file());
    EXPECT_FALSE(std::filesystem::exists(file())) << "a text of spaces saves nothing";

    std::string many = R"({"stored_messages": [)";
    // More messages than the limit, as a file edited by hand may hold. Loading keeps all 25;
    // adding one then cuts the list to "hello" followed by m0 to m18.
    for (int i = 0; i < 25; ++i) many += (i ? ",\"m" : "\"m") + std::to_string(i) + "\"";
    write(many + "]}");
    s = load_settings(file());
    ASSERT_EQ(s.stored_messages.size(), 25u);
    add_stored_message(s, " hello ", file());
    EXPECT_EQ(s.stored_messages.size(), 20u);
    EXPECT_EQ(s.stored_messages.front(), "hello");
    // The shortened list has to be on the disk as well, not just in memory.
    EXPECT_EQ(load_settings(file()).stored_messages, s.stored_messages);
}

// Both a list and a plain text are changed in the copy, as neither may share storage with the
// original.
TEST(CopySettings, IsIndependent) {
    Settings a = default_settings();
    a.stored_messages = {"x"};
    Settings b = copy_settings(a);
    b.stored_messages.push_back("y");
    b.log_file = "changed";
    EXPECT_EQ(a.stored_messages.size(), 1u);
    EXPECT_EQ(a.log_file, "");
}

// The mark goes between the stem and the extension, and the folder stays the same. Number 1 is
// written without a figure, and from 2 on the number follows a hyphen, so a caller can count
// upwards to get a new name each time.
TEST(DamagedSettingsPath, CountsFromTheNameThatSaysSo) {
    const std::filesystem::path settings = std::filesystem::path("dir") / "settings.json";
    EXPECT_EQ(damaged_settings_path(settings, 1), std::filesystem::path("dir") / "settings.damaged.json");
    EXPECT_EQ(damaged_settings_path(settings, 2), std::filesystem::path("dir") / "settings.damaged-2.json");
    EXPECT_EQ(damaged_settings_path(settings, 10), std::filesystem::path("dir") / "settings.damaged-10.json");
}

} // namespace
} // namespace pingwick
