// The minute tick runs on the user-interface thread once a minute: this
// measures one tick over 10,000 reminders of every kind at a minute where few
// of them fire, as in a normal day; and the start's tick with 10,000 one-day
// reminders due, whose firings save the reminder file.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "app/app_state.h"
#include "app/reminder_tick.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;

constexpr int REMINDER_COUNT = 10'000;
const Date TODAY{year{2026}, December, day{21}};

AppState state_with_reminders() {
    std::mt19937_64 rng(7654321);
    auto pick = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    AppState state;
    state.settings.log_file.clear();
    state.reminders.reserve(REMINDER_COUNT);
    for (int i = 0; i < REMINDER_COUNT; ++i) {
        Reminder r;
        r.id = next_reminder_id();
        // Texts long enough to live on the heap, as real names and actions do.
        r.name = "Reminder number " + std::to_string(i) + " with a longer name";
        r.action = "<message>Remember to do the thing that reminder " + std::to_string(i) + " is about.";
        r.sound = "CHIMES" + std::to_string(i % 40) + ".WAV";
        r.start_date = Date{sys_days{TODAY} - days{30}};
        r.end_date = Date{sys_days{TODAY} + days{7300}};
        r.time_kind = static_cast<TimeKind>(pick(8));
        r.hour = static_cast<std::uint16_t>(1 + pick(23)); // after the measured minute
        r.minute = static_cast<std::uint16_t>(pick(60));
        r.every_choice = static_cast<std::uint16_t>(pick(7));
        r.about_choice = static_cast<std::uint16_t>(pick(7));
        r.preminder_amount = static_cast<std::uint8_t>(pick(3) == 0 ? 15 : 0);
        r.missed_policy = static_cast<MissedPolicy>(pick(3));
        r.disabled = pick(10) == 0;
        r.fired = true; // multi-day reminders: a firing saves nothing
        state.reminders.push_back(std::move(r));
    }
    start_new_day(state, TODAY);
    return state;
}

void BM_CheckReminders10k(benchmark::State& bench) {
    platform::TestClock clock;
    clock.local = LocalDateTime{TODAY, 0, 7, 0}; // 00:07: no At Every choice matches
    clock.unix_nanos = 1'766'000'000'000'000'000;
    platform::set_test_clock(&clock);
    AppState state = state_with_reminders();
    check_reminders(state, false); // About offsets are drawn on the first tick of the day
    for (auto _ : bench) {
        ++clock.unix_nanos; // fresh About Every draws
        check_reminders(state, false);
        benchmark::ClobberMemory();
    }
    platform::set_test_clock(nullptr);
}
BENCHMARK(BM_CheckReminders10k)->Unit(benchmark::kMicrosecond);

// 10,000 one-day reminders at 09:00, missed and executed at once when the
// program starts at 09:30: every one fires, and the file is written to disk.
void BM_StartupTick10kOneDay(benchmark::State& bench) {
    platform::TestClock clock;
    clock.local = LocalDateTime{TODAY, 9, 30, 0};
    clock.unix_nanos = 1'766'000'000'000'000'000;
    platform::set_test_clock(&clock);
    test::TempFolder folder("bench");
    AppState state;
    state.settings.log_file.clear();
    state.settings.reminder_file = platform::path_text(folder.path() / "myevents.evt");
    for (int i = 0; i < REMINDER_COUNT; ++i) {
        Reminder r;
        r.id = next_reminder_id();
        r.name = "One-day reminder number " + std::to_string(i);
        r.start_date = r.end_date = TODAY;
        r.hour = 9;
        r.missed_policy = MissedPolicy::ExecuteAsap;
        state.reminders.push_back(std::move(r));
    }
    std::size_t fired = 0;
    state.executor = [&fired](AppState&, const Reminder&, std::optional<std::size_t>, FireKind) { ++fired; };
    for (auto _ : bench) {
        bench.PauseTiming();
        for (Reminder& r : state.reminders) r.fired = false;
        start_new_day(state, TODAY);
        bench.ResumeTiming();
        check_reminders(state, true);
    }
    platform::set_test_clock(nullptr);
    if (fired != static_cast<std::size_t>(REMINDER_COUNT) * bench.iterations() || state.save_error)
        bench.SkipWithError("not every reminder fired and was saved");
}
BENCHMARK(BM_StartupTick10kOneDay)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pingwick
