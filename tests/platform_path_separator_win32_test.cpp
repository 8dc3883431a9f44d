#include <gtest/gtest.h>

#include "platform/path_separator.h"

namespace pingwick::platform {
namespace {

// Batch output spells paths the way the system does.
TEST(PathSeparatorWin32, IsTheBackslash) { EXPECT_EQ(path_separator(), '\\'); }

} // namespace
} // namespace pingwick::platform
