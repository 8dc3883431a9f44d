// The alert pass's pop-up windows and cartoon overlays: what each window is
// given, the colour key retried until it holds, the snapshot uploaded once,
// the cues marked, and animation 7's closing sequence.
#include "app/alerts/popup_alerts.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>

#include "alerts/builtin_popups.h"
#include "app/alerts/alert_pass.h"
#include "app/alerts/execute_reminder.h"
#include "media/offline_audio_output.h"
#include "model/settings.h"

namespace pingwick {
namespace {

using namespace std::chrono;

class FakeUploader final : public TextureUploader {
public:
    // The name goes in before the texture is built, so names.size() serves as the texture's
    // number: the first upload gets 1, the second 2. The list also counts uploads, which is how a
    // test sees that a picture was not sent twice.
    TextureHandle upload(const TextureImage& image) override {
        names.push_back(image.name);
        return std::make_shared<const Texture>(Texture{names.size(), image.width, image.height, image.name});
    }
    std::vector<std::string> names;
};

// One record for both kinds of window. A pop-up fills bounds and scene, an overlay fills width,
// height, items and controls_shown, and the rest keeps its defaults.
struct Shown {
    std::uint64_t id = 0;
    Rect bounds;
    PopupScene scene;
    float width = 0, height = 0;
    std::vector<CartoonItem> items;
    bool controls_shown = false;
};

// Records what each window was given; answers once per alert when told to.
class FakeWindows final : public AlertWindows {
public:
    AlertWindowResult show_message_alert(const Alert&) override { return {}; }
    AlertWindowResult show_popup_window(const Alert& alert, PopupScene& scene, const Rect& bounds) override {
        Shown shown;
        shown.id = alert.id;
        shown.bounds = bounds;
        // Copied, because the scene arrives by reference and a test compares what one frame was
        // given with what the next was given.
        shown.scene = scene;
        popups.push_back(std::move(shown));
        return answer(alert.id);
    }
    AlertWindowResult show_cartoon_overlay(const Alert& alert, CartoonOverlay& overlay, float w, float h) override {
        Shown shown;
        shown.id = alert.id;
        shown.width = w;
        shown.height = h;
        shown.items = overlay.items;
        shown.controls_shown = overlay.controls_shown;
        overlays.push_back(std::move(shown));
        return answer(alert.id);
    }
    bool apply_colour_key(const Alert&) override {
        ++key_calls;
        // True from the key_succeeds_at-th call onward, counted over all alerts together. With 3
        // the answers run false, false, true.
        return key_calls >= key_succeeds_at;
    }
    TextureUploader* textures() override { return &uploader; }
    bool program_windows_drawn() override { return windows_drawn; }

    // Gives the prepared result for this alert and erases it, so it acts in one frame only. An
    // alert without one gets the default result, which leaves it open.
    AlertWindowResult answer(std::uint64_t id) {
        const auto it = answers.find(id);
        if (it == answers.end()) return {};
        const AlertWindowResult r = it->second;
        answers.erase(it);
        return r;
    }

    std::map<std::uint64_t, AlertWindowResult> answers;
    std::vector<Shown> popups;
    std::vector<Shown> overlays;
    int key_calls = 0;
    int key_succeeds_at = 1;
    bool windows_drawn = true;
    FakeUploader uploader;
};

class PopupPassTest : public ::testing::Test {
protected:
    // The built-in library goes in first, which gives it index 0, the default library_index of
    // open(). Sound is off unless a test turns it on.
    PopupPassTest() {
        state.settings = default_settings();
        state.settings.sound_enabled = false;
        state.libraries.push_back(builtin_library());
        state.monitor_size = {1280, 720};
        state.audio.output = std::make_unique<OfflineAudioOutput>();
    }

    // Adds an alert directly to the state, created at the current frame time, so its age starts at
    // zero. Treat the returned reference as good only until the next open(), since it points into
    // the growing list.
    Alert& open(PopupKind kind, std::int64_t index, std::optional<std::size_t> reminder = std::nullopt,
                std::uint64_t library_index = 0) {
        Alert alert;
        alert.id = state.next_alert_id++;
        alert.popup = PopupEntry{};
        alert.popup->kind = kind;
        alert.popup->index = index;
        alert.popup->library_index = library_index;
        alert.text = "Hello";
        alert.created = state.frame_time;
        if (reminder) {
            alert.reminder_index = reminder;
            alert.reminder_id = state.reminders[*reminder].id;
        }
        state.alerts.push_back(std::move(alert));
        return state.alerts.back();
    }

    // Moves the creation time back instead of moving the clock on, so one alert grows older while
    // frame_time and the other alerts stay as they are.
    void age(Alert& alert, milliseconds by) { alert.created -= by; }
    void pass() { show_alerts(state, windows); }

    AppState state;
    FakeWindows windows;
};

TEST_F(PopupPassTest, BuiltInPopUpIsShownAtItsBoundsWithItsScene) {
    const std::uint64_t id = open(PopupKind::BuiltIn, 5).id;
    pass();
    ASSERT_EQ(windows.popups.size(), 1u);
    const Shown& shown = windows.popups[0];
    EXPECT_EQ(shown.id, id);
    // The window is 396 by 286 points, from 846 - 450 and 662 - 376, on the 1280 by 720 monitor
    // set in the fixture. The scene's origin has to be the same top left corner.
    EXPECT_EQ(shown.bounds, (Rect{450, 376, 846, 662}));
    EXPECT_EQ(shown.scene.origin, (Point{450, 376}));
    EXPECT_EQ(shown.scene.text, "Hello");
    EXPECT_FALSE(shown.scene.has_reminder);
    EXPECT_EQ(shown.scene.slide, 170.0f); // just opened
    EXPECT_FALSE(shown.scene.appeared);
    ASSERT_EQ(shown.scene.items.size(), 1u);
    EXPECT_EQ(std::get<PopupProcedural>(shown.scene.items[0]).number, 5u);

    // At 600 ms the slide has run from 170 down to 0 and the scene counts as appeared. Each pass
    // adds one record, so popups[1] is this second frame.
    age(state.alerts[0], milliseconds(600));
    pass();
    EXPECT_EQ(windows.popups[1].scene.slide, 0.0f);
    EXPECT_TRUE(windows.popups[1].scene.appeared);
    EXPECT_FLOAT_EQ(windows.popups[1].scene.t, 0.6f);
    EXPECT_EQ(popup_window_title(id), "Pingwick pop-up 1");
}

TEST_F(PopupPassTest, ColourKeyIsRetriedEachFrameUntilItHolds) {
    windows.key_succeeds_at = 3;
    open(PopupKind::Saying, 0);
    for (int i = 0; i < 5; ++i) pass();
    // The fake would go on answering true, so a count of 3 after five frames shows that the pass
    // stops asking once color_key_applied is set.
    EXPECT_EQ(windows.key_calls, 3);
    EXPECT_TRUE(state.alerts[0].color_key_applied);
}

TEST_F(PopupPassTest, EscapeOrTheCloseRequestClosesAPopUp) {
    const std::uint64_t a = open(PopupKind::BuiltIn, 0).id;
    const std::uint64_t b = open(PopupKind::Random, 0).id;
    // The two ways out arrive in different parts of the result: an action in the slot for one
    // alert, the window's own close flag for the other. Both alerts leave in the same pass, so
    // removing one must not skip the next.
    windows.answers[a] = {{AlertAction::Close, 0}, false};
    windows.answers[b] = {{}, true};
    pass();
    EXPECT_TRUE(state.alerts.empty());
}

TEST_F(PopupPassTest, OverlayCoversTheScreenLessOnePointAndMarksItsCuesWithSoundOff) {
    open(PopupKind::Cartoon, 0, std::nullopt, 2); // animation 0's cue is due at once
    pass();
    ASSERT_EQ(windows.overlays.size(), 1u);
    EXPECT_EQ(windows.overlays[0].width, 1280.0f);
    // 720 - 1 = 719; the width is not reduced.
    EXPECT_EQ(windows.overlays[0].height, 719.0f);
    // One byte for each cue, set to 1 once its time has come. It is marked although sound is off,
    // so a cue that has passed does not count as still due.
    EXPECT_EQ(state.alerts[0].cue_played, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(windows.key_calls, 1);
}

TEST_F(PopupPassTest, SnapshotIsUploadedOnceAndAMismatchedOneIsDropped) {
    // Filled in completely before the second open(), which may move the list that this reference
    // points into.
    Alert& good = open(PopupKind::Cartoon, 1, std::nullopt, 2);
    good.snapshot = std::vector<std::uint32_t>(6, 0xFF0000FFu);
    good.snapshot_width = 3;
    good.snapshot_height = 2;
    Alert& bad = open(PopupKind::Cartoon, 1, std::nullopt, 2);
    bad.snapshot = std::vector<std::uint32_t>(5, 0xFF0000FFu); // short of 3 x 2
    bad.snapshot_width = 3;
    bad.snapshot_height = 2;
    pass();
    // The second pass would add another name if the upload were repeated.
    pass();
    // The name carries the alert's id, 1 for the first alert. The second alert has 5 pixels where
    // 3 x 2 needs 6, so nothing of it reaches the uploader, and its pixels are let go as well.
    EXPECT_EQ(windows.uploader.names, (std::vector<std::string>{"shot-1"}));
    ASSERT_TRUE(state.alerts[0].snapshot_texture);
    EXPECT_FALSE(state.alerts[0].snapshot);
    EXPECT_FALSE(state.alerts[1].snapshot_texture);
    EXPECT_FALSE(state.alerts[1].snapshot);
}

TEST_F(PopupPassTest, AnimationSevenSnoozedPlaysItsEndingThenSnoozesItsReminder) {
    state.reminders.push_back(default_reminder());
    // The 0 is the reminder's position in the list, not a missing reminder, which would be
    // std::nullopt. The 2 is the library index.
    const std::uint64_t id = open(PopupKind::Cartoon, 7, 0, 2).id;
    age(state.alerts[0], seconds(5));
    pass();
    EXPECT_TRUE(windows.overlays.back().controls_shown);
    // The snooze is only noted in the ending. The reminder receives its 30 minutes when the
    // closing sequence is over, so until then its snooze_minutes stays 0.
    windows.answers[id] = {{AlertAction::Snooze, 30}, false};
    pass();
    ASSERT_EQ(state.alerts.size(), 1u); // the closing sequence runs
    ASSERT_TRUE(state.alerts[0].ending);
    EXPECT_EQ(state.alerts[0].ending->deferred_snooze_minutes, 30u);
    // Clicks during it do nothing, and no controls are offered.
    windows.answers[id] = {{AlertAction::Close, 0}, true};
    pass();
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_FALSE(windows.overlays.back().controls_shown);
    EXPECT_EQ(state.alerts[0].ending->deferred_snooze_minutes, 30u);
    EXPECT_EQ(state.reminders[0].snooze_minutes, 0u);

    // Long after, the frame is finished: the alert goes without being drawn again.
    age(state.alerts[0], seconds(60));
    // Taken before the last pass, to show that the pass which removes the alert asks for no
    // further overlay.
    const std::size_t drawn = windows.overlays.size();
    pass();
    EXPECT_TRUE(state.alerts.empty());
    EXPECT_EQ(windows.overlays.size(), drawn);
    EXPECT_EQ(state.reminders[0].snooze_minutes, 30u);
}

TEST_F(PopupPassTest, AnimationSevenClosedByItsWindowClosesAfterItsEnding) {
    const std::uint64_t id = open(PopupKind::Cartoon, 7, std::nullopt, 2).id;
    // Given at age zero, so the ending also runs when the window is closed at the very start. The
    // deferred snooze of 0 means that the alert simply closes afterwards.
    windows.answers[id] = {{}, true};
    pass();
    ASSERT_EQ(state.alerts.size(), 1u);
    ASSERT_TRUE(state.alerts[0].ending);
    EXPECT_EQ(state.alerts[0].ending->deferred_snooze_minutes, 0u);
    age(state.alerts[0], seconds(60));
    pass();
    EXPECT_TRUE(state.alerts.empty());
}

TEST_F(PopupPassTest, PopUpsOfALibraryThatIsGoneStillShowAndClose) {
    // The library index names nothing: no bitmap and no resource cue can be found.
    const std::uint64_t character = open(PopupKind::Character, 0, std::nullopt, 9).id;
    const std::uint64_t cartoon = open(PopupKind::Cartoon, 7, std::nullopt, 9).id;
    // Turned on so that the pass really goes looking for the cues' sounds in the library that is
    // not there.
    state.settings.sound_enabled = true;
    age(state.alerts[0], seconds(2));
    age(state.alerts[1], seconds(5));
    pass();
    ASSERT_EQ(windows.popups.size(), 1u);
    EXPECT_TRUE(windows.popups[0].scene.items.empty());
    EXPECT_TRUE(windows.popups[0].scene.appeared);
    ASSERT_EQ(windows.overlays.size(), 1u);
    for (const CartoonItem& item : windows.overlays[0].items) {
        EXPECT_FALSE(std::holds_alternative<cartoon::Image>(item));
    }
    windows.answers[character] = {{AlertAction::Close, 0}, false};
    windows.answers[cartoon] = {{AlertAction::Close, 0}, false};
    pass();
    // The character pop-up went in the pass before, so the cartoon has moved up to position 0.
    age(state.alerts[0], seconds(60)); // animation 7 plays its ending first
    pass();
    EXPECT_TRUE(state.alerts.empty());
}

TEST_F(PopupPassTest, SawingAnimationPhotographsTheDesktopOnceEveryWindowHasDrawn) {
    // Made through execute_reminder: an area of no pixels (or a refused
    // read) leaves the alert without a snapshot, and it opens all the same.
    CartoonLibrary library2;
    library2.name = "Library #2";
    PopupEntry saw;
    saw.id = "saw";
    saw.kind = PopupKind::Cartoon;
    saw.index = 1;
    saw.library_index = 1;
    library2.entries.push_back(saw);
    // Becomes index 1 after the built-in library, which is what saw.library_index names. The tag
    // in the action below has to match the entry's id.
    state.libraries.push_back(library2);
    state.pixels_per_point = 0; // 210 x 238 points of no pixels
    Reminder r = default_reminder();
    r.action = "<saw>Cut";
    execute_reminder(state, r, std::nullopt, FireKind::Test);
    ASSERT_EQ(state.alerts.size(), 1u);
    EXPECT_TRUE(state.alerts[0].snapshot_due);

    // At start-up: the main window has not drawn yet, so neither the
    // photograph nor the overlay over it.
    windows.windows_drawn = false;
    // However many frames pass, the alert keeps snapshot_due and gets no overlay, since the
    // overlay would otherwise be in the picture.
    for (int i = 0; i < 3; ++i) pass();
    EXPECT_TRUE(windows.overlays.empty());
    EXPECT_TRUE(state.alerts[0].snapshot_due);

    state.frame_time += seconds(2); // the wait does not count as the cartoon's time
    windows.windows_drawn = true;
    pass();
    ASSERT_EQ(windows.overlays.size(), 1u);
    EXPECT_FALSE(state.alerts[0].snapshot_due);
    EXPECT_FALSE(state.alerts[0].snapshot);
    // Creation is moved up to the frame in which the photograph was due, so the two seconds of
    // waiting are not taken off the start of the animation.
    EXPECT_EQ(state.alerts[0].created, state.frame_time);
}

TEST(DesktopSnapshot, EmptyOrImpossibleAreaLeavesTheAlertWithout) {
    // Zero and minus one give no area. NaN compares false with every number, so a plain test for
    // scale <= 0 would let it through. 1e30 is a finite float, but the scaled size is far beyond
    // any integer.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        Alert alert;
        take_desktop_snapshot(alert, 1280, 720, scale);
        EXPECT_FALSE(alert.snapshot) << scale;
        EXPECT_EQ(alert.snapshot_width, 0u);
    }
}

TEST(AlertSpeedFactor, IsThePercentWithAFloorOfOneTenth) {
    // 5 percent would be 0.05 and is raised to 0.1, 10 percent lands exactly on the floor, and 250
    // percent gives 2.5, so values above 100 are not cut off.
    const std::pair<std::uint32_t, float> cases[] = {{0, 0.1f}, {5, 0.1f}, {10, 0.1f}, {100, 1.0f}, {250, 2.5f}};
    for (const auto& [percent, factor] : cases) EXPECT_FLOAT_EQ(alert_speed_factor(percent), factor) << percent;
}

} // namespace
} // namespace pingwick
