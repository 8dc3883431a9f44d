// The list shows a next-active date on every row: these measure the schedule
// rules and the sentence over 10,000 varied reminders per iteration.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/schedule_rules.h"
#include "model/schedule_sentence.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// Also the item count per iteration, so it must match the length of the list for the reported
// rates to be right.
constexpr int REMINDER_COUNT = 10'000;
// A fixed date keeps the workload the same whatever day the benchmark runs on.
const Date TODAY{year{2026}, December, day{21}};

// Editor-valid schedules of every kind, with dates around today.
std::vector<Reminder> varied_reminders() {
    // The fixed seed and plain modulo give the same list on every run. Each pick uses up one
    // number of the sequence, so adding, dropping or reordering a pick changes all fields drawn
    // after it.
    std::mt19937_64 rng(1234567);
    auto pick = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    std::vector<Reminder> list;
    list.reserve(REMINDER_COUNT);
    for (int i = 0; i < REMINDER_COUNT; ++i) {
        Reminder r;
        // Starts run from 1000 days before TODAY to 499 days after it: a pick of 1200 gives 200
        // days after. About a third of the reminders have therefore not started yet.
        r.start_date = Date{sys_days{TODAY} + days{static_cast<int>(pick(1500)) - 1000}};
        // One length in ten ends on its start day and one in ten lasts up to 59 days more. The
        // other eight get 7300 days, which puts their end at least 6300 days past TODAY.
        const std::uint32_t length = pick(10);
        r.end_date = length == 0 ? r.start_date
                                 : Date{sys_days{r.start_date} + days{static_cast<int>(length == 1 ? pick(60) : 7300)}};
        r.fired = pick(2) == 0;
        r.time_kind = static_cast<TimeKind>(pick(8));
        r.hour = static_cast<std::uint16_t>(pick(24));
        r.minute = static_cast<std::uint16_t>(pick(60));
        r.every_choice = static_cast<std::uint16_t>(pick(7));
        r.about_choice = static_cast<std::uint16_t>(pick(7));
        r.frequency = static_cast<Frequency>(pick(3));
        r.by_week_of_month = pick(3) == 0;
        r.by_month_mask = pick(4) == 0;
        switch (r.frequency) {
        // A quarter of the daily reminders draw from 0 to 399, the rest from 0 to 2, so small
        // values dominate but large ones still occur.
        case Frequency::Daily: r.day_spec = static_cast<std::uint16_t>(pick(4) == 0 ? pick(400) : pick(3)); break;
        case Frequency::Weekly: r.day_spec = static_cast<std::uint16_t>(pick(0x80)); break;
        default: r.day_spec = static_cast<std::uint16_t>(pick(32)); break;
        }
        // The flag drawn above decides how the value is formed: a five-bit mask from 0 to 31, or a
        // plain choice from 0 to 5. The month below works alike, with twelve bits or 0 to 11.
        r.week_spec = static_cast<std::uint16_t>(r.by_week_of_month ? pick(0x20) : pick(6));
        r.month_spec = static_cast<std::uint16_t>(r.by_month_mask ? pick(0x1000) : pick(12));
        r.preminder_amount = static_cast<std::uint8_t>(pick(3) == 0 ? pick(256) : 0);
        r.preminder_unit = static_cast<PreMinderUnit>(pick(5));
        list.push_back(r);
    }
    return list;
}

const std::vector<Reminder>& reminders() {
    // Built on the first call and then shared. Each benchmark fetches it before its timed loop, so
    // building the list is not measured.
    static const std::vector<Reminder> list = varied_reminders();
    return list;
}

void BM_NextActiveDate(benchmark::State& state) {
    const auto& list = reminders();
    // Runs before the timed loop, so it costs no measured time. The first mismatch reports an
    // error and returns, so no timing is given for wrong answers.
    for (const Reminder& r : list) {
        if (next_active_date(r, TODAY) != next_active_date_by_day(r, TODAY)) {
            state.SkipWithError("fast path differs from the day-by-day definition");
            return;
        }
    }
    for (auto _ : state) {
        // Without DoNotOptimize the compiler could drop calls whose results go unused.
        for (const Reminder& r : list) benchmark::DoNotOptimize(next_active_date(r, TODAY));
    }
    state.SetItemsProcessed(state.iterations() * REMINDER_COUNT);
}
BENCHMARK(BM_NextActiveDate)->Unit(benchmark::kMillisecond);

// The baseline for BM_NextActiveDate: same list and same date, so the two times compare directly.
void BM_NextActiveDateByDay(benchmark::State& state) {
    const auto& list = reminders();
    for (auto _ : state) {
        for (const Reminder& r : list) benchmark::DoNotOptimize(next_active_date_by_day(r, TODAY));
    }
    state.SetItemsProcessed(state.iterations() * REMINDER_COUNT);
}
BENCHMARK(BM_NextActiveDateByDay)->Unit(benchmark::kMillisecond);

void BM_OccursOn(benchmark::State& state) {
    const auto& list = reminders();
    for (auto _ : state) {
        for (const Reminder& r : list) benchmark::DoNotOptimize(occurs_on(r, TODAY));
    }
    state.SetItemsProcessed(state.iterations() * REMINDER_COUNT);
}
BENCHMARK(BM_OccursOn)->Unit(benchmark::kMillisecond);

void BM_ScheduleSentence(benchmark::State& state) {
    const auto& list = reminders();
    for (auto _ : state) {
        for (const Reminder& r : list) benchmark::DoNotOptimize(schedule_sentence(r));
    }
    state.SetItemsProcessed(state.iterations() * REMINDER_COUNT);
}
BENCHMARK(BM_ScheduleSentence)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pingwick
