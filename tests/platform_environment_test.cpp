// Environment variables as UTF-8, the application-data root and the
// program's own path.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"

namespace pingwick::platform {
namespace {

namespace fs = std::filesystem;
using test::EnvGuard;

TEST(Environment, ValuesComeBackAsTheyWereSetAndUnsetOnesAreNone) {
    EnvGuard guard("PINGWICK_TEST_VALUE");
    const std::string values[] = {
        "plain",
        "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming",   // Zoë
        "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x90\xa7", // 日本 🐧
        std::string(3000, 'v'),                      // longer than a first guess at a buffer
    };
    // Each round sets the same name again, so a set must overwrite the earlier value.
    for (const std::string& value : values) {
        ASSERT_TRUE(set_env("PINGWICK_TEST_VALUE", value));
        EXPECT_EQ(env("PINGWICK_TEST_VALUE"), value);
    }
    // Passing nullopt removes the variable, and reading it then gives nullopt rather than an empty
    // string.
    ASSERT_TRUE(set_env("PINGWICK_TEST_VALUE", std::nullopt));
    EXPECT_EQ(env("PINGWICK_TEST_VALUE"), std::nullopt);
    // Removing what is not there is not a failure.
    EXPECT_TRUE(set_env("PINGWICK_TEST_VALUE", std::nullopt));
}

TEST(Environment, AppDataRootIsAppdataEvenWithLettersOutsideAscii) {
    EnvGuard guard("APPDATA");
    // None of these folders has to exist, since the root is taken from the variable's text.
    for (const std::string& value : {std::string("/tmp/roaming"),
                                     std::string("C:\\Users\\J\xc3\xb6rg\\AppData\\Roaming"),    // Jörg
                                     std::string("\xd0\x9f\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0")}) { // Папка
        ASSERT_TRUE(set_env("APPDATA", value));
        // Checked as UTF-8 text and as a path from to_path, because on Windows a path built
        // straight from a narrow string would go through the code page.
        EXPECT_EQ(path_text(app_data_root()), value);
        EXPECT_EQ(app_data_root(), to_path(value));
    }
}

TEST(Environment, ExecutablePathNamesThisRunningTestProgram) {
    // The value is dereferenced below, so the test has to stop here if there is none.
    const auto exe = executable_path();
    ASSERT_TRUE(exe.has_value());
    EXPECT_TRUE(exe->is_absolute()) << path_text(*exe);
    EXPECT_TRUE(fs::is_regular_file(*exe)) << path_text(*exe);
    // This relies on the test program's file name containing "test"; renaming the build target
    // without it breaks the check.
    EXPECT_NE(path_text(exe->filename()).find("test"), std::string::npos) << path_text(*exe);
}

} // namespace
} // namespace pingwick::platform
