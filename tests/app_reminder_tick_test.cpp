/*
 * Runs the reminder tick minute by minute against a settable clock and checks what fires, what is
 * asked, what is logged and what is saved. The fixture owns an AppState whose executor records
 * each firing instead of performing it, so a test compares whole firing sequences. The usual order
 * is to add reminders, call new_day to compute the per-day flags, then tick through the minutes.
 * Tests of the fire step call fire_reminder directly and need no new day. Random draws come from
 * the clock's nanosecond reading, which tests choose so that a draw has a known result. The plain
 * TEST cases check helper functions without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/message_box.h"
#include "app/reminder_tick.h"
#include "model/event_record.h"
#include "model/random.h"
#include "model/reminder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// The expected log lines below spell out this date as "Mon Dec 21 ... 2026", so a change here must
// be carried into them.
constexpr Date day0{year{2026}, December, day{21}}; // a Monday

// The detour through sys_days makes month and year roll over, and negative counts work too: 11
// days after 21 December 2026 is 1 January 2027.
Date plus_days(Date date, int n) { return Date{sys_days{date} + days{n}}; }

// The defaulted comparison lets a test compare a whole std::vector<Firing>, which checks order,
// minute, position and kind in one expectation.
struct Firing {
    std::int64_t minute; // minute of day of the tick that fired it
    std::string name;
    std::optional<std::size_t> index;
    FireKind kind;
    bool operator==(const Firing&) const = default;
};

// GoogleTest uses this to print a Firing in failure messages. A firing without an index is shown
// as #-1, which no real position can be.
std::ostream& operator<<(std::ostream& os, const Firing& f) {
    return os << "{" << f.minute << " " << f.name << " #" << (f.index ? static_cast<long>(*f.index) : -1L) << " kind "
              << static_cast<int>(f.kind) << "}";
}

// Drives the tick with the set clock and records what the executor is given.
class Tick : public testing::Test {
protected:
    // state_ is a member and is already constructed when SetUp runs, so its construction did not
    // see the test clock. Tests that depend on the current day set it through start_new_day.
    void SetUp() override {
        set_clock(day0, 0);
        platform::set_test_clock(&clock_);
        state_.settings = default_settings();
        state_.settings.reminder_file = platform::path_text(folder_.path() / "events.evt");
        state_.settings.log_file = "";
        // The minute recorded is the one set_clock stored last, so a firing carries the time of
        // the tick that caused it. The lambda captures the fixture, which also owns state_, so the
        // pointer stays valid as long as the executor does.
        state_.executor = [this](AppState&, const Reminder& r, std::optional<std::size_t> index, FireKind kind) {
            fired_.push_back({minute_, r.name, index, kind});
        };
    }
    // The installed pointer refers to a fixture member. It has to be cleared before the fixture is
    // destroyed, or the platform clock would keep a dangling pointer.
    void TearDown() override { platform::set_test_clock(nullptr); }

    // Splits a minute of the day into hour and minute, so 605 becomes 10:05. unix_nanos is left
    // alone, so a random draw chosen by a test survives later ticks.
    void set_clock(Date date, std::int64_t minute, int second = 0) {
        minute_ = minute;
        clock_.local = LocalDateTime{date, static_cast<int>(minute / 60), static_cast<int>(minute % 60), second};
    }

    // A reminder on every day from day0 on, at hh:mm.
    Reminder& add(std::string name, std::uint16_t hour, std::uint16_t minute, TimeKind kind = TimeKind::At) {
        Reminder r = default_reminder();
        r.name = std::move(name);
        r.start_date = day0;
        // The far end date makes this a multi-day reminder. Tests that need a one-day reminder set
        // end_date equal to start_date, which changes when the file is saved and whether a new day
        // purges the reminder.
        r.end_date = plus_days(day0, 7300);
        r.hour = hour;
        r.minute = minute;
        r.time_kind = kind;
        state_.reminders.push_back(r);
        // The reference points into the vector and the next add may reallocate it. Finish with one
        // reminder before adding another, and reach it through state_.reminders[i] after that.
        return state_.reminders.back();
    }

    // Puts the clock at 00:00 of the date before the per-day state is computed. Fields that decide
    // whether a reminder occurs must be set before this call. It can also purge reminders, which
    // shifts positions.
    void new_day(Date date) {
        set_clock(date, 0);
        start_new_day(state_, date);
    }

    // Keeps the current date and resets the seconds to 0. Ticking past minute 1439 does not change
    // the day; a test calls new_day for that.
    void tick(std::int64_t minute, bool startup = false) {
        set_clock(clock_.local.date, minute);
        check_reminders(state_, startup);
    }

    // Both ends are included: ticks(601, 604) makes four ticks.
    void ticks(std::int64_t from, std::int64_t to) {
        for (std::int64_t m = from; m <= to; ++m) tick(m);
    }

    bool reminder_file_exists() const { return std::filesystem::exists(folder_.path() / "events.evt"); }

    test::TempFolder folder_{"tick"};
    platform::TestClock clock_;
    // Kept equal to the minute in clock_ by set_clock, so the executor can label firings without
    // converting the clock back.
    std::int64_t minute_ = 0;
    AppState state_;
    std::vector<Firing> fired_;
};

// The first clock reading from `start` at which `fits` holds for the draw.
std::int64_t nanos_where(const std::function<bool(std::uint64_t)>& fits,
                         std::int64_t start = 1'766'000'000'000'000'000) {
    // Tests state the property a draw must have and search for a reading that gives it, so they
    // need no knowledge of random_from_clock's values. The loop has no upper bound: a condition
    // that no draw meets would hang the test.
    for (std::int64_t n = start;; ++n) {
        if (fits(random_from_clock(n))) return n;
    }
}

//-----------------------------------------------------------------------------
// At, Pre-Minders and missed policies
//-----------------------------------------------------------------------------

struct AtCase {
    // Shown by SCOPED_TRACE, which ties a failed expectation to its row.
    const char* what;
    std::uint16_t hour, minute;
    MissedPolicy policy;
    PreMinderUnit unit;
    // Counted in `unit`, so 2 with Hours is a lead of 120 minutes. The rows without a Pre-Minder
    // use 0.
    std::uint8_t lead;
    std::int64_t first_tick, last_tick; // every minute in between is ticked
    // The exact expected sequence, as minute and kind. An extra or repeated firing fails the row
    // just as a missing one does.
    std::vector<std::pair<std::int64_t, FireKind>> fires;
    std::size_t confirmations;
};

TEST_F(Tick, AtRemindersByTimeLatenessAndPolicy) {
    using enum MissedPolicy;
    using enum FireKind;
    const PreMinderUnit mins = PreMinderUnit::Minutes;
    // The limit for being on time lies between 3 and 4 minutes. A 9:00 reminder is minute 540:
    // first seen at 543 it fires even under Ignore, while at 544 the missed policy decides.
    // Pre-Minders count back from the time, so 10:00 with a 15-minute lead gives 600 - 15 = 585.
    // Once the time itself is missed, as at 700, no Pre-Minder precedes the late firing.
    const std::vector<AtCase> cases = {
        {"on time", 9, 0, Ignore, mins, 0, 8 * 60 + 58, 9 * 60 + 10, {{540, Scheduled}}, 0},
        {"first seen 3 minutes late", 9, 0, Ignore, mins, 0, 543, 560, {{543, Scheduled}}, 0},
        {"4 late, execute asap", 9, 0, ExecuteAsap, mins, 0, 544, 560, {{544, Scheduled}}, 0},
        {"4 late, confirm", 9, 0, ConfirmThenExecute, mins, 0, 544, 560, {}, 1},
        {"4 late, ignore", 9, 0, Ignore, mins, 0, 544, 560, {}, 0},
        {"hours late, confirm", 9, 0, ConfirmThenExecute, mins, 0, 1400, 1439, {}, 1},
        {"midnight on time", 0, 0, Ignore, mins, 0, 0, 5, {{0, Scheduled}}, 0},
        {"last minute of the day", 23, 59, Ignore, mins, 0, 1430, 1439, {{1439, Scheduled}}, 0},
        {"15-minute Pre-Minder", 10, 0, Ignore, mins, 15, 580, 610, {{585, PreMinder}, {600, Scheduled}}, 0},
        {"Pre-Minder first seen late in its lead",
         10,
         0,
         Ignore,
         mins,
         15,
         595,
         610,
         {{595, PreMinder}, {600, Scheduled}},
         0},
        {"hours Pre-Minder", 10, 0, Ignore, PreMinderUnit::Hours, 2, 470, 600, {{480, PreMinder}, {600, Scheduled}}, 0},
        {"Pre-Minder not before a missed time", 10, 0, ExecuteAsap, mins, 15, 700, 701, {{700, Scheduled}}, 0},
        {"days Pre-Minder is no same-day lead", 10, 0, Ignore, PreMinderUnit::Days, 1, 0, 600, {{600, Scheduled}}, 0},
    };
    for (const AtCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture, so whatever the previous row left behind has to go first.
        // The reminder then stands at index 0, as the expected firings assume.
        state_.reminders.clear();
        state_.message_boxes.clear();
        fired_.clear();
        Reminder& r = add("At", c.hour, c.minute);
        r.missed_policy = c.policy;
        r.preminder_unit = c.unit;
        r.preminder_amount = c.lead;
        // Comes after the fields are set and before the first tick, because it marks the reminder
        // pending and resets its Pre-Minder flag.
        new_day(day0);
        ticks(c.first_tick, c.last_tick);
        std::vector<Firing> expected;
        for (const auto& [minute, kind] : c.fires) expected.push_back({minute, "At", 0, kind});
        EXPECT_EQ(fired_, expected);
        EXPECT_EQ(state_.message_boxes.size(), c.confirmations);
        // Holds for every outcome, including ignored and merely asked: a passed time is settled
        // for the day, which is why later ticks neither fire nor ask again.
        EXPECT_FALSE(state_.reminders[0].pending_today) << "the time has passed";
    }
}

TEST_F(Tick, ConfirmMissedNamesTheReminderByPositionAndId) {
    // Not due until 23:00, so it stays quiet at minute 600. It is there to push "Team" to position
    // 1, where a wrong index would show.
    add("Other", 23, 0);
    Reminder& r = add("Team", 9, 0);
    r.missed_policy = MissedPolicy::ConfirmThenExecute;
    const std::uint64_t id = r.id;
    new_day(day0);
    tick(600);
    ASSERT_EQ(state_.message_boxes.size(), 1u);
    const MessageBoxRequest& box = state_.message_boxes.front();
    EXPECT_EQ(box.title, "Pingwick--Confirm Missed Reminder");
    EXPECT_EQ(box.text, "The reminder 'Team' has been missed.\nDo you want to execute it now?");
    EXPECT_EQ(box.kind, confirm_missed_kind(1, id));
    EXPECT_TRUE(fired_.empty()) << "nothing fires before the answer";
}

TEST_F(Tick, TwoMissedRemindersQueueTwoConfirmationsInOrder) {
    // The earlier time stands second in the list. The boxes are expected in list order, 0 then 1,
    // not in order of the missed times.
    add("First", 8, 0).missed_policy = MissedPolicy::ConfirmThenExecute;
    add("Second", 7, 0).missed_policy = MissedPolicy::ConfirmThenExecute;
    new_day(day0);
    tick(720);
    // A second tick while both questions are still unanswered must not queue them again.
    tick(721);
    ASSERT_EQ(state_.message_boxes.size(), 2u);
    EXPECT_EQ(state_.message_boxes[0].kind.reminder_index, 0u);
    EXPECT_EQ(state_.message_boxes[1].kind.reminder_index, 1u);
}

TEST_F(Tick, QueuedRequestFollowsItsReminderAcrossDeletionsAndReloads) {
    add("A", 8, 0);
    add("B", 8, 0);
    Reminder& c = add("C", 8, 0);
    c.missed_policy = MissedPolicy::ConfirmThenExecute;
    new_day(day0);
    // Built directly rather than by a tick, so the test controls the stored position, which is 2
    // here.
    state_.message_boxes.push_back(confirm_missed_request(state_.reminders[2], 2));
    const MessageBoxKind kind = state_.message_boxes.front().kind;

    EXPECT_EQ(resolve_request_reminder(kind, state_.reminders), 2u);
    state_.reminders.erase(state_.reminders.begin()); // a deletion in front of it
    ASSERT_EQ(resolve_request_reminder(kind, state_.reminders), 1u);
    EXPECT_EQ(state_.reminders[1].name, "C");

    // A reminder that now stands at the old position is not taken for it.
    state_.reminders.insert(state_.reminders.begin(), default_reminder());
    // The list is now default, default, B, C. Position 2 holds B, so a lookup by the stored
    // position alone would pick the wrong reminder; the id finds C at 3.
    state_.reminders.insert(state_.reminders.begin(), default_reminder());
    EXPECT_EQ(resolve_request_reminder(kind, state_.reminders), 3u);

    // Gone, or reloaded with fresh ids: the request names nothing.
    std::vector<Reminder> reloaded;
    // Each copy has the same content as its source but a new id, so matching by name or position
    // would succeed where the request must resolve to nothing.
    for (const Reminder& r : state_.reminders) {
        Reminder copy = copy_reminder(r);
        copy.id = next_reminder_id();
        reloaded.push_back(copy);
    }
    EXPECT_EQ(resolve_request_reminder(kind, reloaded), std::nullopt);
    state_.reminders.erase(state_.reminders.begin() + 3);
    EXPECT_EQ(resolve_request_reminder(kind, state_.reminders), std::nullopt);
    // A close confirmation refers to no reminder, so there is nothing to look up.
    EXPECT_EQ(resolve_request_reminder(confirm_close_kind(), state_.reminders), std::nullopt);
}

TEST_F(Tick, DisabledOrNotOccurringRemindersNeverFire) {
    // Every reminder here is set to 9:00, so minute 540 would fire it if its kind, date or
    // disabled flag were ignored.
    add("Disabled", 9, 0).disabled = true;
    add("Tomorrow", 9, 0).start_date = plus_days(day0, 1);
    add("Startup", 9, 0, TimeKind::AtStartup);
    add("Shutdown", 9, 0, TimeKind::AtShutdown);
    add("First start", 9, 0, TimeKind::AtFirstStartupOfDay);
    add("Shutdown after", 9, 0, TimeKind::AtShutdownAfter);
    // A value outside the named kinds must pass through the tick without firing.
    add("Unknown kind", 9, 0, static_cast<TimeKind>(12));
    new_day(day0);
    EXPECT_FALSE(state_.reminders[0].pending_today);
    EXPECT_FALSE(state_.reminders[1].pending_today);
    ticks(0, 1439);
    // Repeats the 9:00 minute in startup mode, since that mode takes a different path for some
    // rules.
    tick(540, true);
    EXPECT_TRUE(fired_.empty());
    EXPECT_TRUE(state_.reminders[2].pending_today) << "start and close kinds stay pending for the frame";
}

TEST_F(Tick, EarlyPreMinderFiresTheDayBeforeAndAgainOnTheDay) {
    Reminder& r = add("Early", 1, 0);
    r.start_date = plus_days(day0, 1);
    r.preminder_unit = PreMinderUnit::Hours;
    // 1:00 tomorrow less 3 hours falls on today: 1440 + 60 - 180 = 1320, which is 22:00. The start
    // date is tomorrow, so nothing else of this reminder is due today.
    r.preminder_amount = 3;
    new_day(day0);
    EXPECT_TRUE(state_.reminders[0].early_preminder_due);
    EXPECT_EQ(state_.reminders[0].early_preminder_minute, 22 * 60);
    ticks(21 * 60, 1439);
    new_day(plus_days(day0, 1));
    ticks(0, 120);
    // On the day itself the lead would begin at 60 - 180 = -120, before midnight. The first tick,
    // at minute 0, is already inside the lead and shows the Pre-Minder once more before the
    // reminder fires at 60.
    const std::vector<Firing> expected = {
        {22 * 60, "Early", 0, FireKind::PreMinder},
        {0, "Early", 0, FireKind::PreMinder},
        {60, "Early", 0, FireKind::Scheduled},
    };
    EXPECT_EQ(fired_, expected);
}

TEST_F(Tick, LateEarlyPreMinderFollowsThePolicy) {
    // Unlike a missed At time, a late early Pre-Minder never leads to a question, so
    // ConfirmThenExecute ends like Ignore.
    for (const auto& [policy, fires] :
         {std::pair{MissedPolicy::ExecuteAsap, true}, std::pair{MissedPolicy::ConfirmThenExecute, false},
          std::pair{MissedPolicy::Ignore, false}}) {
        SCOPED_TRACE(static_cast<int>(policy));
        state_.reminders.clear();
        fired_.clear();
        Reminder& r = add("Early", 1, 0);
        r.start_date = plus_days(day0, 1);
        r.preminder_unit = PreMinderUnit::Hours;
        r.preminder_amount = 3;
        r.missed_policy = policy;
        new_day(day0);
        // Minute 1323 is 3 minutes after 22:00, inside the on-time limit, so the policy is not
        // consulted.
        tick(22 * 60 + 3);
        EXPECT_EQ(fired_.size(), 1u) << "3 minutes late is on time";
        // Resets preminder_shown, which the firing above had set. Without it the late case at 1324
        // would be blocked by the first one and prove nothing.
        new_day(day0);
        fired_.clear();
        tick(22 * 60 + 4);
        tick(22 * 60 + 5);
        EXPECT_EQ(fired_.size(), fires ? 1u : 0u);
        EXPECT_TRUE(state_.reminders[0].preminder_shown) << "dropped, not asked again";
        EXPECT_TRUE(state_.message_boxes.empty());
    }
}

//-----------------------------------------------------------------------------
// Snooze
//-----------------------------------------------------------------------------

TEST_F(Tick, SnoozeCountsDownAndFiresEvenWhenDisabled) {
    Reminder& r = add("Sleepy", 9, 0);
    r.disabled = true;
    new_day(day0);
    // Set after new_day and through the vector, as a running snooze would be found during the day.
    state_.reminders[0].snooze_minutes = 5;
    tick(600, true); // startup mode leaves the countdown alone
    EXPECT_EQ(state_.reminders[0].snooze_minutes, 5u);
    // Each ordinary tick takes one minute off: 5 falls to 1 at 604, then reaches 0 and fires at
    // 605.
    ticks(601, 604);
    EXPECT_TRUE(fired_.empty());
    tick(605);
    EXPECT_EQ(fired_, (std::vector<Firing>{{605, "Sleepy", 0, FireKind::Snoozed}}));
    // A snoozed firing sets the fired mark just as a scheduled one does, even though the reminder
    // is disabled.
    EXPECT_TRUE(state_.reminders[0].fired);
    ticks(606, 700);
    EXPECT_EQ(fired_.size(), 1u);
}

// The first frame's tick fires what came due just before the program started,
// a snoozing reminder included, without running any countdown.
TEST_F(Tick, StartupModeRunsTheTimedRulesAndLeavesSnoozeAlone) {
    add("At nine", 9, 0);
    add("About nine", 9, 0, TimeKind::About);
    add("Snoozing", 9, 0);
    new_day(day0);
    // Presetting the offset to 0 skips the random draw and fixes the About time at 9:00 exactly,
    // one minute before the tick.
    state_.reminders[1].window_offset_set = true;
    state_.reminders[1].window_offset = 0;
    state_.reminders[2].snooze_minutes = 3;
    tick(541, true);
    EXPECT_EQ(fired_, (std::vector<Firing>{{541, "At nine", 0, FireKind::Scheduled},
                                           {541, "About nine", 1, FireKind::Scheduled},
                                           {541, "Snoozing", 2, FireKind::Scheduled}}));
    EXPECT_EQ(state_.reminders[2].snooze_minutes, 3u);
    // The countdown starts with the first ordinary tick, 3 to 2. The At rule does not fire the
    // reminder again because its time was settled at 541.
    tick(542);
    EXPECT_EQ(fired_.size(), 3u);
    EXPECT_EQ(state_.reminders[2].snooze_minutes, 2u);
}

TEST_F(Tick, NoRegularRuleRunsWhileSnoozing) {
    add("Snoozed At", 9, 0);
    new_day(day0);
    state_.reminders[0].snooze_minutes = 3;
    // The countdown goes 3, 2, 1 over these two ticks, so the reminder is still snoozing at its
    // own time, 540. pending_today must survive for the At rule to act afterwards.
    ticks(539, 540); // the At time passes during the countdown
    EXPECT_TRUE(fired_.empty());
    EXPECT_TRUE(state_.reminders[0].pending_today);
    // The count reaches 0 and the snooze fires. The At rule waits for the next tick, so one tick
    // does not fire the same reminder twice.
    tick(541);
    EXPECT_EQ(fired_, (std::vector<Firing>{{541, "Snoozed At", 0, FireKind::Snoozed}}));
    tick(542); // now the At rule sees its time, 2 minutes late
    EXPECT_EQ(fired_.back(), (Firing{542, "Snoozed At", 0, FireKind::Scheduled}));
    EXPECT_EQ(fired_.size(), 2u);
}

//-----------------------------------------------------------------------------
// At Every and About Every
//-----------------------------------------------------------------------------

TEST(AtEvery, ClockMatchesPerChoice) {
    struct Case {
        std::uint16_t choice;
        std::uint32_t h, m;
        bool fires;
    };
    // Higher choices mean longer intervals: choice 0 matches each quarter hour, 3 the even hours.
    // Rows such as 2:01 check that the minute counts too, not just the hour. Choice 99 is out of
    // range and still gets an interval, one that matches 12:00 but not 23:00.
    const std::vector<Case> cases = {
        {0, 5, 0, true},   {0, 5, 15, true}, {0, 5, 45, true},  {0, 5, 20, false},  {1, 5, 30, true}, {1, 5, 0, true},
        {1, 5, 15, false}, {2, 7, 0, true},  {2, 7, 30, false}, {3, 0, 0, true},    {3, 22, 0, true}, {3, 3, 0, false},
        {3, 2, 1, false},  {4, 8, 0, true},  {4, 6, 0, false},  {5, 18, 0, true},   {5, 9, 0, false}, {6, 0, 0, true},
        {6, 12, 0, true},  {6, 6, 0, false}, {99, 12, 0, true}, {99, 23, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at_every_matches(c.choice, c.h, c.m), c.fires) << c.choice << " at " << c.h << ":" << c.m;
    }
}

TEST_F(Tick, AtEveryFiresAllDayButNotInStartupMode) {
    // The 9:00 given here has no influence on this kind: firings start at minute 0.
    add("Two-hourly", 9, 0, TimeKind::AtEvery).every_choice = 3;
    new_day(day0);
    // Minute 120 matches the two-hour interval, so the empty result is due to startup mode alone.
    tick(120, true);
    EXPECT_TRUE(fired_.empty());
    ticks(0, 1439);
    ASSERT_EQ(fired_.size(), 12u);
    // Twelve firings at 0, 120, up to 11 * 120 = 1320. The reminder stays pending afterwards
    // because a repeating kind is not done after one firing.
    for (std::size_t i = 0; i < fired_.size(); ++i) EXPECT_EQ(fired_[i].minute, static_cast<std::int64_t>(i) * 120);
    EXPECT_TRUE(state_.reminders[0].pending_today);
}

TEST_F(Tick, AboutEveryFiresWhenTheDrawHitsTheLastResidue) {
    add("Now and then", 9, 0, TimeKind::AboutEvery).about_choice = 7; // index 0: period 15
    new_day(day0);
    // With period 15 a draw fires when its remainder is 14. The reading stays in place for the
    // next ticks, so startup mode is tested with a draw that would otherwise fire.
    clock_.unix_nanos = nanos_where([](std::uint64_t r) { return r % 15 == 14; });
    tick(600, true);
    EXPECT_TRUE(fired_.empty()) << "startup mode";
    tick(601);
    EXPECT_EQ(fired_.size(), 1u);
    // A draw that misses must leave the reminder quiet but still pending for later minutes.
    clock_.unix_nanos = nanos_where([](std::uint64_t r) { return r % 15 != 14; });
    tick(602);
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_TRUE(state_.reminders[0].pending_today);
}

//-----------------------------------------------------------------------------
// About
//-----------------------------------------------------------------------------

TEST(AboutOffset, StaysWithinTheWindow) {
    // Going to 14 covers the seven windows twice, so choices past the table's end are shown to
    // wrap: choice 9 uses window 9 % 7 = 2.
    for (std::uint16_t choice = 0; choice < 14; ++choice) {
        const std::int32_t w = ABOUT_WINDOWS[choice % 7];
        for (std::int64_t n = 0; n < 2000; n += 7) {
            const std::int32_t offset = about_offset(choice, random_from_clock(n));
            EXPECT_GE(offset, -w);
            EXPECT_LE(offset, w);
        }
    }
    // These values agree with draw % (2w + 1) - w. For w = 1 the draws 0 and 2 give -1 and 1; for
    // w = 240 the draw 480 gives 240 and 481 wraps to -240. Both ends of the window can therefore
    // be drawn.
    EXPECT_EQ(about_offset(0, 0), -1);
    EXPECT_EQ(about_offset(0, 2), 1);
    EXPECT_EQ(about_offset(6, 480), 240);
    EXPECT_EQ(about_offset(6, 481), -240);
}

TEST(AboutOffset, FireMinuteIsHeldWithinTheDay) {
    struct Case {
        std::int32_t t, offset, expected;
    };
    // Results are clamped to 0 through 1439: 1380 + 60 = 1440 becomes 1439, and 10 - 200 = -190
    // becomes 0. The rows with 59 and 58 show that a sum already in range is not shifted.
    for (const Case& c : std::vector<Case>{{600, 5, 605},
                                           {600, -5, 595},
                                           {1380, 60, 1439},
                                           {1439, 1, 1439},
                                           {10, -200, 0},
                                           {0, -1, 0},
                                           {1380, 59, 1439},
                                           {1380, 58, 1438}}) {
        EXPECT_EQ(about_fire_minute(c.t, c.offset), c.expected) << c.t << " + " << c.offset;
    }
}

TEST_F(Tick, AboutDrawsItsOffsetOnceAndFiresThere) {
    Reminder& r = add("About ten", 10, 0, TimeKind::About);
    r.about_choice = 2; // +-15
    // Under Ignore a firing more than 3 minutes late would be dropped, so the firing at 607 cannot
    // be a late catch-up.
    r.missed_policy = MissedPolicy::Ignore;
    new_day(day0);
    const std::int64_t nanos = nanos_where([](std::uint64_t d) { return about_offset(2, d) == 7; });
    clock_.unix_nanos = nanos;
    // Well before the window opens at 585, yet the offset is drawn here. With +7 the reminder is
    // due at 600 + 7 = 607.
    tick(500);
    EXPECT_TRUE(state_.reminders[0].window_offset_set);
    EXPECT_EQ(state_.reminders[0].window_offset, 7);
    // Later draws differ, but the offset of the day holds.
    clock_.unix_nanos = nanos + 1;
    ticks(501, 700);
    EXPECT_EQ(fired_, (std::vector<Firing>{{607, "About ten", 0, FireKind::Scheduled}}));
    EXPECT_EQ(state_.reminders[0].window_offset, 7);
    new_day(plus_days(day0, 1));
    EXPECT_FALSE(state_.reminders[0].window_offset_set) << "a new day draws again";
}

TEST_F(Tick, LateAboutIsDroppedWithoutAQuestionUnlessExecuteAsap) {
    for (const auto& [policy, fires] :
         {std::pair{MissedPolicy::ExecuteAsap, true}, std::pair{MissedPolicy::ConfirmThenExecute, false},
          std::pair{MissedPolicy::Ignore, false}}) {
        SCOPED_TRACE(static_cast<int>(policy));
        state_.reminders.clear();
        fired_.clear();
        Reminder& r = add("About", 10, 0, TimeKind::About);
        r.about_choice = 0; // +-1
        r.missed_policy = policy;
        new_day(day0);
        // A window of 1 puts the time at 599 to 601, so minute 700 is far too late whatever is
        // drawn, and the test needs no chosen reading.
        tick(700);
        EXPECT_EQ(fired_.size(), fires ? 1u : 0u);
        EXPECT_FALSE(state_.reminders[0].pending_today);
        EXPECT_TRUE(state_.message_boxes.empty());
    }
}

TEST_F(Tick, AboutNearMidnightStillFiresOnItsDay) {
    // 23:00 drawn +60 would be minute 1440, which no tick reaches.
    Reminder& late = add("Late", 23, 0, TimeKind::About);
    // `late` is written to before the next add, which may move the vector's storage.
    late.about_choice = 4; // +-60
    late.missed_policy = MissedPolicy::Ignore;
    // 00:10 drawn -200 would be minute -190: missed at the first tick.
    Reminder& early = add("Early", 0, 10, TimeKind::About);
    early.about_choice = 6; // +-240
    early.missed_policy = MissedPolicy::Ignore;
    new_day(day0);

    // Finds the upper end of the window, where the unclamped minute is 1380 + 60 = 1440.
    clock_.unix_nanos = nanos_where([](std::uint64_t d) { return about_offset(4, d) == 60; });
    state_.reminders[1].window_offset_set = true; // drawn separately below
    state_.reminders[1].window_offset = -200;
    // Early's clamped time, 0, meets the first tick and Late's, 1439, meets the last. Under
    // Ignore, neither would fire if its minute lay more than 3 minutes away from a tick.
    ticks(0, 1439);
    EXPECT_EQ(state_.reminders[0].window_offset, 60);
    EXPECT_EQ(fired_,
              (std::vector<Firing>{{0, "Early", 1, FireKind::Scheduled}, {1439, "Late", 0, FireKind::Scheduled}}));
}

//-----------------------------------------------------------------------------
// Fire step and the event log
//-----------------------------------------------------------------------------

TEST(EventLog, LineForEachKind) {
    // The format pads day, hour, minute and second to two digits, and two spaces stand between the
    // name and the kind. In the damaged name each control character becomes one '?': the newline,
    // the escape byte, and the pair C2 9B, which is a single character in UTF-8.
    const LocalDateTime when{day0, 9, 5, 7};
    EXPECT_EQ(event_log_line(when, "Sample:Team Meeting", FireKind::Scheduled),
              "Mon Dec 21 09:05:07 2026 Sample:Team Meeting  (Scheduled)\n");
    EXPECT_EQ(event_log_line(LocalDateTime{Date{year{2027}, January, day{3}}, 23, 0, 0}, "x", FireKind::PreMinder),
              "Sun Jan 03 23:00:00 2027 x  (Pre-Minder)\n");
    EXPECT_EQ(event_log_line(when, "", FireKind::Snoozed), "Mon Dec 21 09:05:07 2026   (Snoozed)\n");
    EXPECT_EQ(event_log_line(when, "n", FireKind::Startup), "Mon Dec 21 09:05:07 2026 n  (Startup)\n");
    EXPECT_EQ(event_log_line(when, "n", FireKind::Shutdown), "Mon Dec 21 09:05:07 2026 n  (Shutdown)\n");
    // A name from a damaged file: its control characters must not reach the log raw.
    EXPECT_EQ(event_log_line(when, "a\nMon Dec 21 fake\x1B\xC2\x9B", FireKind::Scheduled),
              "Mon Dec 21 09:05:07 2026 a?Mon Dec 21 fake??  (Scheduled)\n");
}

TEST_F(Tick, FiringAppendsOneLogLinePerFiring) {
    const std::filesystem::path log = folder_.path() / "log" / "events.log";
    // The folder has to exist beforehand, since logging does not create one;
    // LogFailureDoesNotStopTheFiring checks that.
    std::filesystem::create_directories(log.parent_path());
    state_.settings.log_file = platform::path_text(log);
    add("Sample:Team Meeting", 10, 0);
    add("Second", 10, 0);
    new_day(day0);
    // Uses set_clock and check_reminders instead of tick, which would reset the seconds to 0 and
    // hide whether they reach the log.
    set_clock(day0, 600, 42);
    check_reminders(state_, false);
    // Fires by position, without regard to the time or to the earlier firing, and must append to
    // the file rather than replace it.
    fire_reminder(state_, 0, FireKind::PreMinder);
    const auto bytes = platform::read_file(log);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              "Mon Dec 21 10:00:42 2026 Sample:Team Meeting  (Scheduled)\n"
              "Mon Dec 21 10:00:42 2026 Second  (Scheduled)\n"
              "Mon Dec 21 10:00:42 2026 Sample:Team Meeting  (Pre-Minder)\n");
}

TEST_F(Tick, LogFailureDoesNotStopTheFiring) {
    state_.settings.log_file = platform::path_text(folder_.path() / "no such folder" / "events.log");
    add("Still fires", 10, 0);
    // No new_day is needed: the fire step itself does not ask whether the reminder is pending
    // today.
    fire_reminder(state_, 0, FireKind::Scheduled);
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "no such folder"));
}

TEST_F(Tick, FireStepMarksFiredAndHandsOverACopy) {
    add("Multi-day", 10, 0);
    Reminder& once = add("One day", 10, 0);
    once.end_date = once.start_date;
    const std::uint64_t id = once.id;
    // Replaces the fixture's executor to look at both sides during the call. The copy handed over
    // still has fired false while the stored reminder is already marked, so an executor that needs
    // the current state must read it from AppState.
    state_.executor = [&](AppState& s, const Reminder& r, std::optional<std::size_t> index, FireKind kind) {
        EXPECT_EQ(r.id, id);
        EXPECT_FALSE(r.fired) << "the copy is taken before the flag changes";
        EXPECT_TRUE(s.reminders[1].fired);
        fired_.push_back({minute_, r.name, index, kind});
    };
    fire_reminder(state_, 1, FireKind::Scheduled);
    // The minute is 0 because the clock still stands where SetUp put it.
    EXPECT_EQ(fired_, (std::vector<Firing>{{0, "One day", 1, FireKind::Scheduled}}));
}

TEST_F(Tick, OnlyAOneDayFiringSavesTheFile) {
    add("Multi-day", 10, 0);
    Reminder& once = add("One day", 10, 0);
    once.end_date = once.start_date;

    // Also marks the reminder fired, but for a multi-day reminder that is no reason to write the
    // file.
    fire_reminder(state_, 0, FireKind::Scheduled);
    EXPECT_FALSE(reminder_file_exists());
    fire_reminder(state_, 1, FireKind::PreMinder);
    EXPECT_FALSE(reminder_file_exists()) << "a Pre-Minder does not mark it fired";
    EXPECT_FALSE(state_.reminders[1].fired);
    fire_reminder(state_, 1, FireKind::Scheduled);
    EXPECT_TRUE(state_.reminders[1].fired);
    EXPECT_TRUE(reminder_file_exists());
    // Removing the file makes a later save visible: it would reappear.
    std::filesystem::remove(folder_.path() / "events.evt");
    fire_reminder(state_, 1, FireKind::Snoozed);
    EXPECT_FALSE(reminder_file_exists()) << "already fired: nothing new to save";
    // All four calls reached the executor; whether a firing saves and whether it executes are
    // separate matters.
    EXPECT_EQ(fired_.size(), 4u);
}

TEST_F(Tick, ATickFiringManyOneDayRemindersSavesTheFileOnceBeforeItReturns) {
    // 10,000 firings that each saved the whole list wrote 10,000 x 10,000 records.
    constexpr std::size_t count = 10'000;
    for (std::size_t i = 0; i < count; ++i) {
        Reminder& r = add("Once " + std::to_string(i), 9, 0);
        r.end_date = r.start_date;
    }
    new_day(day0);
    std::size_t seen_saved = 0;
    // Counts the firings that find the file already written. Zero means no save happened between
    // firings, so the save came after the last one.
    state_.executor = [&](AppState&, const Reminder&, std::optional<std::size_t>, FireKind) {
        seen_saved += reminder_file_exists() ? 1 : 0;
    };
    for (const bool startup : {true, false}) {
        SCOPED_TRACE(startup ? "at start" : "a minute tick");
        std::filesystem::remove(folder_.path() / "events.evt");
        // The first pass leaves everything fired and no longer pending. Both flags must be put
        // back, or the second pass would fire nothing and owe no save.
        for (Reminder& r : state_.reminders) {
            r.fired = false;
            r.pending_today = true;
        }
        seen_saved = 0;
        // Minute 570 is 30 minutes late, so these reminders fire through their missed policy,
        // which is left at its default here.
        tick(9 * 60 + 30, startup); // late, executed at once
        EXPECT_EQ(seen_saved, 0u) << "saved while the tick was still firing";
        const auto file = platform::read_file(folder_.path() / "events.evt");
        ASSERT_TRUE(file.ok()) << "not saved before the tick returned";
        // Reading the file back shows that the single save came late enough to hold all 10,000
        // fired marks, not just the first.
        const std::vector<Reminder> saved = parse_event_file(*file);
        ASSERT_EQ(saved.size(), count);
        EXPECT_TRUE(std::all_of(saved.begin(), saved.end(), [](const Reminder& r) { return r.fired; }));
    }
    // Each hold taken during a tick must be released, otherwise later saves would stay postponed.
    EXPECT_EQ(state_.save_hold_depth, 0u);
    EXPECT_FALSE(state_.save_owed);
}

TEST_F(Tick, AHeldSaveIsMadeByTheOutermostHoldOnlyAndOnlyWhenOwed) {
    Reminder& r = add("Once", 10, 0);
    r.end_date = r.start_date;
    {
        const HeldReminderSave outer(state_);
        {
            // Holds nest by depth. When the inner one ends, the outer is still open, so the save
            // stays owed and no file appears until the outer block closes.
            const HeldReminderSave inner(state_);
            fire_reminder(state_, 0, FireKind::Scheduled);
        }
        EXPECT_FALSE(reminder_file_exists());
    }
    EXPECT_TRUE(reminder_file_exists());
    std::filesystem::remove(folder_.path() / "events.evt");
    { const HeldReminderSave nothing_fired(state_); }
    // A hold during which nothing asked for a save writes nothing when it ends.
    EXPECT_FALSE(reminder_file_exists());
    fire_reminder(state_, 0, FireKind::Scheduled); // already fired: nothing new
    EXPECT_FALSE(reminder_file_exists());
}

TEST_F(Tick, FireStepPastTheEndDoesNothing) {
    state_.settings.log_file = platform::path_text(folder_.path() / "events.log");
    add("Only", 10, 0);
    fire_reminder(state_, 1, FireKind::Scheduled);
    // The largest std::size_t: a bounds check that added 1 to the index would wrap to 0 and let it
    // through.
    fire_reminder(state_, static_cast<std::size_t>(-1), FireKind::Scheduled);
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "events.log"));
    EXPECT_FALSE(state_.reminders[0].fired);
}

TEST_F(Tick, WithoutAnExecutorFiringStillMarksAndLogs) {
    // Leaves the std::function empty. Calling an empty one throws std::bad_function_call, so the
    // fire step has to test it first.
    state_.executor = nullptr;
    state_.settings.log_file = platform::path_text(folder_.path() / "events.log");
    add("Alone", 10, 0);
    fire_reminder(state_, 0, FireKind::Scheduled);
    EXPECT_TRUE(state_.reminders[0].fired);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "events.log"));
}

//-----------------------------------------------------------------------------
// New day
//-----------------------------------------------------------------------------

TEST_F(Tick, NewDayPurgesOnlyFiredPastOneDayRemindersAndSavesOnlyThen) {
    const Date yesterday = plus_days(day0, -1);
    // Adds and finishes each reminder inside the call, so no reference outlives the next add.
    const auto one_day = [&](std::string name, Date date, bool fired) {
        Reminder& r = add(std::move(name), 10, 0);
        r.start_date = r.end_date = date;
        r.fired = fired;
    };
    one_day("fired yesterday", yesterday, true);
    one_day("unfired yesterday", yesterday, false);
    one_day("fired today", day0, true);
    add("fired multi-day", 10, 0).fired = true;
    one_day("fired last year", plus_days(day0, -400), true);
    one_day("tomorrow", plus_days(day0, 1), false);

    state_.dialogs.list_selection = 3;
    // Earlier than the oldest entry, which is 400 days back, so nothing counts as past. The call
    // bypasses new_day and leaves the clock at day0, which shows that the date argument decides.
    start_new_day(state_, plus_days(day0, -500));
    EXPECT_EQ(state_.reminders.size(), 6u) << "nothing is past yet";
    EXPECT_FALSE(reminder_file_exists());
    EXPECT_EQ(state_.dialogs.list_selection, 3u);

    start_new_day(state_, day0);
    EXPECT_EQ(state_.today, day0);
    std::vector<std::string> names;
    for (const Reminder& r : state_.reminders) names.push_back(r.name);
    // Six become four: the two that are one-day, past and fired are gone. Being fired is not
    // enough if the date is today or the reminder is multi-day, and an unfired one is kept even
    // when past.
    EXPECT_EQ(names, (std::vector<std::string>{"unfired yesterday", "fired today", "fired multi-day", "tomorrow"}));
    // Removal shifts positions, so a kept index could point at a different reminder.
    EXPECT_EQ(state_.dialogs.list_selection, std::nullopt);
    EXPECT_TRUE(reminder_file_exists());

    std::filesystem::remove(folder_.path() / "events.evt");
    state_.dialogs.list_selection = 1;
    start_new_day(state_, day0);
    EXPECT_FALSE(reminder_file_exists()) << "nothing removed, nothing saved";
    EXPECT_EQ(state_.dialogs.list_selection, 1u);
}

TEST_F(Tick, NewDayRecomputesThePerDayState) {
    Reminder& on = add("Today", 10, 0);
    // Every per-day flag starts with the wrong value, so the checks pass only if start_new_day
    // really recomputes them.
    on.preminder_shown = on.window_offset_set = on.early_preminder_due = true;
    on.pending_today = false;
    Reminder& off = add("Disabled", 10, 0);
    off.disabled = true;
    off.pending_today = off.preminder_shown = off.window_offset_set = off.early_preminder_due = true;
    off.snooze_minutes = 4;
    Reminder& later = add("Tomorrow", 0, 30);
    later.start_date = plus_days(day0, 1);
    // 0:30 tomorrow less 45 minutes is 1440 + 30 - 45 = 1425, or 23:45 today, so the Pre-Minder is
    // due today although the reminder itself is not pending.
    later.preminder_unit = PreMinderUnit::Minutes;
    later.preminder_amount = 45;
    later.pending_today = true;

    start_new_day(state_, day0);
    const Reminder& a = state_.reminders[0];
    EXPECT_TRUE(a.pending_today);
    EXPECT_FALSE(a.preminder_shown || a.window_offset_set || a.early_preminder_due);
    const Reminder& b = state_.reminders[1];
    EXPECT_FALSE(b.pending_today || b.preminder_shown || b.window_offset_set || b.early_preminder_due);
    EXPECT_EQ(b.snooze_minutes, 4u) << "a running snooze is not touched";
    const Reminder& c = state_.reminders[2];
    EXPECT_FALSE(c.pending_today);
    EXPECT_TRUE(c.early_preminder_due);
    EXPECT_EQ(c.early_preminder_minute, 1440 + 30 - 45);
}

TEST_F(Tick, OneDayReminderFiresIsSavedAndGoesAtTheNextDate) {
    Reminder& r = add("Dentist", 10, 0);
    r.end_date = r.start_date;
    new_day(day0);
    // Fires at 600, and the tick at 601 must not repeat it. The file appears because a one-day
    // reminder has just been marked fired.
    ticks(598, 601);
    EXPECT_EQ(fired_.size(), 1u);
    EXPECT_TRUE(reminder_file_exists());
    std::filesystem::remove(folder_.path() / "events.evt");
    // The reminder is now past, one-day and fired, so it is purged. The list becomes empty and the
    // file is still written, or the reminder would come back on the next load.
    new_day(plus_days(day0, 1));
    EXPECT_TRUE(state_.reminders.empty());
    EXPECT_TRUE(reminder_file_exists());
}

//-----------------------------------------------------------------------------
// Application state
//-----------------------------------------------------------------------------

TEST_F(Tick, FreshStateHoldsItsInitialValues) {
    // A new object rather than state_, because this one is constructed while the test clock is
    // installed and so takes day0 as its date.
    const AppState s;
    EXPECT_EQ(s.today, day0) << "the date at construction";
    EXPECT_EQ(s.last_tick_minute, 0xFFFFFFFFu);
    EXPECT_EQ(s.next_alert_id, 1u);
    EXPECT_EQ(s.monitor_size.width, 1920.0f);
    EXPECT_EQ(s.monitor_size.height, 1080.0f);
    EXPECT_EQ(s.pixels_per_point, 1.0f);
    EXPECT_FALSE(s.audio.output);
    EXPECT_FALSE(s.dialogs.list_selection || s.dialogs.editor || s.dialogs.actions_dialog || s.dialogs.browser ||
                 s.dialogs.prefs_dialog || s.dialogs.sound_dialog || s.dialogs.help_text || s.save_error ||
                 s.screenshot.path || s.screenshot.page || s.media_folder);
    EXPECT_TRUE(s.reminders.empty() && s.alerts.empty() && s.message_boxes.empty() && s.libraries.empty());
    EXPECT_FALSE(s.dialogs.list_open || s.dialogs.list_details || s.initialised || s.first_start_of_day || s.closing ||
                 s.screenshot.requested);
    EXPECT_EQ(s.screenshot.frames, 0u);
    EXPECT_FALSE(s.executor);
}

TEST(MessageBoxQueue, OnlyOneCloseConfirmationIsSeen) {
    MessageBoxQueue queue;
    EXPECT_FALSE(has_confirm_close(queue));
    queue.push_back({"Pingwick--Reminder Execution Problem", "x", notice_kind()});
    queue.push_back({"Confirm Deletion", "y", confirm_delete_kind(0, 7)});
    EXPECT_FALSE(has_confirm_close(queue));
    // Placed behind two other boxes, so the search must cover the whole queue and not just the box
    // in front.
    queue.push_back({"Closing Pingwick", "z", confirm_close_kind()});
    EXPECT_TRUE(has_confirm_close(queue));
    // Of the three kinds queued here, the deletion question alone carries a reminder's position
    // and id.
    EXPECT_FALSE(names_reminder(queue[0].kind));
    EXPECT_TRUE(names_reminder(queue[1].kind));
    EXPECT_FALSE(names_reminder(queue[2].kind));
}

} // namespace
} // namespace pingwick
