// Where Linux keeps application data when APPDATA is not set.
#include <gtest/gtest.h>

#include "platform/environment.h"
#include "support/env_guard.h"

namespace pingwick::platform {
namespace {

TEST(EnvironmentPosix, WithoutAppdataTheRootFollowsTheXdgRules) {
    test::EnvGuard appdata("APPDATA"), xdg("XDG_CONFIG_HOME"), home("HOME");
    ASSERT_TRUE(set_env("HOME", "/home/zo\xc3\xab"));
    ASSERT_TRUE(set_env("XDG_CONFIG_HOME", "/srv/config"));
    // An unset and an empty APPDATA must act alike; XDG_CONFIG_HOME then wins over HOME, which is
    // also set.
    for (const auto& unset_appdata : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        ASSERT_TRUE(set_env("APPDATA", unset_appdata));
        EXPECT_EQ(app_data_root(), std::filesystem::path("/srv/config"));
    }
    // Empty counts as unset here too, so the root becomes .config under HOME.
    ASSERT_TRUE(set_env("XDG_CONFIG_HOME", ""));
    EXPECT_EQ(app_data_root(), std::filesystem::path("/home/zo\xc3\xab/.config"));
    ASSERT_TRUE(set_env("HOME", std::nullopt));
    // With none of the three left, the current folder is the last resort.
    EXPECT_EQ(app_data_root(), std::filesystem::path("."));
}

} // namespace
} // namespace pingwick::platform
