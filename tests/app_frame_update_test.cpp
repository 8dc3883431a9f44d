/*
 * Runs frame_update one frame at a time against a fake shell, a test clock and a temporary folder,
 * and checks what fires, what is shown, what is saved and how the program ends. A test changes the
 * state, the clock or the shell's next answer, calls frame(), and reads the effects from the
 * state, the recorded firings, the shell's counters or the disk. The first frame does the startup
 * work, so many tests run one before arranging what they check. With a screenshot path set, frames
 * follow another course that keeps no time and ends in an exit code.
 */
#include "app/frame_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "alerts/execution.h"
#include "app/alerts/command_launches.h"
#include "app/reminder_tick.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;
using std::chrono::year;

// Expected texts below spell this date out, such as "2026-12-21" and "Mon Dec 21", so they have to
// change with it.
constexpr Date MONDAY{year{2026}, December, day{21}};

LocalDateTime at_time(Date date, int h, int m, int s = 0) { return {date, h, m, s}; }

// One recorded call of the executor. The index is empty for a firing that belongs to no reminder
// in the list, such as the test pop-up.
struct Fired {
    std::string name;
    std::optional<std::size_t> index;
    FireKind kind;
    std::string action;
};

// Stands in for the real windows: calls are counted or stored, and the answers a user would give
// are scripted through answer and alert_answer. Left at their defaults, a box or an alert stays
// unanswered and remains open.
class FakeShell final : public FrameShell {
public:
    void draw_main_window(AppState&) override { ++draws; }
    ConfirmAnswer show_message_box(const MessageBoxRequest& request) override {
        shown.push_back(request.title);
        ConfirmAnswer a = answer;
        answer = ConfirmAnswer::None; // one answer per scripted frame
        return a;
    }
    void restore_and_focus_main_window() override { ++restores; }
    void show_message_box_again() override { ++boxes_shown_again; }
    void close_main_window() override { ++closes; }
    void request_repaint(int after_ms) override { repaints.push_back(after_ms); }
    void request_screenshot() override { ++screenshot_requests; }
    void write_png(const std::filesystem::path& path, const RgbaImage& image) override {
        png_path = path;
        png = image;
        // Noted at the moment of the call, so a true value shows that the folder was made before
        // the image was handed over.
        folder_existed = std::filesystem::is_directory(path.parent_path());
    }
    // Returns, unlike a real exit, so a test can go on and see how often an exit was asked for.
    void exit_process(int code) override { exits.push_back(code); }
    AlertWindowResult show_message_alert(const Alert& alert) override {
        alert_titles.push_back(alert.title);
        AlertWindowResult result = alert_answer;
        alert_answer = {}; // one answer per scripted frame
        return result;
    }

    ConfirmAnswer answer = ConfirmAnswer::None;
    AlertWindowResult alert_answer;
    std::vector<std::string> alert_titles;
    int draws = 0;
    int restores = 0;
    int boxes_shown_again = 0;
    int closes = 0;
    int screenshot_requests = 0;
    std::vector<std::string> shown;
    std::vector<int> repaints;
    std::vector<int> exits;
    std::optional<std::filesystem::path> png_path;
    std::optional<RgbaImage> png;
    bool folder_existed = false;
};

// A state on a test clock with its files in a temporary folder; every firing
// is recorded instead of executed.
class FrameTest : public ::testing::Test {
protected:
    // The guards are built before the variables change. Pointing APPDATA at the temporary folder
    // makes the program's settings land where settings_file() looks.
    FrameTest() : appdata_guard_("APPDATA"), log_guard_(TICK_LOG_VARIABLE) {
        platform::set_env("APPDATA", platform::path_text(folder_.path()));
        // Cleared so that a tick log set in the environment of whoever runs the tests does not
        // take part.
        platform::set_env(TICK_LOG_VARIABLE, std::nullopt);
        set_time(at_time(MONDAY, 8, 30));
        state.settings = default_settings();
        state.settings.reminder_file = platform::path_text(folder_.path() / "reminders.evt");
        state.today = MONDAY;
        state.executor = [this](AppState& s, const Reminder& r, std::optional<std::size_t> index, FireKind kind) {
            fired.push_back({r.name, index, kind, r.action});
            // Lets a test have firings leave alerts open, which holds up closing.
            if (open_alerts_on_fire) s.alerts.push_back(Alert{});
        };
    }
    // The clock is a member, so its pointer has to be withdrawn before the members are destroyed.
    ~FrameTest() override { platform::set_test_clock(nullptr); }

    // Sets the local time and the Unix time together so that they agree, as if the local zone were
    // UTC. For 08:30:05 and 42 ms the time of day adds 30605 seconds, or 30605042 ms, which the
    // last factor turns into nanoseconds. The millis argument replaces any milliseconds already in
    // t.
    void set_time(LocalDateTime t, int millis = 0) {
        t.millisecond = millis;
        clock_.local = t;
        const auto days = sys_days{t.date}.time_since_epoch().count();
        clock_.unix_nanos =
            ((static_cast<std::int64_t>(days) * 86400 + t.hour * 3600 + t.minute * 60 + t.second) * 1000 + millis) *
            1'000'000;
        platform::set_test_clock(&clock_);
    }

    // Adds a reminder that runs from MONDAY for 7300 days. The reference points into the vector,
    // so use it before the next add(), which may move the elements.
    Reminder& add(std::string name, TimeKind kind, std::uint16_t hour = 9, std::uint16_t minute = 0) {
        Reminder r = default_reminder();
        r.name = std::move(name);
        r.time_kind = kind;
        r.hour = hour;
        r.minute = minute;
        r.start_date = MONDAY;
        r.end_date = Date{sys_days{MONDAY} + days{7300}};
        state.reminders.push_back(r);
        return state.reminders.back();
    }

    // Takes the input by value, so a test can pass the same one again. Its arguments are replaced
    // by the fixture's, so set those in the member, not in the input.
    void frame(FrameInput input = {}) {
        input.arguments = arguments;
        frame_update(state, shell, input);
    }

    std::filesystem::path settings_file() const { return folder_.path() / "Pingwick" / "settings.json"; }
    std::filesystem::path reminder_file() const { return folder_.path() / "reminders.evt"; }

    // Declared first and so destroyed last, after the guards and the state whose paths point into
    // it.
    test::TempFolder folder_{"frame"};
    test::EnvGuard appdata_guard_;
    test::EnvGuard log_guard_;
    platform::TestClock clock_;
    AppState state;
    FakeShell shell;
    std::vector<Fired> fired;
    std::vector<std::string> arguments;
    bool open_alerts_on_fire = false;
};

TEST_F(FrameTest, RepaintsEverySecondAndEvery30MsWhileAnAlertIsOpen) {
    frame();
    frame();
    // The fake shell gives this alert no answer, so it is still open when the frame picks its
    // delay.
    state.alerts.push_back(Alert{});
    frame();
    state.alerts.clear();
    frame();
    EXPECT_EQ(shell.repaints, (std::vector<int>{1000, 1000, 30, 1000}));
    EXPECT_EQ(shell.draws, 4);
}

TEST_F(FrameTest, StoresScaleAndMonitorOnlyWhenTheMonitorIsWide) {
    FrameInput input;
    input.pixels_per_point = 2.0f;
    input.monitor = {2560, 1440};
    frame(input);
    EXPECT_EQ(state.pixels_per_point, 2.0f);
    EXPECT_EQ(state.monitor_size.width, 2560.0f);
    input.monitor = {100, 50}; // not a monitor anyone has: kept
    frame(input);
    // Neither side of the small monitor is taken: the size stays 2560 by 1440 as a whole.
    EXPECT_EQ(state.monitor_size.width, 2560.0f);
    EXPECT_EQ(state.monitor_size.height, 1440.0f);
}

// last_started is the stored date before the first frame; fired_names lists the expected firings
// in order.
struct StartCase {
    const char* what;
    std::string last_started;
    bool first_of_day;
    std::vector<std::string> fired_names;
};

class FirstFrameTest : public FrameTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FirstFrameTest, FiresStartupRemindersAndRecordsTheDay) {
    const StartCase& c = GetParam();
    state.settings.last_started = c.last_started;
    add("startup", TimeKind::AtStartup);
    add("first of day", TimeKind::AtFirstStartupOfDay);
    add("at nine", TimeKind::At, 9, 0); // later today: not a startup firing
    frame();
    EXPECT_TRUE(state.initialised);
    EXPECT_EQ(state.first_start_of_day, c.first_of_day);
    EXPECT_EQ(state.settings.last_started, "2026-12-21");
    // Minutes since midnight: 8 * 60 + 30 = 510. The startup frame counts as the tick of its own
    // minute.
    EXPECT_EQ(state.last_tick_minute, 8u * 60 + 30);
    std::vector<std::string> names;
    for (const Fired& f : fired) {
        EXPECT_EQ(f.kind, FireKind::Startup) << f.name;
        names.push_back(f.name);
    }
    EXPECT_EQ(names, c.fired_names);
    // Read back from disk, which shows that the first frame saves the new date and does not just
    // keep it in memory.
    const Settings saved = load_settings(settings_file());
    EXPECT_EQ(saved.last_started, "2026-12-21");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FirstFrameTest,
    ::testing::Values(StartCase{"never started", "", true, {"startup", "first of day"}},
                      StartCase{"started yesterday", "2026-12-20", true, {"startup", "first of day"}},
                      StartCase{"started today already", "2026-12-21", false, {"startup"}},
                      // The date text is compared exactly: another spelling of today differs.
                      StartCase{"other spelling", "2026-12-21 ", true, {"startup", "first of day"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "never
        // started" becomes "never_started".
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A first-startup reminder that starts tomorrow, with a Pre-Minder one day
// ahead: only the first start of today shows that Pre-Minder.
TEST_F(FrameTest, FirstStartOfTheDayShowsTheEarlyPreMinderOfAFirstStartupReminder) {
    for (const char* last_started : {"2026-12-20", "2026-12-21"}) {
        SCOPED_TRACE(last_started);
        // Startup work is done once per state, so each pass needs a fresh one. That also drops the
        // fixture's settings and executor, which are set again below.
        state = AppState{};
        state.settings = default_settings();
        state.settings.reminder_file = platform::path_text(reminder_file());
        state.settings.last_started = last_started;
        state.today = MONDAY;
        state.executor = [this](AppState&, const Reminder& r, std::optional<std::size_t> index, FireKind kind) {
            fired.push_back({r.name, index, kind, r.action});
        };
        fired.clear();
        Reminder& r = add("tomorrow", TimeKind::AtFirstStartupOfDay);
        // Starts on the 22nd; one day ahead is the 21st, the day of the test.
        r.start_date = Date{sys_days{MONDAY} + days{1}};
        r.preminder_unit = PreMinderUnit::Days;
        r.preminder_amount = 1;
        frame();
        const bool first_of_day = std::string(last_started) != "2026-12-21";
        ASSERT_EQ(fired.size(), first_of_day ? 1u : 0u);
        if (first_of_day) {
            EXPECT_EQ(fired[0].name, "tomorrow");
            EXPECT_EQ(fired[0].kind, FireKind::PreMinder);
            EXPECT_EQ(fired[0].index, 0u);
        }
        // Still due when today's first start has already been, and cleared once the Pre-Minder has
        // been shown.
        EXPECT_EQ(state.reminders[0].early_preminder_due, !first_of_day);
    }
}

TEST_F(FrameTest, StartupWorkRunsOnceAndTheNextMinuteTicks) {
    add("startup", TimeKind::AtStartup);
    add("at 8:31", TimeKind::At, 8, 31);
    frame();
    ASSERT_EQ(fired.size(), 1u);
    frame(); // same minute: nothing
    EXPECT_EQ(fired.size(), 1u);
    set_time(at_time(MONDAY, 8, 31));
    frame();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].name, "at 8:31");
    EXPECT_EQ(fired[1].kind, FireKind::Scheduled);
    EXPECT_EQ(state.last_tick_minute, 8u * 60 + 31);
}

TEST_F(FrameTest, NewDayIsArmedBeforeThatFramesTick) {
    // At 23:59 Monday's midnight is long past. Ignoring it when missed keeps the first frame from
    // firing it, so the one firing counted below belongs to Tuesday.
    add("at 0:00", TimeKind::At, 0, 0).missed_policy = MissedPolicy::Ignore;
    set_time(at_time(MONDAY, 23, 59));
    frame();
    const Date tuesday{sys_days{MONDAY} + days{1}};
    set_time(at_time(tuesday, 0, 0));
    frame();
    EXPECT_EQ(state.today, tuesday);
    // Only the new day's refresh makes the midnight reminder pending for the tick.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "at 0:00");
}

TEST_F(FrameTest, TickLogGetsOneLinePerFrameAfterTheFirst) {
    const auto log = folder_.path() / "ticks.log";
    platform::set_env(TICK_LOG_VARIABLE, platform::path_text(log));
    frame();
    EXPECT_FALSE(std::filesystem::exists(log));
    // Small values show the padding: 5 seconds and 42 ms become "05.042".
    set_time(at_time(MONDAY, 8, 30, 5), 42);
    frame();
    set_time(at_time(MONDAY, 21, 7, 59), 999);
    frame();
    const auto bytes = platform::read_file(log);
    ASSERT_TRUE(bytes);
    // Both lines are there, so each frame appends to the log instead of starting it anew.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "08:30:05.042\n21:07:59.999\n");
}

// The first frame logs nothing in any case, so it is the second that meets the missing folder. It
// still gets as far as asking for its repaint.
TEST_F(FrameTest, TickLogThatCannotBeWrittenIsIgnored) {
    platform::set_env(TICK_LOG_VARIABLE, platform::path_text(folder_.path() / "no such folder" / "ticks.log"));
    frame();
    frame();
    EXPECT_EQ(shell.repaints.size(), 2u);
}

TEST(TickLogLine, ShowsTheFramesTimeToTheMillisecond) {
    EXPECT_EQ(tick_log_line(LocalDateTime{MONDAY, 9, 5, 7, 123}), "09:05:07.123\n");
    EXPECT_EQ(tick_log_line(LocalDateTime{MONDAY, 23, 59, 59, 999}), "23:59:59.999\n");
    EXPECT_EQ(tick_log_line(LocalDateTime{MONDAY, 0, 0, 0, 0}), "00:00:00.000\n");
}

TEST_F(FrameTest, TestPopRunsOnceThroughTheExecutor) {
    // An argument that is not "--test-pop" is passed over, and of the two pairs the first counts.
    // Its value becomes the tag in front of the action's text.
    arguments = {"--screenshotx", "--test-pop", "bounce", "--test-pop", "other"};
    frame();
    frame();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "Test");
    EXPECT_EQ(fired[0].kind, FireKind::Test);
    EXPECT_FALSE(fired[0].index.has_value());
    EXPECT_EQ(fired[0].action, "<bounce>Time for the weekly staff meeting!");
}

TEST_F(FrameTest, TestPopInLastPlaceIsIgnored) {
    // No value follows the option, so there is nothing to show.
    arguments = {"--test-pop"};
    frame();
    EXPECT_TRUE(fired.empty());
}

TEST_F(FrameTest, WithoutAnExecutorTheTestPopUpIsShownAsAnAlertUntilItsOkAndRepaintsFast) {
    // With no executor set, the program's own way of showing a reminder runs and makes a real
    // alert. The unknown id still gives the plain text, without a tag.
    state.executor = nullptr;
    arguments = {"--test-pop", "nosuchid"};
    frame();
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_EQ(state.alerts[0].text, "Time for the weekly staff meeting!");
    EXPECT_FALSE(state.alerts[0].reminder_index.has_value());
    // Shown in the same frame that made it.
    EXPECT_EQ(shell.alert_titles, (std::vector<std::string>{"Pingwick - Test  (Mon Dec 21 08:30:00 2026)"}));
    EXPECT_EQ(shell.repaints.back(), ALERT_REPAINT_MS);
    // Answers the alert on the next frame; the frame that removes it already returns to the slow
    // repaint.
    shell.alert_answer = {{AlertAction::Close, 0}, false};
    frame();
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(shell.repaints.back(), IDLE_REPAINT_MS);
}

TEST_F(FrameTest, ASnoozedReminderFiresAgainWhenItsMinutesHaveRunOnTheClock) {
    state.executor = nullptr;
    add("Plants", TimeKind::AtStartup).action = "<message>Water them";
    frame();
    ASSERT_EQ(state.alerts.size(), 1u);
    // Snoozed for 2 minutes at 8:30: the tick at 8:31 shows nothing yet, and the one at 8:32
    // brings the alert back under its snoozed title.
    shell.alert_answer = {{AlertAction::Snooze, 2}, false};
    frame();
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(state.reminders[0].snooze_minutes, 2u);
    set_time(at_time(MONDAY, 8, 31));
    frame();
    EXPECT_TRUE(state.alerts.empty());
    set_time(at_time(MONDAY, 8, 32));
    frame();
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_EQ(state.alerts[0].title, "Pingwick Snoozed Reminder - Plants");
    EXPECT_EQ(shell.alert_titles.back(), "Pingwick Snoozed Reminder - Plants");
}

// A watched start as the platform reports it (the real starts are tested per
// system in app_command_launches_posix_test.cpp).
PendingLaunch watched(std::string action, std::optional<int> exit_status, std::string said, std::int64_t at) {
    PendingLaunch pending{std::move(action), {}, at};
    pending.launch.exit_status = exit_status;
    pending.launch.error_output = std::move(said);
    return pending;
}

TEST_F(FrameTest, AWatchedStartThatFailedShowsTheExecutionProblemOnesThatRanAreDropped) {
    frame();
    const std::int64_t now = clock_.unix_nanos;
    // 127 is the shell's status for a command it could not find, so this start counts as failed.
    // The other ends with 9 and says nothing, which counts as a program that ran, so just one box
    // is expected.
    state.launches.push_back(
        watched("/nonexistent/program --flag", 127, "sh: 1: /nonexistent/program: not found\n", now));
    state.launches.push_back(watched("exit 9", 9, "", now));
    frame();
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes.front().title, EXECUTION_PROBLEM_TITLE);
    EXPECT_EQ(state.message_boxes.front().text,
              "Can't execute this action:\n/nonexistent/program --flag\n\nsh: 1: /nonexistent/program: not found");
    EXPECT_EQ(shell.shown.back(), EXECUTION_PROBLEM_TITLE);
    EXPECT_TRUE(state.launches.empty());
    EXPECT_EQ(shell.repaints.back(), IDLE_REPAINT_MS);
}

// [SECTION] Message boxes

TEST_F(FrameTest, MessageBoxStaysAtTheFrontUntilAnswered) {
    frame();
    state.message_boxes.push_back({"First", "one", notice_kind()});
    state.message_boxes.push_back({"Second", "two", notice_kind()});
    frame();
    frame();
    shell.answer = ConfirmAnswer::Yes;
    frame();
    frame();
    // Frames two and three give no answer, so "First" stays. In frame four it is shown once more
    // and answered with Yes, which removes it, and "Second" appears in frame five.
    EXPECT_EQ(shell.shown, (std::vector<std::string>{"First", "First", "First", "Second"}));
    ASSERT_EQ(state.message_boxes.size(), 1u);
}

TEST_F(FrameTest, ConfirmDeleteFollowsTheReminderItAskedAbout) {
    frame();
    add("a", TimeKind::At);
    add("b", TimeKind::At);
    add("c", TimeKind::At);
    state.dialogs.list_selection = 2;
    // Asked about "c" at position 2; "a" goes first, so "c" is now at 1.
    state.message_boxes.push_back({"Confirm Deletion", "c?", confirm_delete_kind(2, state.reminders[2].id)});
    state.reminders.erase(state.reminders.begin());
    shell.answer = ConfirmAnswer::Yes;
    frame();
    ASSERT_EQ(state.reminders.size(), 1u);
    EXPECT_EQ(state.reminders[0].name, "b");
    EXPECT_FALSE(state.dialogs.list_selection.has_value());
    // The first frame alone writes no reminder file, so its presence shows that the deletion was
    // saved.
    EXPECT_TRUE(std::filesystem::exists(reminder_file()));
}

TEST_F(FrameTest, ConfirmDeleteOfAGoneReminderIsDropped) {
    frame();
    add("a", TimeKind::At);
    // An id no reminder has, while position 0 still holds "a": going by position would delete the
    // wrong one.
    const std::uint64_t gone_id = state.reminders[0].id + 1000;
    state.message_boxes.push_back({"Confirm Deletion", "x?", confirm_delete_kind(0, gone_id)});
    state.dialogs.list_selection = 0;
    shell.answer = ConfirmAnswer::Yes;
    frame();
    EXPECT_TRUE(state.message_boxes.empty());
    ASSERT_EQ(state.reminders.size(), 1u);
    EXPECT_EQ(state.dialogs.list_selection, 0u);
    EXPECT_FALSE(std::filesystem::exists(reminder_file()));
}

struct AnswerCase {
    ConfirmAnswer answer;
    std::size_t expected_firings;
};

class ConfirmMissedTest : public FrameTest, public ::testing::WithParamInterface<AnswerCase> {};

// Either answer removes the box. Yes fires the reminder with the same kind as one that is on time,
// so the executor cannot tell them apart.
TEST_P(ConfirmMissedTest, YesFiresTheMissedReminderScheduled) {
    frame();
    // Added after the first frame and due at 7:00, which the clock at 8:30 has passed; the
    // question is queued by hand.
    add("late", TimeKind::At, 7, 0);
    state.message_boxes.push_back(confirm_missed_request(state.reminders[0], 0));
    shell.answer = GetParam().answer;
    frame();
    EXPECT_TRUE(state.message_boxes.empty());
    ASSERT_EQ(fired.size(), GetParam().expected_firings);
    if (!fired.empty()) {
        EXPECT_EQ(fired[0].name, "late");
        EXPECT_EQ(fired[0].kind, FireKind::Scheduled);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmMissedTest,
                         ::testing::Values(AnswerCase{ConfirmAnswer::Yes, 1}, AnswerCase{ConfirmAnswer::No, 0}));

// [SECTION] Closing

TEST_F(FrameTest, CloseRequestsQueueOneConfirmationAndKeepRunning) {
    frame();
    FrameInput close;
    close.close_requested = true;
    // The first request queues the question and brings the main window forward. The second finds
    // it waiting, so it adds no other and does not restore the window again.
    frame(close);
    frame(close);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes[0].title, "Closing Pingwick");
    EXPECT_EQ(state.message_boxes[0].text,
              "Closing Pingwick will prevent any reminders from executing.  Are you sure this is what you want to do?");
    EXPECT_EQ(state.message_boxes[0].kind, confirm_close_kind());
    EXPECT_EQ(shell.restores, 1);
    EXPECT_EQ(shell.boxes_shown_again, 1) << "the second close shows the waiting question again";
    EXPECT_EQ(shell.closes, 0);

    shell.answer = ConfirmAnswer::No;
    // No removes the question and leaves the program running, so the next close request starts
    // over with a new one.
    frame();
    EXPECT_TRUE(state.message_boxes.empty());
    EXPECT_FALSE(state.closing);
    frame(close); // asks again
    EXPECT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(shell.closes, 0);
}

TEST_F(FrameTest, YesFiresShutdownRemindersAndClosesOnceTheirAlertsAreGone) {
    set_time(at_time(MONDAY, 16, 0));
    add("at shutdown", TimeKind::AtShutdown);
    add("after 16:45", TimeKind::AtShutdownAfter, 16, 45);
    add("after 17:00", TimeKind::AtShutdownAfter, 17, 0);
    add("later", TimeKind::At, 23, 0);
    frame();
    // At exactly 17:00 the reminder for after 16:45 fires and the one for after 17:00 does not:
    // the time has to be past, not just reached. The ordinary 23:00 reminder is not brought
    // forward by closing.
    set_time(at_time(MONDAY, 17, 0));
    state.message_boxes.push_back({CLOSE_TITLE, CLOSE_TEXT, confirm_close_kind()});
    open_alerts_on_fire = true;
    shell.answer = ConfirmAnswer::Yes;
    frame();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].name, "at shutdown");
    EXPECT_EQ(fired[1].name, "after 16:45");
    EXPECT_EQ(fired[0].kind, FireKind::Shutdown);
    EXPECT_TRUE(state.closing);
    EXPECT_EQ(shell.closes, 0); // alerts are open
    EXPECT_EQ(shell.repaints.back(), 30);

    // Removed so that finding it again below shows a save on the way out, not the one from the
    // first frame.
    std::filesystem::remove(settings_file());
    state.alerts.clear();
    // With the alerts gone, this frame closes the window without a second question.
    frame();
    EXPECT_EQ(shell.closes, 1);
    EXPECT_TRUE(std::filesystem::exists(settings_file()));
    EXPECT_TRUE(std::filesystem::exists(reminder_file()));
}

// One way for the program to end: whether it was already closing, and which request arrives in the
// frame.
struct WayOut {
    const char* what;
    bool closing;
    bool close_requested;
    bool quit_requested;
};

class WayOutTest : public FrameTest, public ::testing::WithParamInterface<WayOut> {};

// Whatever ends the program, the settings and the reminders are on disk first.
TEST_P(WayOutTest, SavesBeforeLeaving) {
    frame();
    std::filesystem::remove(settings_file());
    state.closing = GetParam().closing;
    // An open alert holds up an ordinary close, so one close in the same frame shows that these
    // ways do not wait for it.
    state.alerts.push_back(Alert{}); // a shutdown alert still showing
    // Changed in memory alone, so reading false back from disk shows that the save held the
    // current settings.
    state.settings.sound_enabled = false;
    FrameInput input;
    input.close_requested = GetParam().close_requested;
    input.quit_requested = GetParam().quit_requested;
    frame(input);
    EXPECT_EQ(shell.closes, 1);
    EXPECT_FALSE(load_settings(settings_file()).sound_enabled);
    EXPECT_TRUE(std::filesystem::exists(reminder_file()));
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
                         ::testing::Values(WayOut{"second_close_while_closing", true, true, false},
                                           WayOut{"system_quit", false, false, true},
                                           WayOut{"system_quit_while_closing", true, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// [SECTION] Screenshot mode

class ScreenshotTest : public FrameTest {
protected:
    ScreenshotTest() {
        state.screenshot.path = folder_.path() / "shots" / "deep" / "main.png";
        add("startup", TimeKind::AtStartup);
    }
};

TEST_F(ScreenshotTest, KeepsNoTimeAndAsksForTheCaptureAtFrame120) {
    // The request comes in the 120th frame, once: 119 frames bring none, and the 121st does not
    // repeat it.
    for (int i = 0; i < 119; ++i) frame();
    EXPECT_EQ(shell.screenshot_requests, 0);
    frame();
    EXPECT_EQ(shell.screenshot_requests, 1);
    frame();
    EXPECT_EQ(shell.screenshot_requests, 1);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(state.initialised);
    EXPECT_EQ(state.last_tick_minute, NO_TICK_YET);
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
    EXPECT_TRUE(shell.exits.empty());
    // A delay of 0 asks for the next frame at once, so the count of frames moves on without
    // waiting for the clock.
    for (int r : shell.repaints) EXPECT_EQ(r, 0);
}

TEST_F(ScreenshotTest, WritesTheImageOpaqueAndExitsWithZero) {
    for (int i = 0; i < 120; ++i) frame();
    FrameInput input;
    // Two pixels of four bytes each, with alpha 0 and 128. Both become 255 in the written image,
    // and the colour bytes stay as they were.
    input.screenshot = RgbaImage{2, 1, {10, 20, 30, 0, 40, 50, 60, 128}};
    frame(input);
    ASSERT_TRUE(shell.png.has_value());
    EXPECT_EQ(*shell.png_path, *state.screenshot.path);
    EXPECT_TRUE(shell.folder_existed);
    EXPECT_EQ(shell.png->rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_EQ(shell.exits, (std::vector<int>{0}));
}

TEST_F(ScreenshotTest, WritesOnlyToAPathNamingPng) {
    // The ending is compared without regard to case. For the other names nothing is written, yet
    // the exit code is still 0.
    for (const char* name : {"SHOT.PNG", "shot.bmp", "shot"}) {
        // A fresh shell for each name, since an image or exit code from the pass before would
        // still be recorded. The state carries over.
        shell = FakeShell{};
        state.screenshot.path = folder_.path() / name;
        FrameInput input;
        input.screenshot = RgbaImage{1, 1, {1, 2, 3, 4}};
        frame(input);
        EXPECT_EQ(shell.png.has_value(), std::string(name) == "SHOT.PNG") << name;
        EXPECT_EQ(shell.exits, (std::vector<int>{0})) << name;
    }
}

TEST_F(ScreenshotTest, GivesUpWithTwoAfter600FramesWithoutAnImage) {
    // Frame 600 still waits; the 601st gives up with exit code 2, which tells a missing image from
    // the 0 of a delivered one.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_TRUE(shell.exits.empty());
    frame();
    EXPECT_EQ(shell.exits, (std::vector<int>{2}));
}

// In this mode a close request brings neither the question nor a close or an exit, so the capture
// goes on.
TEST_F(ScreenshotTest, CloseRequestsAreNotHandled) {
    FrameInput close;
    close.close_requested = true;
    frame(close);
    EXPECT_TRUE(state.message_boxes.empty());
    EXPECT_EQ(shell.closes, 0);
    EXPECT_TRUE(shell.exits.empty());
}

TEST(BackgroundColour, IsOpaqueMagenta) {
    EXPECT_EQ(background_colour(), (std::array<float, 4>{1.0f, 0.0f, 1.0f, 1.0f}));
}

} // namespace
} // namespace pingwick
