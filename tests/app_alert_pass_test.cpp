// Executing a reminder into the state, and the alert pass: what each window
// reported becomes a command, applied after the pass in order, on the
// reminder the alert was made from.
#include "app/alerts/alert_pass.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/alerts/execute_reminder.h"
#include "app/dialogs/open_editor.h"
#include "media/offline_audio_output.h"
#include "model/settings.h"
#include "platform/clock.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// The date fixes the weekday too: the titles expected below begin their time with "Mon Dec 21".
constexpr Date MONDAY{year{2026}, December, day{21}};

// Shows nothing; answers each alert by its id, once.
class FakeAlertWindows final : public AlertWindows {
public:
    // The call is recorded before the lookup, so `shown` also lists alerts that get no answer.
    // Their default result means that the window stays open and nothing was clicked.
    AlertWindowResult show_message_alert(const Alert& alert) override {
        shown.push_back(alert.id);
        const auto it = answers.find(alert.id);
        if (it == answers.end()) return {};
        const AlertWindowResult result = it->second;
        // Removing the answer keeps a later pass from repeating the same click on an alert that is
        // still open.
        answers.erase(it);
        return result;
    }

    std::map<std::uint64_t, AlertWindowResult> answers;
    std::vector<std::uint64_t> shown;
};

// The false says that the window itself was not closed, so the clicked action is all that the pass
// has to go on.
AlertWindowResult clicked(AlertAction action, std::uint32_t minutes = 0) { return {{action, minutes}, false}; }

// Gives each test a fixed clock, an offline audio output, sound switched off and a Built-in
// library without entries. With no pop-up to find, alerts made here are message alerts, the kind
// the fake windows answer.
class AlertPassTest : public ::testing::Test {
protected:
    AlertPassTest() {
        clock_.local = {MONDAY, 9, 15, 7};
        clock_.unix_nanos = 1'766'300'000'000'000'000;
        platform::set_test_clock(&clock_);
        state.settings = default_settings();
        state.settings.sound_enabled = false;
        state.libraries.push_back(CartoonLibrary{"Built-in", {}, std::nullopt});
        state.audio.output = std::make_unique<OfflineAudioOutput>();
    }
    // The platform holds a pointer to the member `clock_`, so it must be cleared before the
    // fixture goes away.
    ~AlertPassTest() override { platform::set_test_clock(nullptr); }

    // The reference is good only until the next `add`, since growing the vector may move the
    // reminders. Use it at once, as in `add("Beeper").beep = true`.
    Reminder& add(std::string name, std::string action = "<message>Hello") {
        Reminder r = default_reminder();
        r.name = std::move(name);
        r.action = std::move(action);
        state.reminders.push_back(r);
        return state.reminders.back();
    }

    // Fires the reminder at `index` as the tick does.
    std::uint64_t fire(std::size_t index, FireKind kind = FireKind::Scheduled) {
        execute_reminder(state, state.reminders[index], index, kind);
        // Works only for actions that make an alert: an empty command adds none, and `back()`
        // would then name an older alert or read an empty list.
        return state.alerts.back().id;
    }

    void pass() { show_alerts(state, windows); }

    platform::TestClock clock_;
    AppState state;
    FakeAlertWindows windows;
};

TEST_F(AlertPassTest, ExecutingBuildsAMessageAlertWithTheNextIdAndItsOwnCopy) {
    add("Tea", "<MESSAGE>Kettle on");
    add("Bell", "<bell>Ring");
    const std::uint64_t first = fire(0);
    const std::uint64_t second = fire(1, FireKind::PreMinder);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // Ids start at 1 and two have been given out, so 3 is next.
    EXPECT_EQ(state.next_alert_id, 3u);
    const Alert& a = state.alerts[0];
    EXPECT_EQ(a.title, "Pingwick - Tea  (Mon Dec 21 09:15:07 2026)");
    EXPECT_EQ(a.text, "Kettle on");
    EXPECT_EQ(a.reminder_index, 0u);
    EXPECT_EQ(a.reminder_id, state.reminders[0].id);
    EXPECT_FALSE(a.popup.has_value());
    EXPECT_LT(a.seed, 1u << 30);
    // The Built-in library here is empty: the tag names nothing.
    EXPECT_EQ(state.alerts[1].title, "Pingwick Pre-Minder - Bell");
    EXPECT_EQ(state.alerts[1].text, "Ring");
    EXPECT_FALSE(state.alerts[1].popup.has_value());

    // The alert holds its own copy of the reminder, so a later change in the list must not reach
    // an alert already on screen.
    state.reminders[0].name = "Changed";
    EXPECT_EQ(state.alerts[0].reminder.name, "Tea");
}

// An action of only spaces or tabs counts as a command line, and a blank one has nothing to run.
// It uses up no alert id, and the box quotes the white space unchanged.
TEST_F(AlertPassTest, AnEmptyCommandQueuesTheExecutionProblemAndMakesNoAlert) {
    add("Blank", "   ");
    add("Tabs", " \t ").minimized = true;
    for (std::size_t i = 0; i < 2; ++i) execute_reminder(state, state.reminders[i], i, FireKind::Scheduled);
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(state.next_alert_id, 1u);
    ASSERT_EQ(state.message_boxes.size(), 2u);
    EXPECT_EQ(state.message_boxes[0].title, "Pingwick--Reminder Execution Problem");
    EXPECT_EQ(state.message_boxes[0].text, "Can't execute this action:\n   \n\nThe command is empty.");
    EXPECT_EQ(state.message_boxes[0].kind, notice_kind());
    EXPECT_EQ(state.message_boxes[1].text, "Can't execute this action:\n \t \n\nThe command is empty.");
}

TEST_F(AlertPassTest, ATestRunHasNoReminderAndItsReminderCommandsOnlyClose) {
    Reminder test = default_reminder();
    test.name = "Test";
    test.action = "<nosuchid>Time for the weekly staff meeting!";
    // A bystander at index 0. If a test run's command fell back to some stored reminder, it would
    // show up here as a snooze, an open editor or a delete question.
    add("Stored");
    for (const AlertAction action : {AlertAction::Snooze, AlertAction::Edit, AlertAction::Delete}) {
        execute_reminder(state, test, std::nullopt, FireKind::Test);
        EXPECT_EQ(state.alerts.back().text, "Time for the weekly staff meeting!");
        EXPECT_FALSE(state.alerts.back().reminder_id.has_value());
        // The answer is keyed by the newest id, because each turn of the loop makes a new alert
        // and the pass removes it again.
        windows.answers[state.alerts.back().id] = clicked(action, 5);
        pass();
        EXPECT_TRUE(state.alerts.empty());
    }
    EXPECT_EQ(state.reminders[0].snooze_minutes, 0u);
    EXPECT_FALSE(state.dialogs.editor.has_value());
    EXPECT_FALSE(state.dialogs.list_open);
    EXPECT_TRUE(state.message_boxes.empty());
}

// Both windows report that they were closed. Alert `a` has no action, so closing it is all that
// happens; `b` also reports Snooze with 8 minutes, and that action wins, as the reminder's 8
// shows.
TEST_F(AlertPassTest, AClosedWindowCountsAsCloseUnlessTheBodyAnsweredFirst) {
    add("A");
    const std::uint64_t a = fire(0);
    const std::uint64_t b = fire(0);
    windows.answers[a] = {{}, true};
    windows.answers[b] = {{AlertAction::Snooze, 8}, true};
    pass();
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(state.reminders[0].snooze_minutes, 8u);
}

TEST_F(AlertPassTest, CommandsApplyInOrderAndAlertsLeftAloneStay) {
    add("A");
    add("B");
    const std::uint64_t a = fire(0);
    const std::uint64_t b = fire(1);
    const std::uint64_t c = fire(1);
    windows.answers[a] = clicked(AlertAction::Delete);
    windows.answers[c] = clicked(AlertAction::Snooze, 30);
    pass();
    // All three are shown although the first asks for a deletion, because the commands are applied
    // only when the pass is over.
    EXPECT_EQ(windows.shown, (std::vector<std::uint64_t>{a, b, c}));
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_EQ(state.alerts[0].id, b);
    // "B" is still at index 1: Delete on an alert only queues the question, and "A" stays in the
    // list until that is answered.
    EXPECT_EQ(state.reminders[1].snooze_minutes, 30u);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes[0].title, "Confirm Event Deletion");
    EXPECT_EQ(state.message_boxes[0].text, "Are you sure you wish to delete the current event \"A\"?");
    EXPECT_EQ(state.message_boxes[0].kind, confirm_delete_kind(0, state.reminders[0].id));
}

// The first command removes the alert, so the snooze for the same id finds nothing to act on. Id
// 99 was never given out. Neither may snooze the reminder or open a box.
TEST_F(AlertPassTest, ACommandForAnAlertThatIsGoneDoesNothing) {
    add("A");
    const std::uint64_t a = fire(0);
    const AlertCommand commands[] = {
        {a, AlertAction::Close, 0}, {a, AlertAction::Snooze, 15}, {99, AlertAction::Delete, 0}};
    apply_alert_commands(state, commands);
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(state.reminders[0].snooze_minutes, 0u);
    EXPECT_TRUE(state.message_boxes.empty());
}

TEST_F(AlertPassTest, SnoozeEditAndDeleteFollowTheReminderAfterTheListChanged) {
    add("First");
    add("Second");
    add("Third");
    const std::uint64_t snooze = fire(2);
    const std::uint64_t edit = fire(2);
    const std::uint64_t remove = fire(2);
    // The first reminder is deleted meanwhile: "Third" now stands at 1, and
    // a reminder appended later takes its old position 2.
    state.reminders.erase(state.reminders.begin());
    // All three alerts still carry the old position 2, where this reminder now stands. Going by
    // position would snooze, edit or delete the wrong one, so the commands have to find theirs by
    // id.
    add("Newcomer");
    windows.answers[snooze] = clicked(AlertAction::Snooze, 10);
    windows.answers[edit] = clicked(AlertAction::Edit);
    windows.answers[remove] = clicked(AlertAction::Delete);
    pass();
    EXPECT_EQ(state.reminders[1].snooze_minutes, 10u);
    EXPECT_EQ(state.reminders[2].snooze_minutes, 0u);
    ASSERT_TRUE(state.dialogs.editor.has_value());
    EXPECT_EQ(state.dialogs.editor->reminder.name, "Third");
    // The selection is where "Third" stands now, not the position stored in the alert.
    EXPECT_EQ(state.dialogs.list_selection, 1u);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes[0].text, "Are you sure you wish to delete the current event \"Third\"?");
    // The queued question also carries the reminder's id, and so leads to position 1.
    EXPECT_EQ(resolve_request_reminder(state.message_boxes[0].kind, state.reminders), 1u);
}

// "Staying" moves up to index 0, the very position the three alerts recorded. With the id gone
// from the list, the commands must not fall back to that position; they just close the alerts.
TEST_F(AlertPassTest, ForAReminderThatIsGoneSnoozeEditAndDeleteOnlyClose) {
    add("Going");
    add("Staying");
    const std::uint64_t snooze = fire(0);
    const std::uint64_t edit = fire(0);
    const std::uint64_t remove = fire(0);
    state.reminders.erase(state.reminders.begin());
    windows.answers[snooze] = clicked(AlertAction::Snooze, 10);
    windows.answers[edit] = clicked(AlertAction::Edit);
    windows.answers[remove] = clicked(AlertAction::Delete);
    pass();
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(state.reminders[0].snooze_minutes, 0u);
    EXPECT_FALSE(state.dialogs.editor.has_value());
    EXPECT_TRUE(state.message_boxes.empty());
}

TEST_F(AlertPassTest, EditOpensTheListAndAnEditorOnTheReminderAsTheListHoldsItNow) {
    add("Plants", "<message>Water them").disabled = true;
    const std::uint64_t a = fire(0);
    // The alert still has the old text in its copy. The editor must open on the new one, or saving
    // it would undo this change.
    state.reminders[0].action = "<message>Water them twice";
    windows.answers[a] = clicked(AlertAction::Edit);
    pass();
    EXPECT_TRUE(state.dialogs.list_open);
    EXPECT_EQ(state.dialogs.list_selection, 0u);
    ASSERT_TRUE(state.dialogs.editor.has_value());
    const EditorState& editor = *state.dialogs.editor;
    EXPECT_EQ(editor.reminder_index, 0u);
    EXPECT_EQ(editor.reminder_id, state.reminders[0].id);
    // The editor shows the text without the "<message>" tag.
    EXPECT_EQ(editor.text, "Water them twice");
    // Follows the reminder's `disabled` flag, set above; firing it directly made an alert all the
    // same.
    EXPECT_FALSE(editor.enabled);
    EXPECT_FALSE(editor.one_day);
    EXPECT_FALSE(editor.pending_message.has_value());
}

// Both dialogs belong to the editor they were opened from. Left open, they would hand their choice
// to the new editor's reminder.
TEST_F(AlertPassTest, AnEditThatReplacesAnOpenEditorClosesItsActionChooserAndSoundDialog) {
    add("One");
    add("Two");
    open_editor_on(state.dialogs, state.reminders, 0);
    state.dialogs.actions_dialog = ActionsState{};
    state.dialogs.sound_dialog = "ding.wav";
    const std::uint64_t a = fire(1);
    windows.answers[a] = clicked(AlertAction::Edit);
    pass();
    EXPECT_EQ(state.dialogs.editor->reminder.name, "Two");
    EXPECT_FALSE(state.dialogs.actions_dialog.has_value());
    EXPECT_FALSE(state.dialogs.sound_dialog.has_value());

    // Opening the first editor closes nothing that belongs to another.
    DialogStates fresh;
    fresh.sound_dialog = "kept.wav";
    open_editor_on(fresh, state.reminders, 0);
    EXPECT_EQ(fresh.sound_dialog, "kept.wav");
}

// Asking to hear the sound again overrides both the sound setting and the reminder's own beep
// flag, which are off here. It is also an action that does not close the alert.
TEST_F(AlertPassTest, PlayAgainPlaysWithSoundOffAndKeepsTheAlert) {
    add("Beepless").beep = false;
    const std::uint64_t a = fire(0);
    EXPECT_FALSE(state.audio.has_channel); // sound off: nothing at creation
    windows.answers[a] = clicked(AlertAction::PlayAgain);
    pass();
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_TRUE(state.audio.has_channel); // the default beep
}

TEST_F(AlertPassTest, TheSoundStopsWhenTheLastAlertGoes) {
    add("A");
    const std::uint64_t a = fire(0);
    const std::uint64_t b = fire(0);
    // Started by hand, since sound is off in the fixture and the alerts made no sound themselves.
    play_tones(state.audio, DEFAULT_BEEP);
    windows.answers[a] = clicked(AlertAction::Close);
    pass();
    // One alert is still open, so closing the other must not cut the sound off.
    EXPECT_TRUE(state.audio.has_channel);
    windows.answers[b] = clicked(AlertAction::Close);
    pass();
    EXPECT_FALSE(state.audio.has_channel);
}

TEST_F(AlertPassTest, WithSoundOnTheBeepPlaysAtCreation) {
    // The fixture switches sound off; with it on, `has_channel` shows that executing the reminder
    // started the beep.
    state.settings.sound_enabled = true;
    add("Beeper").beep = true;
    fire(0);
    EXPECT_TRUE(state.audio.has_channel);
}

// No pop-up gives the message alert and a Cartoon gives the overlay; the other four kinds share
// the pop-up window. Random is among them because an entry with no candidate to pick stays the
// alert's pop-up.
TEST(AlertBody, FollowsThePopUpKind) {
    Alert alert;
    EXPECT_EQ(alert_body(alert), AlertBody::MessageAlert);
    for (const PopupKind kind : {PopupKind::BuiltIn, PopupKind::Character, PopupKind::Saying, PopupKind::Random}) {
        alert.popup = PopupEntry{};
        alert.popup->kind = kind;
        EXPECT_EQ(alert_body(alert), AlertBody::PopupWindow);
    }
    alert.popup->kind = PopupKind::Cartoon;
    EXPECT_EQ(alert_body(alert), AlertBody::CartoonOverlay);
}

} // namespace
} // namespace pingwick
