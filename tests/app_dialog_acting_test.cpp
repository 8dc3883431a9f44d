/*
 * Drives the List of Reminders, the editor, the export dialog and the frame through plain function
 * calls on one AppState, then checks the state, the stored file and the recorded calls. Button
 * codes go into act_on_list and act_on_editor; an OK passes through store_edit, and stored()
 * parses the file that this wrote. The fixture replaces the clock, APPDATA, the file dialog and
 * the executor, so results depend neither on the time of day nor on a user. The clock and the
 * dialog hook are set outside the fixture object, so its destructor has to take them down. The
 * last tests hand a recording shell to frame_update to check which windows are drawn and in what
 * order.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/file_dialogs.h"
#include "app/dialogs/reminder_edit_storing.h"
#include "app/dialogs/reminder_list_acting.h"
#include "app/frame_update.h"
#include "app/screenshot_pages.h"
#include "model/event_record.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/env_guard.h"
#include "support/temp_folder.h"

namespace pingwick {
namespace {

using namespace std::chrono;

// Today on the test clock and the first day of the reminders that add() makes; the date does fall
// on a Monday.
constexpr Date MONDAY{year{2026}, December, day{21}};

// What the replaced executor was handed in one call, copied because the Reminder arrives by
// reference. The index is empty for a reminder that is not taken from the list, as with the
// editor's Test Now.
struct Fired {
    std::string name;
    std::string action;
    std::optional<std::size_t> index;
    FireKind kind;
};

// A state on a test clock with its files in a temporary folder, holding three
// reminders; a file dialog answers with `chosen` and counts its requests.
class DialogActing : public ::testing::Test {
protected:
    // The guard is built before the body overwrites APPDATA; in the other order it would meet the
    // test's folder instead of the value from outside.
    DialogActing() : appdata_guard_("APPDATA") {
        platform::set_env("APPDATA", platform::path_text(folder_.path()));
        set_time(8, 30);
        state.settings = default_settings();
        state.settings.reminder_file = platform::path_text(folder_.path() / "reminders.evt");
        state.today = MONDAY;
        for (const char* name : {"Alpha", "Bravo", "Charlie"}) add(name);
        // Only records the call, so a test that fires a reminder starts no program and opens no
        // alert.
        state.executor = [this](AppState&, const Reminder& r, std::optional<std::size_t> index, FireKind kind) {
            fired.push_back({r.name, r.action, index, kind});
        };
        // `chosen` is read when the hook runs and not when it is installed, so a test can set it
        // later in its own body. Left empty, it is the answer of a dialog the user cancelled.
        platform::set_file_dialog_hook([this](const platform::FileDialogRequest& request) {
            requests.push_back(request);
            return platform::FileDialogOutcome{chosen, {}};
        });
    }
    // The clock was installed by address and the hook captures `this`. Both go here, in the
    // destructor's body, which runs before the members they point to are destroyed.
    ~DialogActing() override {
        platform::set_test_clock(nullptr);
        platform::set_file_dialog_hook({});
    }

    // Sets the local time and the nanosecond count to the same moment, with no offset between
    // local time and UTC. For 8:30 it adds 8 * 3600 + 30 * 60 = 30600 seconds to the midnight of
    // MONDAY. Call it again to move the clock within a test.
    void set_time(int hour, int minute) {
        clock_.local = LocalDateTime{MONDAY, hour, minute, 0, 0};
        clock_.unix_nanos = (sys_days{MONDAY}.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60) *
                            1'000'000'000LL;
        platform::set_test_clock(&clock_);
    }

    // Appends a reminder that runs from MONDAY for 7300 days, about twenty years, with a message
    // built from its name: "Alpha" gets "<message>Alpha text". The reference points into the list,
    // so don't keep it across another add, which may move the elements.
    Reminder& add(std::string name) {
        Reminder r = default_reminder();
        r.name = std::move(name);
        r.action = "<message>" + r.name + " text";
        r.start_date = MONDAY;
        r.end_date = Date{sys_days{MONDAY} + days{7300}};
        state.reminders.push_back(r);
        return state.reminders.back();
    }

    // Reads the file back through the parser, so a check sees what reached the disk and not what
    // is in memory. An unreadable file gives an empty list, which is how a test tells that nothing
    // was saved.
    std::vector<Reminder> stored() const {
        const auto bytes = platform::read_file(folder_.path() / "reminders.evt");
        return bytes.ok() ? parse_event_file(*bytes) : std::vector<Reminder>{};
    }

    // Puts an editor on a copy of the reminder into the state without going through the List. The
    // index must be in range. The reference is to the state's one editor, so a second call changes
    // what an earlier reference shows.
    EditorState& open_editor(std::size_t index) {
        state.dialogs.editor = editor_state_for(index, copy_reminder(state.reminders[index]));
        return *state.dialogs.editor;
    }

    // Declared first and so destroyed last: the folder outlives the state and the environment
    // value that name it.
    test::TempFolder folder_{"dialog-acting"};
    test::EnvGuard appdata_guard_;
    platform::TestClock clock_;
    AppState state;
    std::vector<Fired> fired;
    std::vector<platform::FileDialogRequest> requests;
    std::optional<std::filesystem::path> chosen;
};

// [SECTION] List of Reminders

TEST_F(DialogActing, ListWritesBackItsSelectionAndClosesOnCloseOrDismissal) {
    state.dialogs.list_open = true;
    // The arguments after the state are the button, whether the window was dismissed, the row
    // selected in the window and the owner window for a file dialog. With no button and no
    // dismissal only the selection is written back.
    act_on_list(state, ListButton::None, false, 2, 0);
    EXPECT_TRUE(state.dialogs.list_open);
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{2});
    act_on_list(state, ListButton::None, true, 2, 0);
    EXPECT_FALSE(state.dialogs.list_open);
    state.dialogs.list_open = true;
    act_on_list(state, ListButton::Close, false, 2, 0);
    EXPECT_FALSE(state.dialogs.list_open);
    EXPECT_FALSE(state.dialogs.editor) << "closing the List opens nothing";
}

// The selection is a position but has to stand for one reminder. Erasing Alpha moves Charlie from
// 2 to 1, and resolve_list_selection moves the selection along, so Edit opens Charlie and does not
// run past the end.
TEST_F(DialogActing, TheSelectionFollowsItsReminderWhenTheListShifts) {
    act_on_list(state, ListButton::None, false, 2, 0); // Charlie
    state.reminders.erase(state.reminders.begin());    // Alpha goes
    resolve_list_selection(state);
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{1});
    act_on_list(state, ListButton::Edit, false, state.dialogs.list_selection, 0);
    ASSERT_TRUE(state.dialogs.editor);
    EXPECT_EQ(state.dialogs.editor->reminder.name, "Charlie");

    // A selection written straight into the state counts as a new choice: it means the reminder
    // now at 0, Bravo, and is not pulled back to Charlie, which the list had last seen selected.
    state.dialogs.list_selection = 0; // set by someone else (an alert's Edit)
    resolve_list_selection(state);
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{0});

    // Position 0 is still in range after this, so a range check alone would not notice that the
    // selected reminder is gone.
    state.reminders.erase(state.reminders.begin()); // Bravo, the selected one, goes
    resolve_list_selection(state);
    EXPECT_EQ(state.dialogs.list_selection, std::nullopt) << "Charlie, now in its place, is not selected";
}

// Three reminders make 2 the last valid position, so 3 is the first one past the end. Neither that
// nor an empty selection may open an editor or ask about a deletion.
TEST_F(DialogActing, EditDeleteAndCopyNeedAValidSelection) {
    for (const ListButton code : {ListButton::Edit, ListButton::Delete, ListButton::Copy}) {
        act_on_list(state, code, false, std::nullopt, 0);
        act_on_list(state, code, false, 3, 0);
    }
    EXPECT_FALSE(state.dialogs.editor);
    EXPECT_TRUE(state.message_boxes.empty());
}

TEST_F(DialogActing, EditOpensTheEditorOnACopyOfTheSelection) {
    act_on_list(state, ListButton::Edit, false, 1, 0);
    ASSERT_TRUE(state.dialogs.editor);
    EXPECT_EQ(state.dialogs.editor->reminder_index, std::optional<std::size_t>{1});
    // The copy keeps the id of its original. Storing relies on it to find the reminder again when
    // positions have shifted.
    EXPECT_EQ(state.dialogs.editor->reminder_id, std::optional<std::uint64_t>{state.reminders[1].id});
    // The editor's text comes without the "<message>" prefix; storing puts it back in front.
    EXPECT_EQ(state.dialogs.editor->text, "Bravo text");
    EXPECT_EQ(editor_window(*state.dialogs.editor).title, "Edit Reminder - \"Bravo\"");
    state.dialogs.editor->reminder.name = "B\x1b\x07\tc";
    EXPECT_EQ(editor_window(*state.dialogs.editor).title, "Edit Reminder - \"B???c\"");
}

// The request's kind is built from the position and the id together. The list can change while the
// question is open, and the position alone could then mean a different reminder.
TEST_F(DialogActing, DeleteAsksWithTheReminderNamedByItsId) {
    act_on_list(state, ListButton::Delete, false, 1, 0);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    const MessageBoxRequest& request = state.message_boxes.front();
    EXPECT_EQ(request.title, "Confirm Deletion");
    EXPECT_EQ(request.text, "Are you sure you wish to delete the current reminder \"Bravo\"?");
    EXPECT_EQ(request.kind, confirm_delete_kind(1, state.reminders[1].id));
    EXPECT_EQ(state.reminders.size(), 3u) << "nothing is removed before Yes";
}

// A copy takes over the settings of a reminder but not its running state: the snooze of 5 and the
// pending flag are gone. The new id matters as well, since with the old one an OK would find the
// original and replace it.
TEST_F(DialogActing, NewAndCopyOpenANewReminderWithAFreshIdentity) {
    state.reminders[2].snooze_minutes = 5;
    state.reminders[2].pending_today = true;
    // The name has 30 characters and "Copy of " adds 8. The 38 are cut to 31, which leaves the
    // first 23 of the name, up to "thi".
    state.reminders[2].name = "A name that runs to thirty-one";
    act_on_list(state, ListButton::Copy, false, 2, 0);
    ASSERT_TRUE(state.dialogs.editor);
    const EditorState& copy = *state.dialogs.editor;
    EXPECT_FALSE(copy.reminder_index);
    EXPECT_EQ(copy.reminder.name, "Copy of A name that runs to thi");
    EXPECT_NE(copy.reminder.id, state.reminders[2].id);
    EXPECT_EQ(copy.reminder.snooze_minutes, 0u);
    EXPECT_FALSE(copy.reminder.pending_today);
    EXPECT_EQ(editor_window(copy).title, "Edit New Reminder");

    // New puts another editor into the same place, so `copy` must not be used for the copied
    // reminder after this. The selected row plays no part: the text is the default one, and the id
    // matches no reminder in the list.
    act_on_list(state, ListButton::New, false, 2, 0);
    ASSERT_TRUE(state.dialogs.editor);
    EXPECT_FALSE(state.dialogs.editor->reminder_index);
    EXPECT_EQ(state.dialogs.editor->text, "Your reminder message text goes here.");
    EXPECT_FALSE(find_reminder(state.reminders, state.dialogs.editor->reminder.id));
}

// Help and the details switch work without a selection. Showing the details adds 95.2 to the
// height, from 248.8 to 344.0.
TEST_F(DialogActing, HelpAndDetails) {
    act_on_list(state, ListButton::Help, false, std::nullopt, 0);
    EXPECT_EQ(state.dialogs.help_text, std::optional<HelpTopic>{HelpTopic::General});
    state.dialogs.list_open = true;
    EXPECT_FLOAT_EQ(list_window(state).height, 248.8f);
    act_on_list(state, ListButton::ToggleDetails, false, std::nullopt, 0);
    EXPECT_TRUE(state.dialogs.list_details);
    EXPECT_FLOAT_EQ(list_window(state).height, 344.0f);
    EXPECT_FLOAT_EQ(list_window(state).width, 488.8f);
}

TEST_F(DialogActing, ExportWritesTheChosenFile) {
    chosen = folder_.path() / "out.txt";
    // The hook answers at once, so the export from request to written file is over when this
    // returns and no dialog stays pending. The 77 has to arrive unchanged as the request's owner.
    act_on_list(state, ListButton::Export, false, std::nullopt, 77);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(requests[0].title, "Export to Text File");
    EXPECT_EQ(requests[0].proposed_name, "reminders.txt");
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].name, "Text Files (*.txt)");
    EXPECT_EQ(requests[0].filters[0].extensions, std::vector<std::string>{"txt"});
    EXPECT_EQ(requests[0].owner, 77u);
    const auto bytes = platform::read_file(*chosen);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), export_text(state.reminders, MONDAY));
    EXPECT_FALSE(state.save_error);
    EXPECT_FALSE(state.dialogs.file_dialog);
}

// `chosen` stays empty, so the hook answers as a cancelled dialog. A cancel is not a failure: it
// sets no save error and leaves the folder without a file.
TEST_F(DialogActing, ACancelledExportWritesNothing) {
    act_on_list(state, ListButton::Export, false, std::nullopt, 0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(state.save_error);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// The chosen path is a folder with something in it, so it can neither be written as a file nor
// replaced by one. The failure is left in save_error as a text for the user.
TEST_F(DialogActing, AFolderInThePathFailsTheExport) {
    chosen = folder_.path() / "folder";
    std::filesystem::create_directories(*chosen / "inside");
    act_on_list(state, ListButton::Export, false, std::nullopt, 0);
    EXPECT_EQ(state.save_error, std::optional<std::string>{"Couldn't write the text file."});
}

TEST_F(DialogActing, AClickWhileAFileDialogIsOpenOpensNoSecond) {
    // A dialog the user still has open.
    state.dialogs.file_dialog = PendingFileDialog{std::make_shared<platform::FileDialog>(export_dialog_request(0)), {}};
    // Making the dialog above may itself have asked the hook, so the list is cleared and only
    // requests from here on count.
    requests.clear();
    // False means the request was refused because another dialog is pending. The Export button
    // meets the same refusal, and the hook is not asked in either case.
    EXPECT_FALSE(start_file_dialog(state, export_dialog_request(0), {}));
    act_on_list(state, ListButton::Export, false, std::nullopt, 0);
    EXPECT_TRUE(requests.empty());
}

// The true returned here says that the request was taken up, not that a file was chosen. The
// failure reaches the user as a message box, the callback is not run, and the pending dialog is
// cleared so that it does not block the next one.
TEST_F(DialogActing, ADialogThatCannotBeShownIsReported) {
    platform::set_file_dialog_hook([](const platform::FileDialogRequest&) {
        return platform::FileDialogOutcome{std::nullopt, platform::NO_FILE_DIALOG_PROGRAM};
    });
    bool chosen_called = false;
    EXPECT_TRUE(start_file_dialog(state, export_dialog_request(0),
                                  [&](AppState&, const std::filesystem::path&) { chosen_called = true; }));
    EXPECT_FALSE(chosen_called);
    ASSERT_EQ(state.message_boxes.size(), 1u);
    EXPECT_EQ(state.message_boxes.front().text, platform::NO_FILE_DIALOG_PROGRAM);
    EXPECT_FALSE(state.dialogs.file_dialog);
}

// [SECTION] Storing an edit

TEST_F(DialogActing, OkReplacesTheEditedReminderAndSaves) {
    // Deliberately another row than the one edited, to tell a selection that is kept from one that
    // jumps to the edited reminder.
    state.dialogs.list_selection = 0;
    EditorState& editor = open_editor(1);
    editor.reminder.name = "Bravo two";
    editor.text = "new text";
    ASSERT_TRUE(store_edit(state, editor));
    ASSERT_EQ(state.reminders.size(), 3u);
    EXPECT_EQ(state.reminders[1].name, "Bravo two");
    EXPECT_EQ(state.reminders[1].action, "<message>new text");
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{0}) << "a replacement keeps the selection";
    const std::vector<Reminder> file = stored();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].name, "Bravo two");
    // The message is also remembered in the settings, without its prefix.
    EXPECT_EQ(state.settings.stored_messages.front(), "new text");
}

// A copy is not in the list until OK. Its editor has no position and its id is unknown there, so
// store_edit appends it at 3 and moves the selection to it.
TEST_F(DialogActing, OkOnACopyAppendsAndSelectsIt) {
    act_on_list(state, ListButton::Copy, false, 0, 0);
    // act_on_editor returns true when the editor is finished, as after a stored OK or a Cancel,
    // and false when it has to stay open.
    ASSERT_TRUE(act_on_editor(state, *state.dialogs.editor, EditorButton::Ok));
    ASSERT_EQ(state.reminders.size(), 4u);
    EXPECT_EQ(state.reminders[3].name, "Copy of Alpha");
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{3});
    EXPECT_NE(state.reminders[3].id, state.reminders[0].id);
    EXPECT_EQ(stored().size(), 4u);
}

// The editor remembers position 2, but once Alpha is gone the list has only positions 0 and 1, and
// Charlie is at 1. The edit has to find its reminder by id.
TEST_F(DialogActing, OkAfterADeletionStoresIntoTheReminderThatWasOpened) {
    EditorState editor = editor_state_for(2, copy_reminder(state.reminders[2]));
    editor.text = "edited";
    state.reminders.erase(state.reminders.begin()); // answered Yes meanwhile
    ASSERT_TRUE(store_edit(state, editor));
    ASSERT_EQ(state.reminders.size(), 2u);
    EXPECT_EQ(state.reminders[0].name, "Bravo");
    EXPECT_EQ(state.reminders[0].action, "<message>Bravo text") << "the neighbour is untouched";
    EXPECT_EQ(state.reminders[1].name, "Charlie");
    EXPECT_EQ(state.reminders[1].action, "<message>edited");
}

// Charlie was last seen at 2, and Delta takes that same position. If the append left the old
// memory in place, resolve_list_selection would take the selection for Charlie's and clear it.
TEST_F(DialogActing, AnAppendedReminderStaysSelectedWhateverTheListSawBefore) {
    act_on_list(state, ListButton::None, false, 2, 0); // Charlie, at the position the new one will take
    state.reminders.erase(state.reminders.begin() + 2);
    EditorState editor = editor_state_for(std::nullopt, default_reminder());
    editor.reminder.name = "Delta";
    ASSERT_TRUE(store_edit(state, editor));
    resolve_list_selection(state);
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{2});
    EXPECT_EQ(state.reminders[2].name, "Delta");
}

// The id matches nothing any more, so the edit is appended and selected instead of being lost.
// Writing to the remembered position 1 would overwrite Charlie.
TEST_F(DialogActing, OkAfterTheEditedReminderWasDeletedAppendsIt) {
    EditorState editor = editor_state_for(1, copy_reminder(state.reminders[1]));
    state.reminders.erase(state.reminders.begin() + 1);
    ASSERT_TRUE(store_edit(state, editor));
    ASSERT_EQ(state.reminders.size(), 3u);
    EXPECT_EQ(state.reminders[0].name, "Alpha");
    EXPECT_EQ(state.reminders[1].name, "Charlie");
    EXPECT_EQ(state.reminders[2].name, "Bravo");
    EXPECT_EQ(state.dialogs.list_selection, std::optional<std::size_t>{2});
}

// The snooze belongs to the live reminder and not to the editor's copy. In the first half the copy
// holds 0 and the live one 10, and 10 stays; in the second the copy holds 3 and the live one 0,
// and 0 stays.
TEST_F(DialogActing, OkKeepsASnoozeChosenWhileTheEditorWasOpen) {
    EditorState editor = editor_state_for(0, copy_reminder(state.reminders[0]));
    state.reminders[0].snooze_minutes = 10;
    ASSERT_TRUE(store_edit(state, editor));
    EXPECT_EQ(state.reminders[0].snooze_minutes, 10u);

    state.reminders[0].snooze_minutes = 3;
    EditorState second = editor_state_for(0, copy_reminder(state.reminders[0]));
    state.reminders[0].snooze_minutes = 0; // fired meanwhile
    ASSERT_TRUE(store_edit(state, second));
    EXPECT_EQ(state.reminders[0].snooze_minutes, 0u) << "a finished countdown is not repeated";
}

// The comparison of names ignores the leading space and the case, so " alpha" clashes with
// "Alpha". The check comes before anything is changed: Bravo keeps its name, no file is written,
// and the title and text of the message wait in the editor.
TEST_F(DialogActing, AFailedCheckLeavesItsMessageAndChangesNothing) {
    EditorState& editor = open_editor(1);
    editor.reminder.name = " alpha";
    EXPECT_FALSE(act_on_editor(state, editor, EditorButton::Ok));
    ASSERT_TRUE(editor.pending_message);
    EXPECT_EQ(editor.pending_message->first, "Reminder Name Not Unique");
    EXPECT_EQ(state.reminders[1].name, "Bravo");
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(validation_window(*editor.pending_message).title, "Reminder Name Not Unique");
}

TEST_F(DialogActing, StateForToday) {
    struct Case {
        int hour;
        int minute;
        TimeKind kind;
        bool disabled;
        bool pending;
    };
    // The reminder is set for 09:00. A plain At is pending at 8:00 and still at 9:00 itself, but
    // not at 10:15. AtEvery is pending at 10:15 too, as it can come round again later in the day.
    // A disabled one is not pending even before its time.
    const Case cases[] = {
        {10, 15, TimeKind::At, false, false},     {8, 0, TimeKind::At, false, true}, {9, 0, TimeKind::At, false, true},
        {10, 15, TimeKind::AtEvery, false, true}, {8, 0, TimeKind::At, true, false},
    };
    for (const Case& c : cases) {
        set_time(c.hour, c.minute);
        // Copied afresh for each case, so none sees the flags that the one before left behind.
        Reminder r = state.reminders[0];
        r.time_kind = c.kind;
        r.hour = 9;
        r.minute = 0;
        r.fired = true;
        r.disabled = c.disabled;
        prepare_for_today(r, MONDAY, minute_of_day(platform::local_now()));
        EXPECT_EQ(r.pending_today, c.pending) << c.hour << ":" << c.minute;
        EXPECT_FALSE(r.fired);
    }
}

// A reminder that fired at 09:00 and is edited (from its alert) before 09:01
// is not armed a second time; a time moved to this minute, or a reminder
// enabled in it, still fires.
TEST_F(DialogActing, AnOkInTheMinuteARemindersTimeCameDoesNotFireItTwice) {
    struct Case {
        int live_hour;
        bool live_disabled;
        bool pending;
    };
    // With the clock at 09:00: a reminder already set for 9 has had its turn and is not armed; one
    // moved from 8 to 9 is armed; one set for 9 but disabled until now is armed by being enabled.
    const Case cases[] = {{9, false, false}, {8, false, true}, {9, true, true}};
    set_time(9, 0);
    for (const Case& c : cases) {
        Reminder& live = state.reminders[0];
        live.time_kind = TimeKind::At;
        live.hour = static_cast<std::uint16_t>(c.live_hour);
        live.minute = 0;
        live.disabled = c.live_disabled;
        live.pending_today = false; // the 09:00 tick fired it, or it was not due
        // The flag is true in the first two cases although their results differ, so it cannot
        // decide alone: the time before the edit counts as well.
        live.fired = !c.live_disabled;
        // Opened only after the live reminder is set up, since the editor works on a copy taken at
        // this moment.
        EditorState& editor = open_editor(0);
        editor.reminder.hour = 9;
        editor.enabled = true;
        editor.text = "edited";
        ASSERT_TRUE(store_edit(state, editor));
        EXPECT_EQ(state.reminders[0].pending_today, c.pending) << c.live_hour << " " << c.live_disabled;
    }
}

// A one-day reminder that fired and is then edited (its text, from its
// alert) stays fired: it does not come back on every later day. Moved to
// another date, it is a new occurrence and waits to fire.
TEST_F(DialogActing, AnEditedOneDayReminderThatFiredStaysFired) {
    // Only the start date differs between the rounds. With 0 it stays and so does the fired flag;
    // with 1 it becomes 22 December and the flag is dropped, in memory and in the file. The live
    // reminder is set up again because the round before stored into it.
    for (const int moved_by : {0, 1}) {
        Reminder& live = state.reminders[0];
        live.start_date = MONDAY;
        live.end_date = MONDAY;
        live.fired = true;
        EditorState& editor = open_editor(0);
        editor.text = "edited";
        editor.reminder.start_date = Date{sys_days{MONDAY} + days{moved_by}};
        ASSERT_TRUE(store_edit(state, editor));
        EXPECT_EQ(state.reminders[0].fired, moved_by == 0) << moved_by;
        EXPECT_EQ(stored()[0].fired, moved_by == 0) << moved_by;
    }
}

TEST_F(DialogActing, OnlyMessagesAreRemembered) {
    EditorState& command = open_editor(0);
    // The action held by the reminder decides how the text is read. Without the "<message>" prefix
    // the text is a command: it becomes the action as it stands and is not remembered as a
    // message.
    command.reminder.action = "notepad.exe";
    command.text = "calc.exe";
    ASSERT_TRUE(store_edit(state, command));
    EXPECT_TRUE(state.settings.stored_messages.empty());
    EXPECT_EQ(state.reminders[0].action, "calc.exe");
    // `command` and `empty` name the same object, because open_editor refills the state's one
    // editor. This one does hold a message, but a text of spaces alone is not remembered.
    EditorState& empty = open_editor(1);
    empty.text = "   ";
    ASSERT_TRUE(store_edit(state, empty));
    EXPECT_TRUE(state.settings.stored_messages.empty());
}

// Returning false keeps the editor open. Test Now takes the text as typed, even with an empty
// name, and passes no index, since what it runs is the editor's reminder and not the one in the
// list.
TEST_F(DialogActing, EditorButtonsThatKeepItOpen) {
    EditorState& editor = open_editor(2);
    editor.reminder.name = "";
    editor.reminder.sound = "quipone.wav";
    editor.text = "tested";
    EXPECT_FALSE(act_on_editor(state, editor, EditorButton::TestNow));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].action, "<message>tested") << "no check before a test";
    EXPECT_EQ(fired[0].index, std::nullopt);
    EXPECT_EQ(fired[0].kind, FireKind::Test);
    EXPECT_FALSE(act_on_editor(state, editor, EditorButton::Sound));
    EXPECT_EQ(state.dialogs.sound_dialog, std::optional<std::string>{"quipone.wav"});
    EXPECT_FALSE(act_on_editor(state, editor, EditorButton::Actions));
    EXPECT_TRUE(state.dialogs.actions_dialog);
    // Another topic is already showing, so the check below proves that the button replaces it.
    state.dialogs.help_text = HelpTopic::General;
    EXPECT_FALSE(act_on_editor(state, editor, EditorButton::Help));
    EXPECT_EQ(state.dialogs.help_text, std::optional<HelpTopic>{HelpTopic::Editor});
    EXPECT_EQ(state.reminders[2].name, "Charlie");

    // Cancel takes the Sound dialog and the chooser down with the editor. None of the buttons
    // pressed here has written the file.
    EXPECT_TRUE(act_on_editor(state, editor, EditorButton::Cancel));
    EXPECT_FALSE(state.dialogs.sound_dialog);
    EXPECT_FALSE(state.dialogs.actions_dialog);
    EXPECT_TRUE(stored().empty());
}

// [SECTION] Windows and pages

TEST_F(DialogActing, WindowTitlesAndSizes) {
    state.settings.reminder_file =
        "C:\\Users\\somebody\\AppData\\Roaming\\Pingwick\\a folder with a long name\\myevents.evt";
    // Only the last 61 characters of the path fit into the title. This one has 81, so the first 20
    // are dropped and the shown part begins inside "AppData".
    EXPECT_EQ(list_window(state).title,
              "List of Reminders -- " + state.settings.reminder_file.substr(state.settings.reminder_file.size() - 61));
    const EditorState editor = editor_state_for(std::nullopt, default_reminder());
    EXPECT_FLOAT_EQ(editor_window(editor).width, 452.0f);
    EXPECT_FLOAT_EQ(editor_window(editor).height, 446.0f);
    EXPECT_EQ(help_window().title, "Pingwick Help");
    EXPECT_FLOAT_EQ(help_window().width, 460.0f);
    EXPECT_FLOAT_EQ(help_window().height, 380.0f);
    EXPECT_EQ(save_error_window().title, "Pingwick File Save Error");
    EXPECT_TRUE(save_error_window().on_top);
    EXPECT_FLOAT_EQ(save_error_window().height, 110.0f);
    EXPECT_FLOAT_EQ(sound_window().width, 317.6f);
    EXPECT_FLOAT_EQ(sound_window().height, 99.2f);
    EXPECT_FLOAT_EQ(actions_window().height, 289.6f);
}

TEST_F(DialogActing, MessageBoxesWidenToTheirTextButNotPastTheScreen) {
    struct Case {
        float text_width;
        float screen_width;
        float width;
    };
    // The room for the frame is 12, so a text of 500 gives 512. The box's own width of 380 is the
    // stronger limit: it holds even where the screen is only 200 wide.
    const Case cases[] = {
        {100, 1920, 380},   // a short text keeps the box's own width
        {500, 1920, 512},   // a long one gets its width and the frame's room
        {3000, 1920, 1920}, // never past the screen
        {3000, 200, 380},   // nor narrower than the box on a tiny screen
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fit_message_box(save_error_window(), c.text_width, c.screen_width).width, c.width)
            << c.text_width << " on " << c.screen_width;
    }
}

// Page names are matched with their case, so "Edit" finds nothing. The edit page opens the second
// reminder, which is Bravo here.
TEST_F(DialogActing, ScreenshotPagesOpenTheirDialog) {
    EXPECT_TRUE(find_screenshot_page("list"));
    EXPECT_TRUE(find_screenshot_page("details"));
    EXPECT_TRUE(find_screenshot_page("edit"));
    EXPECT_FALSE(find_screenshot_page("Edit"));
    find_screenshot_page("details")->open(state);
    EXPECT_TRUE(state.dialogs.list_open);
    EXPECT_TRUE(state.dialogs.list_details);
    find_screenshot_page("edit")->open(state);
    ASSERT_TRUE(state.dialogs.editor);
    EXPECT_EQ(state.dialogs.editor->reminder.name, "Bravo");
    EXPECT_EQ(state.dialogs.editor->reminder_index, std::optional<std::size_t>{1});
}

// [SECTION] The frame

// Records the order of the frame's window calls.
class OrderShell final : public FrameShell {
public:
    void draw_main_window(AppState&) override { calls.push_back("main"); }
    void show_dialogs(AppState& state, bool embedded) override {
        // The flag goes into the recorded word, so a single comparison of the list checks both the
        // order and the way of drawing.
        calls.push_back(embedded ? "dialogs embedded" : "dialogs");
        // Noted during the call, because the state after the frame would not show whether the page
        // was opened before or after the dialogs were drawn.
        list_was_open = state.dialogs.list_open;
    }
    // None is the answer while no button has been pressed.
    ConfirmAnswer show_message_box(const MessageBoxRequest&) override {
        calls.push_back("message box");
        return ConfirmAnswer::None;
    }
    // This call and the ones below leave no trace in `calls`, so the order checks say nothing
    // about them.
    AlertWindowResult show_message_alert(const Alert&) override { return {}; }
    void restore_and_focus_main_window() override {}
    void close_main_window() override {}
    void request_repaint(int) override {}
    void request_screenshot() override {}
    void write_png(const std::filesystem::path&, const RgbaImage&) override {}
    void exit_process(int) override {}

    std::vector<std::string> calls;
    bool list_was_open = false;
};

TEST_F(DialogActing, TheFrameRunsTheDialogsAfterTheMainWindowAndBeforeTheMessageBox) {
    OrderShell shell;
    state.initialised = true;
    // The current minute counts as already ticked and the state as set up, which leaves the frame
    // its window calls and no reminder to fire.
    state.last_tick_minute = minute_of_day(platform::local_now());
    state.message_boxes.push_back({"Notice", "text", notice_kind()});
    frame_update(state, shell, FrameInput{});
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"main", "dialogs", "message box"}));
}

TEST_F(DialogActing, AScreenshotPageDrawsItsDialogInsteadOfTheMainWindow) {
    OrderShell shell;
    state.screenshot.path = folder_.path() / "shot.png";
    state.screenshot.page = "list";
    frame_update(state, shell, FrameInput{});
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"dialogs embedded"}));
    // The page was opened within the same frame, before its dialogs were drawn; otherwise the
    // picture would lack the list.
    EXPECT_TRUE(shell.list_was_open);

    // A fresh shell, so that the calls of the first frame are not counted again.
    OrderShell other;
    state.screenshot.page = "Edit"; // no page of that name: the main window
    frame_update(state, other, FrameInput{});
    EXPECT_EQ(other.calls, (std::vector<std::string>{"main"}));
}

} // namespace
} // namespace pingwick
