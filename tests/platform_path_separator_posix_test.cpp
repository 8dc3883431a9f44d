/*
 * Checks that path_separator() gives the forward slash on POSIX systems.
 */
#include <gtest/gtest.h>

#include "platform/path_separator.h"

namespace pingwick::platform {
namespace {

TEST(PathSeparatorPosix, IsTheSlash) { EXPECT_EQ(path_separator(), '/'); }

} // namespace
} // namespace pingwick::platform
