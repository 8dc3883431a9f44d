#include "platform/desktop_integration.h"
#include "platform/process.h"

namespace pingwick::platform {

Status set_start_with_system(bool on) {
    const Result<int> code = update_run_entry(on);
    if (!code) return make_error(code.error());
    if (*code != 0) return make_error("reg ended with exit code " + std::to_string(*code));
    return Done{};
}

std::vector<std::filesystem::path> application_folders() { return {}; }

std::vector<std::string> sound_recorder_names() { return {"Voice Recorder", "Sound Recorder"}; }

std::vector<std::string> sound_recorder_commands() {
    return {"ms-callrecording:", "explorer.exe shell:AppsFolder\\Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe!App"};
}

} // namespace pingwick::platform
