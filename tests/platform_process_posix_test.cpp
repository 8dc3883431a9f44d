// Child processes on Linux: the nearest thing to cmd's start is /bin/sh -c,
// detached and not waited for; there is no registry.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;

// The child runs on its own; give it a generous bound to show its effect.
bool wait_for_file(const fs::path& path, const std::string& content) {
    // 1000 tries 20 ms apart give the child at least 20 seconds. The whole content is compared,
    // not mere existence, because a shell redirection creates the file empty before printf fills
    // it.
    for (int i = 0; i < 1000; ++i) {
        auto bytes = read_file(path);
        if (bytes.ok() && std::string(bytes->begin(), bytes->end()) == content) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(StartCommandPosix, RunsTheTrimmedCommandThroughTheShellWithoutWaiting) {
    test::TempFolder dir("process");
    const fs::path go = dir.path() / "go";
    const fs::path marker = dir.path() / "marker file.txt";
    // The command waits (for at most 20 s) until the test lets it go, which
    // the test can do only after start_command has returned.
    const std::string go_file = "'" + path_text(go) + "'";
    // The loop gives up after 400 rounds of 0.05 s, and marker is written only if go exists by
    // then. Were start_command to wait for its child, go would be created too late and marker
    // would never appear. The spaces at both ends are there to be trimmed, and the one in marker's
    // name needs the quotes.
    const std::string command = "  i=0; while [ ! -e " + go_file +
                                " ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; " + "[ -e " + go_file +
                                " ] && printf started > '" + path_text(marker) + "'  ";
    ASSERT_TRUE(start_command(command, true).ok());
    ASSERT_TRUE(write_file_atomic(go, "").ok());
    EXPECT_TRUE(wait_for_file(marker, "started"));
}

TEST(StartCommandPosix, ACommandThatBeginsWithADashIsTheCommandNotShellOptions) {
    // The shell would otherwise read the text as its own switches ("-i", "-s"
    // and the like) and never run it.
    test::TempFolder dir("process");
    const fs::path marker = dir.path() / "dash.txt";
    // Taken as a command, -v is merely not found; its message is discarded and the shell goes on
    // to the printf after the semicolon. Taken as an option, it would swallow the text and leave
    // no marker.
    const std::string command = "-v 2>/dev/null; printf started > '" + path_text(marker) + "'";
    ASSERT_TRUE(start_command(command, false).ok());
    EXPECT_TRUE(wait_for_file(marker, "started"));
}

// The result covers the start alone. An exit status such as this 9 is to be had from
// launch_command and poll_launch.
TEST(StartCommandPosix, ACommandThatFailsAfterTheStartIsNotSeen) { EXPECT_TRUE(start_command("exit 9", false).ok()); }

// The current folder changed for the life of a test: where a hostile name's
// "touch PWN" would land.
class InFolder {
public:
    // The old folder is saved before the change, since members are initialised ahead of the
    // constructor's body. The current folder belongs to the whole process, so copies are
    // forbidden: a second destructor would set it again. Declare it after the TempFolder it points
    // into, so that it is destroyed first and the process has left the folder by the time the
    // TempFolder goes.
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path saved_;
};

// The script names its shell by full path and so still starts when a test points PATH elsewhere.
// The execute bit is needed because these files are run directly. A failed ASSERT here leaves only
// this helper, not the calling test.
void write_script(const fs::path& path, const std::string& body) {
    ASSERT_TRUE(write_file_atomic(path, "#!/bin/sh\n" + body).ok());
    fs::permissions(path, fs::perms::owner_all);
}

// Names that a shell would run, each creating "PWN" in the current folder.
std::vector<std::string> hostile_file_names() {
    // Between them the names hold command substitution in both spellings, semicolons, both kinds
    // of quote and a newline. None contains a slash, so each can be created as a single file in a
    // folder.
    return {"$(touch PWN).txt", "`touch PWN`.txt",      "x;touch PWN;y.txt",
            "it's here",        "say \"hi\";touch PWN", "two\nlines;touch PWN"};
}

TEST(StartCommandPosix, AFileNamedLikeShellCodeIsOpenedAsItselfAndRunsNothing) {
    test::TempFolder dir("process");
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    const fs::path opened = dir.path() / "opened";
    // A stand-in opener that writes down the one argument it was given.
    write_script(bin / "xdg-open", "printf '%s' \"$#:$1\" > '" + path_text(opened) + "'\n");
    const test::EnvGuard path_guard("PATH");
    set_env("PATH", path_text(bin));
    const fs::path work = dir.path() / "work";
    fs::create_directories(work);
    const InFolder in_folder(work);

    for (const std::string& name : hostile_file_names()) {
        const std::string file = path_text(work / name);
        ASSERT_TRUE(write_file_atomic(work / name, "a document").ok());
        // The same file is named in three ways: bare, as the program quotes it, and in plain
        // double quotes.
        for (const std::string& command : {file, quote_path_for_command_line(file), "\"" + file + "\""}) {
            // Inside double quotes a shell still expands $ and backticks, and a further quote ends
            // the word, so such text is truly a command and is skipped. The search starts after
            // the opening quote and must first meet the closing one: "x;touch PWN;y.txt" in quotes
            // passes, while $(touch PWN).txt stops at its dollar sign.
            if (command.front() == '"' && command.find_first_of("$`\"", 1) != command.size() - 1) continue;
            // The three spellings expect identical content, so a file left by the previous one
            // would satisfy the wait at once.
            fs::remove(opened);
            ASSERT_TRUE(start_command(command, false).ok()) << command;
            EXPECT_TRUE(wait_for_file(opened, "1:" + file)) << command;
        }
    }
    const std::string url = "http://example.invalid/$(touch PWN)";
    fs::remove(opened);
    ASSERT_TRUE(start_command(url, false).ok());
    EXPECT_TRUE(wait_for_file(opened, "1:" + url));
    EXPECT_FALSE(fs::exists(work / "PWN"));
}

TEST(StartCommandPosix, WithNoOpenerOnThePathAFileOrUrlIsRefusedNotRunByTheShell) {
    test::TempFolder dir("process");
    const fs::path empty = dir.path() / "empty";
    fs::create_directories(empty);
    const test::EnvGuard path_guard("PATH");
    // An empty folder as the whole PATH makes the search for an opener come up with nothing.
    set_env("PATH", path_text(empty));
    const InFolder in_folder(dir.path());
    std::vector<std::string> commands = {"http://example.invalid/$(touch PWN)"};
    for (const std::string& name : hostile_file_names()) {
        ASSERT_TRUE(write_file_atomic(dir.path() / name, "a document").ok());
        commands.push_back(path_text(dir.path() / name));
        commands.push_back(quote_path_for_command_line(path_text(dir.path() / name)));
    }
    for (const std::string& command : commands) {
        // The refusal comes back from the launch itself, so there is no child to poll and the text
        // can be compared directly.
        const Result<CommandLaunch> launched = launch_command(command, false);
        ASSERT_FALSE(launched.ok()) << command;
        EXPECT_EQ(launched.error(), NO_OPENER_TEXT);
    }
    // Give a shell fallback, had there been one, time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir.path() / "PWN"));
}

TEST(StartCommandPosix, ABrowsedPathRunsAsItselfWithTheArgumentsTypedAfterIt) {
    test::TempFolder dir("process");
    const fs::path out = dir.path() / "out";
    const InFolder in_folder(dir.path());
    for (const std::string& name : hostile_file_names()) {
        const fs::path program = dir.path() / name;
        write_script(program, "printf '%s' \"$1\" > '" + path_text(out) + "'\n");
        // Every program writes the same word, so the previous output must go before the next
        // start.
        fs::remove(out);
        // With an argument after it, the text is no longer a lone file name but a command line for
        // the shell. The quoting is what keeps the path one word there, and the script records $1
        // to show that "typed" came through as its first argument.
        ASSERT_TRUE(start_command(quote_path_for_command_line(path_text(program)) + " typed", false).ok());
        EXPECT_TRUE(wait_for_file(out, "typed")) << name;
        fs::remove(program);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "PWN"));
}

// Polls the launch as the frame loop does, until the shell has ended.
CommandLaunch ended_launch(const std::string& command) {
    // A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value; the explicit return then keeps the failed Result from being dereferenced.
    Result<CommandLaunch> launched = launch_command(command, false);
    EXPECT_TRUE(launched.ok()) << command;
    if (!launched) return {};
    CommandLaunch launch = std::move(*launched);
    // Stops at an exit status, a start error or a lost channel, whichever comes first. The 1000
    // rounds of 20 ms bound the wait for a command that never ends.
    for (int i = 0; i < 1000 && !launch.exit_status && !launch.start_error && launch.channel; ++i) {
        poll_launch(launch);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return launch;
}

TEST(LaunchCommandPosix, TellsACommandThatCouldNotStartFromOneThatRanAndFailed) {
    test::TempFolder dir("process");
    const fs::path document = dir.path() / "a document.txt";
    ASSERT_TRUE(write_file_atomic(document, "text").ok());
    // Without an execute bit the shell finds the document but cannot run it, which gives status
    // 126 where a missing program gives 127.
    fs::permissions(document, fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        std::string command;
        int exit_status;
        std::string said; // a part of the failure text; empty: no failure
    };
    // The status alone does not decide. An unterminated quote and the failing ls both end with 2,
    // but only the first comes with the shell's own complaint and counts as not started. Output on
    // the error stream does not decide either: "echo fine >&2" ends with 0 and is no failure.
    const Case cases[] = {
        {"/nonexistent/program --flag", 127, "/nonexistent/program: not found"},
        {"no-such-program-anywhere", 127, "no-such-program-anywhere: not found"},
        {quote_path_for_command_line(path_text(document)) + " --flag", 126, "Permission denied"},
        {"echo 'unterminated", 2, "Syntax error"},
        {"exit 9", 9, ""},
        {"ls /nonexistent-folder-of-pingwick 2>/dev/null", 2, ""},
        {"echo fine >&2", 0, ""},
    };
    for (const Case& c : cases) {
        const CommandLaunch launch = ended_launch(c.command);
        ASSERT_EQ(launch.exit_status, c.exit_status) << c.command;
        const std::optional<std::string> failure = launch_failure(launch);
        if (c.said.empty()) {
            EXPECT_FALSE(failure) << c.command;
        } else {
            ASSERT_TRUE(failure) << c.command;
            EXPECT_NE(failure->find(c.said), std::string::npos) << *failure;
        }
    }
}

TEST(RunAndWaitPosix, GivesTheExitCodeAndPassesArgumentsUntouched) {
    const std::vector<std::string> exit3 = {"-c", "exit 3"};
    EXPECT_EQ(run_and_wait("/bin/sh", exit3).value(), 3);
    // After -c and its script, the shell takes the next argument as $0, so "sh" fills that place
    // and the two values under test become $1 and $2. The script exits with 0 only if the inner
    // quotes and spaces survive and the empty argument is passed as well.
    const std::vector<std::string> check = {"-c", "[ \"$1\" = 'a \"b\" c' ] && [ \"$2\" = '' ]", "sh", "a \"b\" c", ""};
    EXPECT_EQ(run_and_wait("/bin/sh", check).value(), 0);
}

TEST(RunAndWaitPosix, AProgramPastTheLimitIsEndedAndTheWaitFails) {
    const std::vector<std::string> hang = {"-c", "sleep 30"};
    const auto start = std::chrono::steady_clock::now();
    const Result<int> r = run_and_wait("/bin/sh", hang, std::chrono::seconds(1));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "it did not end within 1 second");
    // The child would sleep for 30 seconds, so returning in under 10 shows that it was not waited
    // out, with ample room beyond the 1 second limit on a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // A limit that is not reached changes nothing: the exit code still comes back.
    const std::vector<std::string> quick = {"-c", "exit 4"};
    EXPECT_EQ(run_and_wait("/bin/sh", quick, std::chrono::seconds(10)).value(), 4);
}

// Turning the entry on reports a failure and does not pass for success, so a caller can tell that
// nothing was registered.
TEST(RunEntryPosix, ThereIsNoRegistryToChange) {
    EXPECT_FALSE(registry_tool_path().has_value());
    EXPECT_FALSE(update_run_entry(true).ok());
}

} // namespace
} // namespace pingwick::platform

namespace pingwick::platform {
namespace {

// File names that a shell would run, split or expand.
const std::string HOSTILE_NAMES[] = {
    "/d/$(touch PWN).txt", "/d/`touch PWN`.txt", "/d/x;touch PWN;y.txt", "/d/it's here",
    "/d/say \"hi\".txt",   "/d/two\nlines.txt",  "/d/a b & c | d > e",   "/d/'$(touch PWN)'\\",
};

// Plain paths stay bare; others go into single quotes, where the shell takes everything literally
// except the quote itself. That one is written by closing the word, adding an escaped quote and
// opening it again, so /d/it's becomes '/d/it'\''s'. A leading ~ needs quotes because the shell
// would expand it, and an empty path becomes '' so that it still counts as a word.
TEST(PosixShellQuoted, GivesOneSingleQuotedWordThatReadsBackAsThePath) {
    struct Case {
        std::string path, quoted;
    };
    const Case cases[] = {
        {"/home/ann/notes.txt", "/home/ann/notes.txt"},
        {"/home/ann/My Notes.txt", "'/home/ann/My Notes.txt'"},
        {"/d/$(touch PWN).txt", "'/d/$(touch PWN).txt'"},
        {"/d/`touch PWN`.txt", "'/d/`touch PWN`.txt'"},
        {"/d/x;y", "'/d/x;y'"},
        {"/d/it's", "'/d/it'\\''s'"},
        {"/d/\"q\"", "'/d/\"q\"'"},
        {"/d/a\nb", "'/d/a\nb'"},
        {"~/x", "'~/x'"},
        {"", "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(posix_shell_quoted(c.path), c.quoted) << c.path;
    // What Browse Files writes is read back as the one name it stands for.
    for (const std::string& name : HOSTILE_NAMES) EXPECT_EQ(quoted_word_text(posix_shell_quoted(name)), name) << name;
}

// This path has only plain characters and posix_shell_quoted would leave it bare, yet a menu item
// gets its quotes regardless. quoted_word_text undoes both forms.
TEST(PosixShellQuoted, AStartMenuItemIsAlwaysQuotedAndReadsBackAsItsPath) {
    EXPECT_EQ(quote_item_path_for_command_line("/usr/share/applications/calc.desktop"),
              "'/usr/share/applications/calc.desktop'");
    for (const std::string& name : HOSTILE_NAMES) {
        EXPECT_EQ(quoted_word_text(quote_item_path_for_command_line(name)), name) << name;
    }
}

TEST(QuotedWordText, ReadsOnlyWordsWithNothingForTheShellToExpandOrRun) {
    struct Case {
        std::string text;
        std::optional<std::string> word;
    };
    // Quoted and bare pieces that touch form one word, as in /a/'b c'/d. Double quotes alone are
    // not enough, since $ and backticks stay active in them. A second word, an open quote or an
    // empty result gives no value, and the caller then has to treat the text as a command.
    const Case cases[] = {
        {"/home/ann/notes.txt", "/home/ann/notes.txt"},
        {"'/a b/c'", "/a b/c"},
        {"'/a'\\''b'", "/a'b"},
        {"\"/a b/c\"", "/a b/c"},
        {"/a/'b c'/d", "/a/b c/d"},
        // The shell would expand, split or run these: they are commands.
        {"\"/a/$(touch PWN)\"", std::nullopt},
        {"\"/a/`x`\"", std::nullopt},
        {"'/a' --flag", std::nullopt},
        {"/a;b", std::nullopt},
        {"$HOME/x", std::nullopt},
        {"'unterminated", std::nullopt},
        {"\"unterminated", std::nullopt},
        {"''", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted_word_text(c.text), c.word) << c.text;
}

// A command goes to the opener if it is a URL or names something that exists, either as it stands
// or once its quotes are read. Otherwise the shell gets the text unchanged.
TEST(PosixCommandArguments, OpenFilesFoldersAndUrlsWithTheOpenerAndNeverThroughAShell) {
    const std::optional<std::filesystem::path> opener = std::filesystem::path("/usr/bin/xdg-open");
    std::set<std::string> existing = {"/home/ann/notes.txt", "/home/ann/My Documents", "-notes.txt"};
    for (const std::string& name : HOSTILE_NAMES) existing.insert(name);
    // Existence is answered from the set above, so the outcome does not depend on the disk of the
    // machine running the test.
    const auto exists = [&](const std::string& name) { return existing.contains(name); };
    using Args = std::vector<std::string>;
    struct Case {
        std::string command;
        Args expected;
    };
    // A bare path with a space, such as /home/ann/My Documents, is matched whole before any
    // thought of splitting it. The same path followed by --flag is a command line, and so is a
    // path that does not exist. The "--" before the shell's text ends its options, so that a
    // command starting with a dash is still run as a command.
    std::vector<Case> cases = {
        {"/home/ann/notes.txt", {"/usr/bin/xdg-open", "/home/ann/notes.txt"}},
        {"/home/ann/My Documents", {"/usr/bin/xdg-open", "/home/ann/My Documents"}},
        {"'/home/ann/My Documents'", {"/usr/bin/xdg-open", "/home/ann/My Documents"}},
        {"\"/home/ann/My Documents\"", {"/usr/bin/xdg-open", "/home/ann/My Documents"}},
        {"https://example.org/a?b=1&c=2", {"/usr/bin/xdg-open", "https://example.org/a?b=1&c=2"}},
        {"http://example.invalid/$(touch PWN)", {"/usr/bin/xdg-open", "http://example.invalid/$(touch PWN)"}},
        {"mailto:ann@example.org", {"/usr/bin/xdg-open", "mailto:ann@example.org"}},
        // A file whose name starts with a dash is still the file, not an option.
        {"-notes.txt", {"/usr/bin/xdg-open", "./-notes.txt"}},
        // Anything else is a command line for the shell, quotes and all.
        {"firefox https://example.org", {"/bin/sh", "-c", "--", "firefox https://example.org"}},
        {"echo \"a b\" > /tmp/x", {"/bin/sh", "-c", "--", "echo \"a b\" > /tmp/x"}},
        {"'/home/ann/My Documents' --flag", {"/bin/sh", "-c", "--", "'/home/ann/My Documents' --flag"}},
        {"/no/such/file.txt", {"/bin/sh", "-c", "--", "/no/such/file.txt"}},
        {"'/no/such/file.txt'", {"/bin/sh", "-c", "--", "'/no/such/file.txt'"}},
        {"x://", {"/bin/sh", "-c", "--", "x://"}},
    };
    // A hostile name, bare or as Browse Files quotes it, is opened as itself.
    for (const std::string& name : HOSTILE_NAMES) {
        // The opener must receive the raw name in both cases, without the quotes, because no shell
        // stands in between to remove them.
        cases.push_back({name, {"/usr/bin/xdg-open", name}});
        cases.push_back({posix_shell_quoted(name), {"/usr/bin/xdg-open", name}});
    }
    for (const Case& c : cases) {
        const Result<Args> args = posix_command_arguments(c.command, exists, opener);
        ASSERT_TRUE(args.ok()) << c.command;
        EXPECT_EQ(*args, c.expected) << c.command;
        // Without an opener, what it would open is refused, never run by the shell.
        const Result<Args> without = posix_command_arguments(c.command, exists, std::nullopt);
        // The expected program tells the two groups apart: shell commands need no opener and must
        // come out the same without one, while files and URLs must fail.
        if (c.expected.front() == "/bin/sh") {
            ASSERT_TRUE(without.ok()) << c.command;
            EXPECT_EQ(*without, c.expected) << c.command;
        } else {
            ASSERT_FALSE(without.ok()) << c.command;
            EXPECT_EQ(without.error(), NO_OPENER_TEXT);
        }
    }
}

// Once a scheme and something after it are present, the rest is not examined: spaces and shell
// characters are accepted, since a URL is handed over as one argument. mailto: counts without the
// slashes.
TEST(LooksLikeUrl, NeedsASchemeBeforeIt) {
    for (const char* url : {"http://a", "https://example.org/x", "ftp://h/f", "svn+ssh://h/r", "mailto:a@b",
                            "http://a b", "http://example.invalid/$(touch PWN)"}) {
        EXPECT_TRUE(looks_like_url(url)) << url;
    }
    for (const char* text :
         {"", "http://", "a://b", "1http://b", "firefox http://a", "C:\\x", "notes.txt", "mailto:"}) {
        EXPECT_FALSE(looks_like_url(text)) << text;
    }
}

} // namespace
} // namespace pingwick::platform
