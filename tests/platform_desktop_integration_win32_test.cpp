// The desktop on Windows: the two recorder commands, and no application
// folders beside the Start menu.
#include <gtest/gtest.h>

#include "platform/desktop_integration.h"

namespace pingwick::platform {
namespace {

TEST(SoundRecorderWin32, TheCallRecordingLinkThenTheSoundRecorderApp) {
    EXPECT_EQ(
        sound_recorder_commands(),
        (std::vector<std::string>{"ms-callrecording:",
                                  "explorer.exe shell:AppsFolder\\Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe!App"}));
    EXPECT_TRUE(application_folders().empty());
}

} // namespace
} // namespace pingwick::platform
