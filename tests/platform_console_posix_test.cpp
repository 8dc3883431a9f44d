#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include "platform/console.h"

namespace pingwick::platform {
namespace {

// Without it, this write would end the whole test program.
TEST(ClosedOutput, WriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
    survive_closed_output();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x\n", 2), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

} // namespace
} // namespace pingwick::platform
