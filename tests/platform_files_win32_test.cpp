// Windows file sharing: the atomic replace while another handle reads the
// target, the shared append, and wide-character names on disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/folder_contents.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::read_text;
using test::TempFolder;

// Owns one Win32 handle and closes it at the end of the scope, also when a failed ASSERT leaves
// the test early. Copying is deleted because two owners would close the same handle twice.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so that is the value
        // with nothing to close.
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// The share flags say what other opens may do while this handle lives; the tests vary them to
// permit or forbid a replace. With OPEN_EXISTING a missing file gives INVALID_HANDLE_VALUE instead
// of being created.
HANDLE open_for_reading(const fs::path& path, DWORD share) {
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string read_through(HANDLE file) {
    // The handle keeps its position between reads, so it is set back to give the whole file
    // whatever was read before.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    std::string out;
    char buffer[256];
    // A successful read of 0 bytes is the end of the file. A failed read ends the loop too, and
    // only the caller's comparison of the text would show it.
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
    return out;
}

TEST(AtomicWriteWin32, ReplacesATargetThatAnotherHandleHoldsOpenForReading) {
    TempFolder dir("win32");
    const fs::path target = dir.path() / "myevents.evt";
    ASSERT_TRUE(write_file_atomic(target, "old records").ok());

    {
        // Sharing for deletion is what lets Windows move another file over the name while this
        // handle stays open.
        Handle reader(open_for_reading(target, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
        ASSERT_NE(reader.h, INVALID_HANDLE_VALUE);
        // The first round replaces the file the reader holds, the second the file made by the
        // first. The second text is shorter (5 characters after 19), so bytes left over from the
        // longer one would show.
        for (const std::string text : {"new records, longer", "again"}) {
            const Status written = write_file_atomic(target, text);
            ASSERT_TRUE(written.ok()) << written.error();
            EXPECT_EQ(read_text(target), text);
        }
        // The open handle still reads the file it opened.
        EXPECT_EQ(read_through(reader.h), "old records");
    }
    // Once the reader has closed, the old file is gone.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"myevents.evt"});
}

TEST(AtomicWriteWin32, WhileOurOwnReaderHasTheFileOpenSucceeds) {
    // read_file shares for deleting; a second replace while the first file's
    // bytes are being read must not be refused.
    TempFolder dir("win32");
    const fs::path target = dir.path() / "settings.json";
    ASSERT_TRUE(write_file_atomic(target, "{}").ok());
    // Each round reads back its own number at once, so a refused replace or text from an earlier
    // round fails at that i.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(write_file_atomic(target, std::to_string(i)).ok());
        EXPECT_EQ(read_text(target), std::to_string(i));
    }
    // After 21 writes, the first and the 20 of the loop, a single name shows that no temporary
    // file stayed.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST(AtomicWriteWin32, RefusedByAHandleThatDoesNotShareDeletingKeepsTheOldFile) {
    TempFolder dir("win32");
    const fs::path target = dir.path() / "myevents.evt";
    ASSERT_TRUE(write_file_atomic(target, "old records").ok());
    {
        // With FILE_SHARE_READ alone others may read, but Windows refuses to delete or replace the
        // file until this handle closes.
        Handle reader(open_for_reading(target, FILE_SHARE_READ));
        ASSERT_NE(reader.h, INVALID_HANDLE_VALUE);
        const Status written = write_file_atomic(target, "new records");
        ASSERT_FALSE(written.ok());
        // The message must name the file, so that whoever reads it can tell which save failed.
        EXPECT_NE(written.error().find("myevents.evt"), std::string::npos) << written.error();
        EXPECT_EQ(read_through(reader.h), "old records");
    }
    // Read by name this time: the handle above would show the old records even if the name had
    // come to mean another file.
    EXPECT_EQ(read_text(target), "old records");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"myevents.evt"}) << "the temporary file was left behind";
}

TEST(AtomicWriteWin32, OfAReadOnlyFileFailsAndLeavesItAsItWas) {
    TempFolder dir("win32");
    const fs::path target = dir.path() / "myevents.evt";
    ASSERT_TRUE(write_file_atomic(target, "protected").ok());
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(write_file_atomic(target, "overwritten").ok());
    EXPECT_EQ(read_text(target), "protected");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"myevents.evt"});
    // Windows refuses to delete a read-only file, so the attribute is cleared before dir goes out
    // of scope.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(AtomicWriteWin32, TheNewFileKeepsTheOldFilesAttributes) {
    TempFolder dir("win32");
    const fs::path target = dir.path() / "myevents.evt";
    ASSERT_TRUE(write_file_atomic(target, "old").ok());
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(write_file_atomic(target, "new").ok());
    EXPECT_EQ(read_text(target), "new");
    // Only the hidden bit is compared, because the file system may set others, such as the archive
    // bit, by itself.
    EXPECT_NE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"myevents.evt"});
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ReadFileWin32, OfADeviceFailsRatherThanReadingIt) {
    // A console or a port named as the reminder file would wait for input.
    for (const char* device : {"NUL", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        // Both spellings mean the null device. Reading it would end at once with no bytes and no
        // error, so only a check of what the path names can make this fail.
        EXPECT_FALSE(read_file(to_path(device)).ok());
    }
}

TEST(SharedAppendWin32, WorksWhileOthersHoldTheLogOpenAndCanReadAndDeleteIt) {
    TempFolder dir("win32");
    const fs::path log = dir.path() / "events.log";
    ASSERT_TRUE(append_to_file_shared(log, "one\n").ok());
    {
        // A viewer that keeps the log open, sharing as the event log does.
        Handle viewer(open_for_reading(log, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
        ASSERT_NE(viewer.h, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(append_to_file_shared(log, "two\n").ok());
        // The handle opened before the second append sees both lines, so the append extended the
        // same file and did not put a new one in its place.
        EXPECT_EQ(read_through(viewer.h), "one\ntwo\n");
    }
    // Between lines the file is closed, so it can be deleted and is made anew.
    ASSERT_TRUE(DeleteFileW(log.c_str()));
    ASSERT_TRUE(append_to_file_shared(log, "three\n").ok());
    // Only the third line is there, which shows a new file and not the deleted one continued.
    EXPECT_EQ(read_text(log), "three\n");
}

TEST(PathsWin32, Utf8TextBecomesTheWideNameOnDisk) {
    TempFolder dir("win32");
    // "Jörg's 日本 🐧" in UTF-8, and the same name in UTF-16.
    const std::string utf8 = "J\xc3\xb6rg's \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x90\xa7";
    // With 16-bit wchar_t the last character takes two units, a surrogate pair, against four bytes
    // in UTF-8. It covers characters beyond the 16-bit range.
    const std::wstring wide = L"J\u00f6rg's \u65e5\u672c \U0001F427";
    EXPECT_EQ(to_path(utf8).native(), wide);
    EXPECT_EQ(path_text(fs::path(wide)), utf8);

    const fs::path folder = dir.path() / to_path(utf8);
    fs::create_directory(folder);
    ASSERT_TRUE(write_file_atomic(folder / to_path(utf8 + ".evt"), "x").ok());
    // Joined from wide text without to_path and asked of the system directly. A conversion wrong
    // in the same way in both directions would pass a round trip but fail here.
    const std::wstring on_disk = dir.path().native() + L"\\" + wide + L"\\" + wide + L".evt";
    EXPECT_NE(GetFileAttributesW(on_disk.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(PathsWin32, BackslashesAndDriveLettersSurviveTheRoundTrip) {
    for (const std::string& text :
         {std::string("C:\\Users\\Zo\xc3\xab\\AppData\\Roaming\\Pingwick\\myevents.evt"),
          std::string("\\\\server\\share\\sounds\\DING.WAV"), std::string("A:\\MYEVENTS.EV_")}) {
        // The text must come back with its backslashes, not with the forward slashes of the
        // generic path format.
        EXPECT_EQ(path_text(to_path(text)), text);
    }
    EXPECT_EQ(path_text(to_path("C:\\a") / "b.wav"), "C:\\a\\b.wav");
    EXPECT_EQ(path_text(to_path("C:\\Media\\sounds\\ding.wav").filename()), "ding.wav");
}

TEST(EnvironmentWin32, WithoutAppdataTheRootIsTheCurrentFolder) {
    test::EnvGuard guard("APPDATA");
    // Unset and empty are tried separately, since both must lead to the current folder.
    ASSERT_TRUE(set_env("APPDATA", std::nullopt));
    EXPECT_EQ(app_data_root(), fs::path("."));
    ASSERT_TRUE(set_env("APPDATA", ""));
    EXPECT_EQ(app_data_root(), fs::path("."));
}

TEST(EnvironmentWin32, ValuesSetInTheRuntimeOrTheSystemAreBothSeen) {
    test::EnvGuard guard("PINGWICK_TEST_VALUE");
    // _wputenv_s changes the C runtime's copy of the environment and the system's as well.
    ASSERT_EQ(_wputenv_s(L"PINGWICK_TEST_VALUE", L"from the C runtime \u00e9"), 0);
    EXPECT_EQ(env("PINGWICK_TEST_VALUE"), "from the C runtime \xc3\xa9");
    // This changes only the system's block; the runtime's copy still holds the earlier text. An
    // env() that asked the runtime would return that old value in the check below.
    ASSERT_TRUE(SetEnvironmentVariableW(L"PINGWICK_TEST_VALUE", L"from the system \u65e5"));
    EXPECT_EQ(env("PINGWICK_TEST_VALUE"), "from the system \xe6\x97\xa5");
}

} // namespace
} // namespace pingwick::platform
