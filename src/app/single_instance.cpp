/*
 * Keeps one lock file per data folder, which one function probes and the other takes.
 */
#include "app/single_instance.h"

#include <system_error>

#include "model/settings.h"

namespace pingwick {

std::filesystem::path instance_lock_file() { return app_data_dir() / "pingwick.lock"; }

bool another_instance_runs() {
    // Unavailable counts as no other instance.
    return platform::InstanceLock::take(instance_lock_file(), false).state() ==
           platform::InstanceLock::State::HeldByAnother;
}

platform::InstanceLock take_instance_lock() {
    const std::filesystem::path file = instance_lock_file();
    std::error_code ignored; // a failure shows as Unavailable
    // The folder must exist before the lock file can be created in it.
    std::filesystem::create_directories(file.parent_path(), ignored);
    return platform::InstanceLock::take(file, true);
}

} // namespace pingwick
