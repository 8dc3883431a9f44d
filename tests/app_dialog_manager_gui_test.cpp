/*
 * Opens the program's dialogs in real host windows and checks which windows exist, their titles
 * and sizes, and the pixels the validation box puts on screen. A test opens or closes a dialog by
 * setting or clearing a field of the shared state. frame() then draws the dialogs from that state,
 * and the test looks the windows up in the host by id. Nothing is clicked, so what a window shows
 * follows from the state and the number of frames run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/dialogs/dialog_manager.h"
#include "dialogs/reminder_editor.h"
#include "platform/screen_capture.h"
#include "support/window_host_suite.h"
#include "ui/dialog_frame.h"

namespace pingwick {
namespace {

const char* const ALL_WINDOWS[] = {LIST_WINDOW_ID, EDITOR_WINDOW_ID, VALIDATION_WINDOW_ID, HELP_WINDOW_ID,
                                   SAVE_ERROR_WINDOW_ID};

class DialogManagerWindows : public test::WindowHostSuite {
protected:
    // There are two reminders so that a test can edit the one at index 1 and tell from the title
    // "Bravo" that the right one was picked. The path reappears in the title of the list window.
    DialogManagerWindows() {
        state.settings.reminder_file = "/tmp/never-written.evt";
        for (const char* name : {"Alpha", "Bravo"}) {
            Reminder r = default_reminder();
            r.name = name;
            state.reminders.push_back(r);
        }
    }

    // One frame of the program's windows: the dialogs drawn beside an empty main window.
    void frame() {
        host_->begin_frame();
        host_->window("main", dialog_window_options("Pingwick", 200, 100), [&](WindowFrame&) {
            begin_frame_area();
            end_frame_area();
            show_dialogs(state, *host_);
        });
        host_->end_frame(0);
    }

    AppState state;
};

TEST_F(DialogManagerWindows, NothingOpenShowsNoWindow) {
    frame();
    // The id is streamed into the failure message, since the loop would not otherwise tell which
    // window failed.
    for (const char* id : ALL_WINDOWS) EXPECT_FALSE(host_->has_window(id)) << id;
}

TEST_F(DialogManagerWindows, EachOpenDialogHasItsWindowWithItsTitle) {
    state.dialogs.list_open = true;
    state.dialogs.editor = editor_state_for(1, copy_reminder(state.reminders[1]));
    // The message lives inside the editor's state, so it can exist only while an editor does.
    state.dialogs.editor->pending_message = EditorMessage{"Reminder Name Missing",
                                                          "You must create a unique name for this reminder."};
    state.dialogs.help_text = HelpTopic::Editor;
    state.save_error = "Couldn't write the text file.";
    frame();
    frame();
    for (const char* id : ALL_WINDOWS) EXPECT_TRUE(host_->has_window(id)) << id;
    // Gives an empty string when the id has no SDL window, so a missing window fails as a title
    // mismatch instead of building a string from null.
    auto title_of = [&](const char* id) {
        SDL_Window* window = SDL_GetWindowFromID(host_->system_window_id(id));
        return window != nullptr ? std::string(SDL_GetWindowTitle(window)) : std::string();
    };
    EXPECT_EQ(title_of(EDITOR_WINDOW_ID), "Edit Reminder - \"Bravo\"");
    EXPECT_EQ(title_of(VALIDATION_WINDOW_ID), "Reminder Name Missing");
    EXPECT_EQ(title_of(LIST_WINDOW_ID), "List of Reminders -- /tmp/never-written.evt");
    EXPECT_EQ(title_of(HELP_WINDOW_ID), "Pingwick Help");
    EXPECT_EQ(title_of(SAVE_ERROR_WINDOW_ID), "Pingwick File Save Error");

    // Closing the editor takes its validation box along; the others stay.
    state.dialogs.editor.reset();
    frame();
    frame();
    EXPECT_FALSE(host_->has_window(EDITOR_WINDOW_ID));
    EXPECT_FALSE(host_->has_window(VALIDATION_WINDOW_ID));
    EXPECT_TRUE(host_->has_window(LIST_WINDOW_ID));
    EXPECT_TRUE(host_->has_window(HELP_WINDOW_ID));
}

TEST_F(DialogManagerWindows, TheListsWindowFollowsDetailsMode) {
    state.dialogs.list_open = true;
    frame();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(host_->system_window_id(LIST_WINDOW_ID)), &w, &h);
    state.dialogs.list_details = true;
    frame();
    frame();
    int w2 = 0;
    int h2 = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(host_->system_window_id(LIST_WINDOW_ID)), &w2, &h2);
    EXPECT_EQ(w2, w);
    EXPECT_GT(h2, h);
    // The ratio of the heights is compared, not pixels, so the display's scale does not matter.
    // For a compact height of 249, the target of about 1.383 with its tolerance accepts detailed
    // heights from 340 to 349.
    EXPECT_NEAR(static_cast<double>(h2) / h, 344.0 / 248.8, 0.02);
}

// The validation box is read back from the screen: its text shows on one
// line above OK, however long the message.
TEST_F(DialogManagerWindows, TheValidationBoxIsAsWideAsItsTextOnOneLine) {
    state.dialogs.editor = editor_state_for(1, copy_reminder(state.reminders[1]));
    state.dialogs.editor->pending_message = EditorMessage{ACTION_TOO_LONG_TITLE, ACTION_TOO_LONG_TEXT};
    SDL_Window* box = nullptr;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Rows of the box holding dark pixels, in runs: the text's lines, then OK.
    auto dark_bands = [&](const platform::ScreenCapture& shot) {
        int bands = 0;
        bool inside = false;
        for (std::uint32_t row = 0; row < shot.height; ++row) {
            bool dark = false;
            // Two columns at each side are skipped, so a dark edge cannot join every row into one
            // band. The sum is on the left because the width is unsigned: width - 2 would wrap
            // around for a width below 2.
            for (std::uint32_t col = 2; col + 2 < shot.width && !dark; ++col) {
                const auto* p = reinterpret_cast<const std::uint8_t*>(&shot.pixels[row * shot.width + col]);
                dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
            }
            if (dark && !inside) ++bands;
            inside = dark;
        }
        return bands;
    };
    std::optional<platform::ScreenCapture> shot;
    // What is on screen can lag behind the frame just drawn, so this polls up to 100 times with 10
    // ms between tries, reading position and size anew each time.
    for (int i = 0; i < 100; ++i) {
        frame();
        box = SDL_GetWindowFromID(host_->system_window_id(VALIDATION_WINDOW_ID));
        ASSERT_NE(box, nullptr);
        SDL_GetWindowPosition(box, &x, &y);
        SDL_GetWindowSize(box, &w, &h);
        shot = platform::capture_screen_area(x, y, w, h);
        // At least two, not exactly two: wrapped text also ends the loop and is then reported by
        // the check below.
        if (shot && dark_bands(*shot) >= 2) break; // drawn: the text and OK
        SDL_Delay(10);
    }
    ASSERT_TRUE(shot);
    EXPECT_EQ(dark_bands(*shot), 2) << "the text took more than one line";
    EXPECT_GT(w, 380);
    EXPECT_LE(w, 1920);
}

} // namespace
} // namespace pingwick
