// Whole-file reads on Linux meet entries that are no files: devices and
// named pipes.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
} // namespace pingwick::platform
