// Command actions watched for a failed start. The shell starts even when the
// program it is asked for does not exist, so "not found" comes later, as its
// exit status: each frame looks at the commands started in the last seconds,
// without ever waiting for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_state.h"

namespace pingwick {

// How long a started command is watched, on the test clock's time: a shell
// that cannot start a program ends within a moment.
inline constexpr std::int64_t LAUNCH_WATCH_NANOS = 3'000'000'000;

// How soon the next frame comes while a start is watched, in milliseconds.
inline constexpr int LAUNCH_REPAINT_MS = 100;

// Starts the action's command. A refusal at once, and a start that fails
// while it is watched, queue the "Pingwick--Reminder Execution Problem"
// notice naming `action` and the reason.
void start_command_action(AppState& state, std::string_view action, bool minimized);

// Reads what the watched commands reported: a failed start queues its notice,
// a command that ended or ran past LAUNCH_WATCH_NANOS is no longer watched.
// `now_nanos`: platform::unix_nanos_now() of this frame.
void watch_command_launches(AppState& state, std::int64_t now_nanos);

} // namespace pingwick
