// Whole-file reads on Linux meet entries that are no files: devices and
// named pipes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <span>
#include <string>
#include <future>
#include <thread>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace pingwick::platform {
namespace {

TEST(ReadFilePosix, OfADeviceOrANamedPipeFailsAtOnce) {
    // A reminder file or settings path naming /dev/zero would otherwise grow
    // without end, and a pipe without a writer would never answer.
    const Result<std::vector<std::uint8_t>> device = read_file("/dev/null");
    ASSERT_FALSE(device.ok());
    EXPECT_NE(device.error().find("/dev/null"), std::string::npos) << device.error();

    test::TempFolder dir("files");
    const std::filesystem::path pipe = dir.path() / "myevents.evt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(read_file(pipe).ok());
}

TEST(ReadFilePosix, AFileWhoseLengthIsGivenAsZeroIsReadToItsEnd) {
    // The buffer is sized by the length the system reports; /proc's files
    // report 0 and still hold text, as a file that grows while read does.
    const auto status = read_file("/proc/self/status");
    ASSERT_TRUE(status.ok()) << status.error();
    const std::string text(status->begin(), status->end());
    EXPECT_TRUE(text.starts_with("Name:")) << text;
    EXPECT_NE(text.find("VmRSS"), std::string::npos);
}

TEST(AtomicWritePosix, WritesThroughASymbolicLinkAndKeepsTheLink) {
    test::TempFolder dir("files");
    const std::filesystem::path real = dir.path() / "synced" / "myevents.evt";
    std::filesystem::create_directories(real.parent_path());
    ASSERT_TRUE(write_file_atomic(real, std::string_view("old")).ok());
    const std::filesystem::path link = dir.path() / "myevents.evt";
    std::filesystem::create_symlink(real, link);

    ASSERT_TRUE(write_file_atomic(link, std::string_view("new")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const auto bytes = read_file(real);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new");
    // Nothing is left beside either name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real.parent_path()), {}), 1);
}

mode_t mode_of(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::string text_of(const std::filesystem::path& path) {
    const auto bytes = read_file(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

TEST(AtomicWritePosix, TheNewFileKeepsTheOldFilesPermissionBits) {
    // A reminder file the user keeps private stays private after a save; so
    // do wider bits the umask would have cut.
    test::TempFolder dir("files");
    const std::filesystem::path target = dir.path() / "myevents.evt";
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0666}, mode_t{0700}}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(write_file_atomic(target, std::string_view("old")).ok());
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(write_file_atomic(target, std::string_view("new")).ok());
        EXPECT_EQ(mode_of(target), mode);
        EXPECT_EQ(text_of(target), "new");
    }
}

TEST(AtomicWritePosix, AReadOnlyFileIsNotReplacedAndTheReasonSaysSo) {
    test::TempFolder dir("files");
    const std::filesystem::path real = dir.path() / "real.evt";
    ASSERT_TRUE(write_file_atomic(real, std::string_view("protected")).ok());
    ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
    const std::filesystem::path link = dir.path() / "myevents.evt";
    std::filesystem::create_symlink(real, link);
    for (const std::filesystem::path& path : {real, link}) {
        const Status written = write_file_atomic(path, std::string_view("overwritten"));
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().find("read-only"), std::string::npos) << written.error();
    }
    EXPECT_EQ(text_of(real), "protected");
    EXPECT_EQ(mode_of(real), 0444u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2); // no temporary file
}

TEST(NewFilePosix, ReplacesALinkInItsPlaceAndLeavesWhatTheLinkNamed) {
    test::TempFolder dir("files");
    const std::filesystem::path elsewhere = dir.path() / "elsewhere";
    ASSERT_TRUE(write_file_atomic(elsewhere, std::string_view("keep")).ok());
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0444), 0);
    const std::filesystem::path output = dir.path() / "SETUP.EXE";
    std::filesystem::create_symlink(elsewhere, output);
    const std::string_view data = "setup";
    ASSERT_TRUE(write_new_file(output, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size())));
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(output)));
    EXPECT_EQ(text_of(output), "setup");
    EXPECT_EQ(text_of(elsewhere), "keep");
}

TEST(SharedAppendPosix, ToANamedPipeWithoutAReaderFailsInsteadOfWaiting) {
    // An event log named after a pipe nobody reads must not stop the firing.
    test::TempFolder dir("files");
    const std::filesystem::path pipe = dir.path() / "events.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<bool> appended;
    std::future<bool> result = appended.get_future();
    std::thread writer([&] { appended.set_value(append_to_file_shared(pipe, "line\n").ok()); });
    const bool returned = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned) {
        // Let the stuck writer go, so the test ends either way.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        writer.join();
        if (reader >= 0) ::close(reader);
    } else {
        writer.join();
    }
    ASSERT_TRUE(returned) << "the append waited for a reader";
    EXPECT_FALSE(result.get());
}

} // namespace
} // namespace pingwick::platform
