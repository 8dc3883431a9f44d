/*
 * Checks where the reminder list comes from at start and how it is stored. A load takes the
 * reminder file if it can be read; otherwise it imports from the install disk, trying MYEVENTS.EV_
 * before myevents.evt, and ends with the built-in samples. The result carries the list, a save_now
 * flag that asks the caller to store it, and an error text when an existing file could not be
 * read. Saving returns no value on success and an error text on failure. The fixture gives each
 * test its own folder, in which neither the reminder file nor the install disk exists until the
 * test makes it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "media/file_lookup.h"
#include "model/event_record.h"
#include "model/reminder_file.h"
#include "platform/files.h"
#include "support/kwaj_writer.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

// Handed to the loader as the current date, so the dates an import produces are the same on
// whichever day the tests run.
const Date today = ymd(2026, 12, 21);

// The other fields keep the defaults of Reminder, so two reminders made here differ just in name
// and dates.
Reminder dated(std::string name, Date start, Date end) {
    Reminder r;
    r.name = std::move(name);
    r.start_date = start;
    r.end_date = end;
    return r;
}

std::vector<std::uint8_t> file_of(std::vector<Reminder> reminders) { return build_event_file(reminders); }

std::vector<std::string> names(const std::vector<Reminder>& reminders) {
    std::vector<std::string> out;
    for (const Reminder& r : reminders) out.push_back(r.name);
    return out;
}

// The order counts: tests compare the whole list, not a set of names.
const std::vector<std::string> sample_names{"Sample:Team Meeting", "Sample:Bills Are Due", "Sample:Stretch Break",
                                            "Sample:Water the Plants", "Sample:Back Up Files"};

class ReminderFileTest : public ::testing::Test {
protected:
    // Must stay above file_ and disk_: members are initialized in the order of declaration, and
    // both paths are built from this folder.
    test::TempFolder folder_{"reminder-file"};
    fs::path file_ = folder_.path() / "data" / "events.evt";
    fs::path disk_ = folder_.path() / "install-disk";

    // A failed ASSERT leaves this helper but not the test that called it, so later checks may fail
    // as a result of the first failure.
    void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(platform::write_file_atomic(path, bytes).ok());
    }
    // A file that cannot be read and a file of no bytes both come back as an empty vector. Where
    // the difference matters, a test has to check for the file separately.
    std::vector<std::uint8_t> read(const fs::path& path) {
        auto bytes = platform::read_file(path);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    // Works on what is on the disk at the moment of the call, so a test can change the files and
    // load again to act out the next start.
    ReminderLoad load(bool screenshot = false) {
        return load_reminder_list(file_, disk_, read_file_maybe_kwaj, today, screenshot);
    }
};

TEST_F(ReminderFileTest, FirstStartGivesTheFiveDisabledSamplesToBeSavedAtOnce) {
    ReminderLoad loaded = load();
    EXPECT_EQ(names(loaded.reminders), sample_names);
    for (const Reminder& r : loaded.reminders) EXPECT_TRUE(r.disabled) << r.name;
    EXPECT_TRUE(loaded.save_now);
    EXPECT_FALSE(loaded.error);

    EXPECT_EQ(save_reminder_list(file_, loaded.reminders, false), std::nullopt);
    const auto stored = parse_event_file(read(file_));
    EXPECT_EQ(names(stored), sample_names) << "the folder is created and the samples written";
    for (const Reminder& r : stored) EXPECT_TRUE(r.disabled);
    // The first load asked for a save because no file existed. After the save the same call finds
    // the file and has nothing more to ask for.
    EXPECT_FALSE(load().save_now) << "the next start reads the file";
}

TEST_F(ReminderFileTest, ScreenshotModeTouchesNoFile) {
    const std::vector<std::uint8_t> existing{1, 2, 3};
    write(disk_ / "myevents.evt", file_of({dated("Legacy", today, today)}));
    // The order matters: the file written in the second pass would still be there if the pass
    // without a file came later.
    for (bool file_exists : {false, true}) {
        SCOPED_TRACE(file_exists);
        if (file_exists) write(file_, existing);
        ReminderLoad loaded = load(true);
        EXPECT_EQ(names(loaded.reminders), sample_names);
        // In this mode the samples come enabled, unlike on a first start, and the legacy reminder
        // on the install disk is not taken up.
        for (const Reminder& r : loaded.reminders) EXPECT_FALSE(r.disabled) << r.name;
        EXPECT_FALSE(loaded.save_now);
        EXPECT_EQ(save_reminder_list(file_, loaded.reminders, true), std::nullopt);
        // Both calls with the flag set must leave things as they were: no file appears in the
        // first pass, and the three bytes stay in the second.
        EXPECT_EQ(fs::exists(file_), file_exists);
        if (file_exists) {
            EXPECT_EQ(read(file_), existing);
        }
    }
}

TEST_F(ReminderFileTest, AReadableFileIsTakenAsItStands) {
    write(disk_ / "myevents.evt", file_of({dated("Legacy", today, today)}));
    // Both dates lie before the fixed current day. An import would move them, so finding them
    // unchanged shows that the file's own reminders are left alone.
    const Date start = ymd(2020, 1, 5), end = ymd(2021, 3, 1);
    write(file_, file_of({dated("Mine", start, end)}));
    ReminderLoad loaded = load();
    ASSERT_EQ(names(loaded.reminders), std::vector<std::string>{"Mine"});
    EXPECT_EQ(loaded.reminders[0].start_date, start) << "not moved to the present";
    EXPECT_EQ(loaded.reminders[0].end_date, end);
    EXPECT_FALSE(loaded.save_now);

    // The legacy file is still on the install disk here. An existing file of no bytes therefore
    // counts as the user's list and does not start an import.
    write(file_, {});
    loaded = load();
    EXPECT_TRUE(loaded.reminders.empty()) << "an empty file is a valid empty list";
    EXPECT_FALSE(loaded.save_now);
    EXPECT_FALSE(loaded.error);
}

TEST_F(ReminderFileTest, ImportFromACompressedLegacyFileMovesRemindersToThePresent) {
    const std::vector<std::uint8_t> legacy = file_of(
        {dated("One day", ymd(1998, 5, 4), ymd(1998, 5, 4)), dated("Range", ymd(1997, 1, 1), ymd(1999, 1, 1))});
    test::KwajHeader header;
    header.method = 3;
    header.expanded_length = static_cast<std::uint32_t>(legacy.size());
    header.name = "MYEVENTS";
    header.extension = "EVT";
    write(disk_ / "MYEVENTS.EV_", test::kwaj_file(header, test::encode_method3(legacy, {})));
    // Both legacy names are present, and this one must lose to the compressed file.
    write(disk_ / "myevents.evt", file_of({dated("Plain copy", today, today)}));

    ReminderLoad loaded = load();
    ASSERT_EQ(names(loaded.reminders), (std::vector<std::string>{"One day", "Range"}));
    // A reminder that began and ended on one day stays a one-day reminder, now on the current day.
    // A range starts on the current day and runs 7300 days, here from 2026-12-21 to 2046-12-16,
    // whatever its old length was.
    EXPECT_EQ(loaded.reminders[0].start_date, today);
    EXPECT_EQ(loaded.reminders[0].end_date, today);
    EXPECT_EQ(loaded.reminders[1].start_date, today);
    EXPECT_EQ(loaded.reminders[1].end_date, Date{sys_days{today} + days{7300}});
    EXPECT_TRUE(loaded.save_now);
}

TEST_F(ReminderFileTest, ImportFallsThroughToTheNextNameThenToTheSamples) {
    struct Case {
        const char* what;
        // No value means that the file is not written at all; an empty vector means that a file of
        // no bytes is written. Both situations occur in the cases.
        std::optional<std::vector<std::uint8_t>> compressed; // MYEVENTS.EV_
        std::optional<std::vector<std::uint8_t>> plain;      // myevents.evt
        std::vector<std::string> expected;
    };
    std::vector<std::uint8_t> broken_kwaj = test::kwaj_file({}, {});
    // The method field follows the eight-byte signature, low byte first, so this changes the
    // method and leaves the file recognizable as KWAJ.
    broken_kwaj[8] = 7; // method 7
    const auto plain = file_of({dated("Plain", today, today)});
    const auto stored_kwaj = test::kwaj_file({}, file_of({dated("Stored", today, today)}));
    const std::vector<Case> cases{
        {"a KWAJ file that does not decode", broken_kwaj, plain, {"Plain"}},
        {"a file shorter than one record", std::vector<std::uint8_t>(100, 0), plain, {"Plain"}},
        {"stored KWAJ", stored_kwaj, plain, {"Stored"}},
        {"only the plain name", std::nullopt, plain, {"Plain"}},
        {"the plain name may be KWAJ too", std::nullopt, stored_kwaj, {"Stored"}},
        {"neither yields a record", std::vector<std::uint8_t>(257, 0), std::vector<std::uint8_t>{}, sample_names},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind. The reminder file itself is never made in this
        // test, so each load goes through the import.
        fs::remove_all(disk_);
        fs::create_directories(disk_);
        if (c.compressed) write(disk_ / "MYEVENTS.EV_", *c.compressed);
        if (c.plain) write(disk_ / "myevents.evt", *c.plain);
        EXPECT_EQ(names(load().reminders), c.expected);
    }
}

TEST_F(ReminderFileTest, AnExistingFileThatDoesNotReadIsNeverOverwritten) {
    write(disk_ / "myevents.evt", file_of({dated("Legacy", today, today)}));
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make; // false: this system cannot make it
    };
    const std::vector<Case> cases{
        {"a folder", [](const fs::path& p) { return fs::create_directories(p); }},
        {"a link to itself",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             std::error_code ec; // Windows builds may have no symbolic links
             // A relative link target is resolved from the folder that holds the link, so the bare
             // file name makes the link point to itself and opening it fails.
             fs::create_symlink(p.filename(), p, ec);
             return !ec;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_.parent_path());
        // A system that cannot make the obstacle skips the case instead of failing it.
        if (!c.make(file_)) continue;
        // Looks at the link itself. Following it, as fs::status does, would run into the loop.
        const auto before = fs::symlink_status(file_).type();

        ReminderLoad loaded = load();
        EXPECT_EQ(names(loaded.reminders), std::vector<std::string>{"Legacy"}) << "the import is used in memory";
        // An import normally asks to be saved. Here that would put the imported list in place of
        // something that exists but could not be read, so the flag stays off and the error text
        // tells the user.
        EXPECT_FALSE(loaded.save_now);
        EXPECT_EQ(loaded.error, std::optional<std::string>(REMINDER_READ_ERROR_TEXT));
        EXPECT_EQ(fs::symlink_status(file_).type(), before);
    }
}

TEST_F(ReminderFileTest, SaveReplacesTheWholeFile) {
    // The old content is longer than the new list, so bytes left over from it would show in the
    // comparison below.
    write(file_, std::vector<std::uint8_t>(10 * EVENT_RECORD_SIZE, 0x55));
    const std::vector<Reminder> list{dated("A", today, today), dated("B", today, today)};
    EXPECT_EQ(save_reminder_list(file_, list, false), std::nullopt);
    EXPECT_EQ(read(file_), build_event_file(list));
    EXPECT_EQ(save_reminder_list(file_, {}, false), std::nullopt);
    EXPECT_TRUE(read(file_).empty());
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
        EXPECT_EQ(entry.path().filename(), file_.filename()) << "no temporary file is left behind";
    }
}

TEST_F(ReminderFileTest, SaveFailureGivesTheSaveErrorTextAndKeepsTheOldFile) {
    const std::vector<Reminder> list{dated("A", today, today)};
    EXPECT_EQ(std::string(REMINDER_SAVE_ERROR_TEXT),
              "Error writing to the event file.  Choose a new reminder file name in Preferences and try again.");

    // The folder cannot be made: a file stands where it should be.
    write(folder_.path() / "blocker", {9});
    // The parent of the target is a regular file, so no folder can be made there. The single byte
    // in it must survive the attempt.
    EXPECT_EQ(save_reminder_list(folder_.path() / "blocker" / "events.evt", list, false),
              std::optional<std::string>(REMINDER_SAVE_ERROR_TEXT));
    EXPECT_EQ(read(folder_.path() / "blocker"), std::vector<std::uint8_t>{9});

    // The name is a folder with contents: it stays as it was.
    fs::create_directories(file_ / "inside");
    EXPECT_EQ(save_reminder_list(file_, list, false), std::optional<std::string>(REMINDER_SAVE_ERROR_TEXT));
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
}

} // namespace
} // namespace pingwick
