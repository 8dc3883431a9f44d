#include "app/alerts/command_launches.h"

#include <algorithm>

#include "alerts/execution.h"
#include "platform/clock.h"

namespace pingwick {

namespace {

void queue_problem(AppState& state, std::string_view action, std::string_view reason) {
    state.message_boxes.push_back({EXECUTION_PROBLEM_TITLE, execution_problem_text(action, reason), notice_kind()});
}

} // namespace

void start_command_action(AppState& state, std::string_view action, bool minimized) {
    Result<platform::CommandLaunch> launched = platform::launch_command(action, minimized);
    if (!launched) {
        queue_problem(state, action, launched.error());
        return;
    }
    if (!launched->channel) return; // nothing more to hear from this system
    state.launches.push_back({std::string(action), std::move(*launched), platform::unix_nanos_now()});
}

void watch_command_launches(AppState& state, std::int64_t now_nanos) {
    std::erase_if(state.launches, [&](PendingLaunch& pending) {
        platform::poll_launch(pending.launch);
        if (const auto failure = platform::launch_failure(pending.launch)) {
            queue_problem(state, pending.action, *failure);
            return true;
        }
        // A clock set back counts as time run out too: never watch for ever.
        const std::int64_t watched = now_nanos - pending.started_nanos;
        return pending.launch.exit_status || !pending.launch.channel || watched >= LAUNCH_WATCH_NANOS || watched < 0;
    });
}

} // namespace pingwick
