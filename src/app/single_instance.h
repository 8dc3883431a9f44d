// One running instance per application-data folder: two would fire every
// reminder twice and overwrite each other's saves.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/session.h"

namespace pingwick {

inline constexpr std::string_view ALREADY_RUNNING_TEXT = "Pingwick is already running.";

// The file whose lock the running instance holds: app_data_dir() / "pingwick.lock".
std::filesystem::path instance_lock_file();

// True when another process holds the lock. Creates and writes nothing, so a
// second instance can leave every file of the folder as it was.
bool another_instance_runs();

// Takes the lock for this process, creating the folder and the lock file when
// missing. A folder where no lock can be made (read-only) gives Unavailable,
// and the program runs without one rather than not at all.
platform::InstanceLock take_instance_lock();

} // namespace pingwick
