#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/screen_capture.h"
#include "ui/controls.h"
#include "ui/dialog_frame.h"
#include "ui/fonts.h"
#include "ui/gl_texture.h"
#include "ui/painting.h"
#include "ui/theme.h"
#include "ui/window_host.h"
#include "support/window_host_suite.h"

namespace pingwick {
namespace {

using test::Pixel;
using test::pixel_at;

// Compares the three colour channels exactly, with no tolerance, so the sampled points have to lie
// clear of smoothed edges and letters. The checks are EXPECT ones: a wrong pixel is reported with
// its position and the test goes on to the next.
void expect_grey(const RgbaImage& image, int x, int y, int value) {
    const Pixel p = pixel_at(image, x, y);
    EXPECT_EQ(p.r, value) << "at " << x << "," << y;
    EXPECT_EQ(p.g, value) << "at " << x << "," << y;
    EXPECT_EQ(p.b, value) << "at " << x << "," << y;
}

class WindowHostTest : public test::WindowHostSuite {
protected:
    // Pixel positions in the tests are worked out from these sizes, so changing the default 200 x
    // 120 breaks many of them. Tests that show two windows at once move the second one along x to
    // keep it off the first.
    static WindowOptions options(float width = 200, float height = 120) {
        WindowOptions o;
        o.title = "Test";
        o.width = width;
        o.height = height;
        o.x = 300;
        o.y = 300;
        return o;
    }

    // One frame with one window; gives its capture when asked for.
    static std::optional<RgbaImage> frame(const std::string& id, const WindowOptions& o,
                                          const std::function<void(WindowFrame&)>& draw, bool capture = false) {
        host_->begin_frame();
        host_->window(id, o, [&](WindowFrame& f) {
            draw(f);
            // Set after draw has run, so a value the callback puts into f.capture itself would be
            // overwritten here.
            f.capture = capture;
        });
        host_->end_frame(0);
        // The capture is fetched after end_frame has finished the frame. Without a request the
        // result is empty, so callers that asked for one check it before they read pixels.
        return capture ? host_->take_capture() : std::nullopt;
    }

    // The id is turned into SDL's window number when the event is pushed, so the window must have
    // been drawn at least once before. The event then waits in SDL's queue for a later frame.
    static void push_mouse(const std::string& id, Uint32 type, int x, int y, Uint8 clicks = 1) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = host_->system_window_id(id);
        event.button.button = SDL_BUTTON_LEFT;
        // Follows from the event type: whatever is not a button-down counts as a release, so the
        // two fields cannot contradict each other.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        // SDL copies the event into its queue, so the local variable may go out of scope right
        // away.
        SDL_PushEvent(&event);
    }

    // Carries the new position alone: the relative movement and the button state stay zero from
    // the initialiser.
    static void push_motion(const std::string& id, int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = host_->system_window_id(id);
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    // The modifier travels inside this one event; no separate Shift key event is sent. A key-down
    // makes no text either, so a test that types has to add push_text.
    static void push_key(const std::string& id, SDL_Keycode key, Uint32 type, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = host_->system_window_id(id);
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        // Looked up from the key code through the current keyboard layout, so that both fields
        // name the same key.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }

    // A key pressed and released, then the frames the window takes to act on it.
    static void tap_key(const std::string& id, const WindowOptions& o, const std::function<void(WindowFrame&)>& draw,
                        SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        push_key(id, key, SDL_KEYDOWN, mod);
        push_key(id, key, SDL_KEYUP, mod);
        for (int i = 0; i < 3; ++i) frame(id, o, draw);
    }

    // A left click, pressed and released in place, then the frames the window takes to act on it.
    static void click_at(const std::string& id, const WindowOptions& o, const std::function<void(WindowFrame&)>& draw,
                         int x, int y, Uint8 clicks = 1) {
        push_mouse(id, SDL_MOUSEBUTTONDOWN, x, y, clicks);
        push_mouse(id, SDL_MOUSEBUTTONUP, x, y, clicks);
        for (int i = 0; i < 3; ++i) frame(id, o, draw);
    }

    static void push_text(const std::string& id, const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = host_->system_window_id(id);
        // The event holds a fixed array: a longer text is cut to fit and still ends in a zero
        // byte.
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    }

    // Sends the request that a click on the title bar's close box causes. It does not remove the
    // window by itself; that depends on whether later frames still ask for it.
    static void push_close(const std::string& id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = host_->system_window_id(id);
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }
};

// A Rect holds left, top, right and bottom: {20, 20, 100, 42} is 80 wide and 22 high. With the
// 2-point margin it covers x 22 to 102 and y 22 to 44 in the capture, so row 22 + 11 runs through
// its middle.
TEST_F(WindowHostTest, DialogFrameIsSilverAndAButtonAtRestIsGreyWithADarkBorder) {
    const Rect button{20, 20, 100, 42};
    auto draw = [&](WindowFrame& f) { dialog_frame(f.input, [&] { return push_button_at(button, "&Close"); }); };
    frame("look", options(), draw);
    const auto image = frame("look", options(), draw, true);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 120);
    expect_grey(*image, 5, 5, 192); // the frame
    expect_grey(*image, 190, 110, 192);
    // The content starts inside the 2-point margin: the button's rectangle is
    // measured from (2, 2).
    expect_grey(*image, 22 + 4, 22 + 11, 212); // fill, clear of the label
    expect_grey(*image, 22, 22 + 11, 64);      // left border
    expect_grey(*image, 21, 22 + 11, 192);     // nothing outside it at rest
}

// The buttons are 22 high in an area 40 high. If placing one also moved ImGui's layout on by its
// height, the two would be counted one below the other and the area would get something to scroll.
TEST_F(WindowHostTest, ButtonsTakeUpOnlyTheirOwnRectanglesInAScrollArea) {
    // Two buttons side by side in an area that holds them: nothing to scroll.
    float scroll_max = -1;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            ImGui::BeginChild("area", ImVec2(180, 40));
            push_button_at({0, 0, 70, 22}, "First");
            push_button_at({80, 0, 150, 22}, "Second");
            scroll_max = ImGui::GetScrollMaxY();
            ImGui::EndChild();
            return 0;
        });
    };
    // ImGui works out the scroll range from the content measured in the frame before, so a single
    // frame would not show it. scroll_max started at -1, so a 0 also proves that the area was
    // drawn.
    for (int i = 0; i < 3; ++i) frame("button-area", options(), draw);
    EXPECT_EQ(scroll_max, 0);
}

TEST_F(WindowHostTest, HoveredButtonGrowsOnePointInALighterGrey) {
    const Rect button{20, 20, 100, 42};
    auto draw = [&](WindowFrame& f) { dialog_frame(f.input, [&] { return push_button_at(button, "OK"); }); };
    frame("hover", options(), draw);
    // (60, 30) lies inside the button's 22 to 102 by 22 to 44. The motion takes effect in the next
    // frame, and the one after that is captured.
    push_motion("hover", 60, 30);
    frame("hover", options(), draw);
    const auto image = frame("hover", options(), draw, true);
    ASSERT_TRUE(image);
    expect_grey(*image, 22 + 4, 22 + 11, 224);
    // At rest this same pixel is the frame's silver, 192; turning black shows that the button has
    // grown by one point.
    expect_grey(*image, 21, 22 + 11, 0); // the black border one point outside the rectangle
}

// Both events are queued before a frame runs. If one frame took them together, the button would
// never be seen held down. They are spread out instead: the first frame takes the press, the
// second the release that makes the click, and the third shows that the click is not reported
// again.
TEST_F(WindowHostTest, ClickPressedAndReleasedBetweenTwoFramesIsNotLost) {
    const Rect button{20, 20, 100, 42};
    int clicked_frames = 0;
    auto counting = [&](WindowFrame& f) {
        const auto result = dialog_frame(f.input, [&] { return push_button_at(button, "OK"); });
        // result.value is what the contents lambda returned, here whether the button was clicked
        // in this frame.
        if (result.value) ++clicked_frames;
    };
    frame("click", options(), counting);
    push_mouse("click", SDL_MOUSEBUTTONDOWN, 60, 30);
    push_mouse("click", SDL_MOUSEBUTTONUP, 60, 30);
    for (int i = 0; i < 3; ++i) frame("click", options(), counting);
    EXPECT_EQ(clicked_frames, 1);

    // The mouse moving off the button in the same batch does not lose the click.
    push_mouse("click", SDL_MOUSEBUTTONDOWN, 60, 30);
    push_mouse("click", SDL_MOUSEBUTTONUP, 60, 30);
    // Were this position applied before the release, the button would come up at (190, 110),
    // outside the rectangle, and there would be no click. The order in the queue has to be kept,
    // which takes one more frame than above.
    push_motion("click", 190, 110);
    for (int i = 0; i < 4; ++i) frame("click", options(), counting);
    EXPECT_EQ(clicked_frames, 2);
}

TEST_F(WindowHostTest, EscapeDismissesOnlyTheWindowThatHadIt) {
    bool dismissed_a = false;
    bool dismissed_b = false;
    // Draws both windows between one begin_frame and one end_frame. Calling the frame helper twice
    // would not do: each call would leave out the other window, and a window that is not asked for
    // goes away.
    auto both = [&] {
        host_->begin_frame();
        host_->window("esc-a", options(),
                      [&](WindowFrame& f) { dismissed_a = dialog_frame(f.input, [] { return 0; }).dismissed; });
        WindowOptions other = options();
        // The first window covers x 300 to 500 on the screen, so 600 keeps the second beside it.
        other.x = 600;
        host_->window("esc-b", other,
                      [&](WindowFrame& f) { dismissed_b = dialog_frame(f.input, [] { return 0; }).dismissed; });
        host_->end_frame(0);
    };
    both();
    push_key("esc-b", SDLK_ESCAPE, SDL_KEYDOWN);
    push_key("esc-b", SDLK_ESCAPE, SDL_KEYUP);
    both();
    EXPECT_FALSE(dismissed_a);
    EXPECT_TRUE(dismissed_b);
    both();
    EXPECT_FALSE(dismissed_b); // a press counts in its own frame only
}

// The contents' answer and the dismissal are separate fields of the result, so neither hides the
// other. The callback keeps whatever it has seen, and ConfirmAnswer::None, meaning no answer yet,
// never replaces an earlier answer.
TEST_F(WindowHostTest, YesClickedInTheFrameOfAnEscapeGivesBoth) {
    ConfirmAnswer answer = ConfirmAnswer::None;
    bool dismissed = false;
    auto draw = [&](WindowFrame& f) {
        const auto result = dialog_frame(f.input, [&] { return confirm_box_contents("Sure?", false, 0); });
        if (result.value != ConfirmAnswer::None) answer = result.value;
        dismissed = dismissed || result.dismissed;
    };
    frame("yes", options(420, 130), draw);
    // "Yes" is the first 70 x 22 button, below 6 + one line + 10 points of space.
    ImVec2 yes_at{2 + 35, 0};
    // This frame draws no buttons. It repeats the layout of the confirm box up to the button row,
    // in the same window, and reads where the layout has got to; 11 more is the middle of a
    // 22-point button. The spaces of 6 and 10 and the wrap width of 400 must follow
    // confirm_box_contents when that changes, or the click misses.
    host_->begin_frame();
    host_->window("yes", options(420, 130), [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            ImGui::Dummy(ImVec2(0, 6));
            wrapped_label("Sure?", 400);
            ImGui::Dummy(ImVec2(0, 10));
            yes_at.y = ImGui::GetCursorScreenPos().y + 11;
            return 0;
        });
    });
    host_->end_frame(0);
    push_mouse("yes", SDL_MOUSEBUTTONDOWN, static_cast<int>(yes_at.x), static_cast<int>(yes_at.y));
    push_mouse("yes", SDL_MOUSEBUTTONUP, static_cast<int>(yes_at.x), static_cast<int>(yes_at.y));
    frame("yes", options(420, 130), draw); // pressed
    // Pushed once the press has been handled while the release still waits in the queue, so that
    // release and Escape reach the same frame.
    push_key("yes", SDLK_ESCAPE, SDL_KEYDOWN);
    frame("yes", options(420, 130), draw); // released and Escape
    EXPECT_EQ(answer, ConfirmAnswer::Yes);
    EXPECT_TRUE(dismissed);
}

TEST_F(WindowHostTest, AnOkAloneIsPressedByEnterAndBySpaceAYesNoBoxByNeither) {
    enum class Box { QueuedOk, OwnOk, YesNo };
    int n = 0;
    for (const Box box : {Box::QueuedOk, Box::OwnOk, Box::YesNo}) {
        for (const SDL_Keycode key : {SDLK_RETURN, SDLK_SPACE}) {
            bool pressed = false;
            auto draw = [&](WindowFrame& f) {
                if (box == Box::OwnOk) {
                    pressed = dialog_frame(f.input, [] { return message_box_contents("Name Missing", 0); }).value ||
                              pressed;
                    return;
                }
                const bool ok_only = box == Box::QueuedOk;
                const auto result = dialog_frame(f.input, [&] { return confirm_box_contents("Sure?", ok_only, 0); });
                pressed = pressed || result.value != ConfirmAnswer::None;
            };
            const std::string id = "keys-" + std::to_string(n++);
            const WindowOptions o = options(420, 130);
            for (int i = 0; i < 2; ++i) frame(id, o, draw);
            push_key(id, key, SDL_KEYDOWN);
            push_key(id, key, SDL_KEYUP);
            for (int i = 0; i < 3; ++i) frame(id, o, draw);
            // Yes and No have no default: a key presses only the button focused.
            EXPECT_EQ(pressed, box != Box::YesNo) << static_cast<int>(box) << " " << key;
        }
    }
}

TEST_F(WindowHostTest, OkAloneAnswersZero) {
    std::optional<ConfirmAnswer> answer;
    auto draw = [&](WindowFrame& f) {
        const auto result = dialog_frame(f.input, [&] { return confirm_box_contents("Saved.", true, 0); });
        if (result.value != ConfirmAnswer::None) answer = result.value;
    };
    frame("ok", options(420, 130), draw);
    const int y = 2 + 6 + 14 + 10 + 11; // about the middle of the button
    click_at("ok", options(420, 130), draw, 20, y);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, ConfirmAnswer::No);
}

TEST_F(WindowHostTest, LongMessageBoxTextWrapsToTheBoxWidth) {
    float short_bottom = 0;
    float long_bottom = 0;
    const std::string long_text =
        "The reminder file could not be saved to /a/rather/long/folder/name/that/goes/on/myevents.evt: "
        "permission denied";
    // Both texts go through the same 300-point window, so a difference in the result comes from
    // the text alone. The bottom edge is that of the last item drawn, so it must be read right
    // after message_box_contents, before another item is added.
    auto measure = [&](const std::string& text, float& bottom) {
        frame("wrap", options(300, 120), [&](WindowFrame& f) {
            dialog_frame(f.input, [&] {
                const bool ok = message_box_contents(text, 0);
                bottom = ImGui::GetItemRectMax().y;
                return ok;
            });
        });
    };
    measure("Saved.", short_bottom);
    measure(long_text, long_bottom);
    EXPECT_GT(long_bottom, short_bottom + 10); // the OK button moved down by the extra lines
}

TEST_F(WindowHostTest, DoubleClickOnAListRowSelectsAndActivatesIt) {
    const std::vector<std::string> rows{"First", "Second", "Third"};
    std::optional<std::size_t> selection;
    ListBoxResponse seen;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            const ListBoxResponse r = list_box_at({10, 10, 150, 100}, "rows", rows, selection);
            seen.clicked = seen.clicked || r.clicked;
            seen.activated = seen.activated || r.activated;
            return 0;
        });
    };
    frame("list", options(), draw);
    // Rows start 2 inside the box (at 2 + 10 + 2) and are 16 high: the second is 30 to 46.
    push_mouse("list", SDL_MOUSEBUTTONDOWN, 40, 14 + 16 + 8, 1);
    push_mouse("list", SDL_MOUSEBUTTONUP, 40, 14 + 16 + 8, 1);
    push_mouse("list", SDL_MOUSEBUTTONDOWN, 40, 14 + 16 + 8, 2);
    push_mouse("list", SDL_MOUSEBUTTONUP, 40, 14 + 16 + 8, 2);
    for (int i = 0; i < 5; ++i) frame("list", options(), draw); // one frame per button event
    EXPECT_TRUE(seen.clicked);
    EXPECT_TRUE(seen.activated);
    ASSERT_TRUE(selection);
    EXPECT_EQ(*selection, 1u);

    // A click below the last row changes nothing.
    seen = {};
    click_at("list", options(), draw, 40, 95);
    EXPECT_FALSE(seen.clicked);
    EXPECT_EQ(*selection, 1u);
}

TEST_F(WindowHostTest, ListRowTextWrapsAndTheSecondLineIsCutByTheRow) {
    const std::vector<std::string> rows{"WWWW WWWW WWWW", ""};
    std::optional<std::size_t> selection;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            list_box_at({10, 10, 80, 100}, "wrap", rows, selection);
            return 0;
        });
    };
    frame("row-wrap", options(), draw);
    const auto image = frame("row-wrap", options(), draw, true);
    ASSERT_TRUE(image);
    // The first row is 14 to 30 and 14 to 80 across; it wraps at 60 points from x 17,
    // after the first word.
    auto dark = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pixel_at(*image, x, y).r < 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(dark(17, 50, 14, 30), 0); // the first word
    EXPECT_EQ(dark(64, 80, 14, 30), 0); // the second went to the next line...
    EXPECT_EQ(dark(14, 80, 30, 60), 0); // ...which the 16-point row cuts off,
    // tops and all: the second line would start 1 + 11.5 points into the row,
    // its tops a row of faint dots on the list's white.
    int marked = 0;
    for (int y = 27; y < 30; ++y)
        for (int x = 14; x < 80; ++x) marked += pixel_at(*image, x, y).r < 255 ? 1 : 0;
    EXPECT_EQ(marked, 0);
}

TEST_F(WindowHostTest, GroupBoxCaptionSitsOnASilverBandAcrossItsFrame) {
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            // The band is as silver as the dialog, 192, and would not show against it. Green
            // painted underneath first makes the places that the group box covers stand out.
            ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(200, 120), IM_COL32(0, 128, 0, 255));
            group_box_at({20, 20, 180, 100}, "&WW");
            return 0;
        });
    };
    frame("group", options(), draw);
    const auto image = frame("group", options(), draw, true);
    ASSERT_TRUE(image);
    // In the window the box is (22, 22) to (182, 102); the caption starts at x 31.
    const float w = text_size(FontFamily::Proportional, 12, "WW").x;
    // The caption starts 9 points into the box, at 22 + 9 = 31, and the band goes on 2 points past
    // it: 31 + w + 2 is the same as 22 + 11 + w.
    const float band_end = 22 + 11 + w;
    expect_grey(*image, 29, 22, 192);                                         // the band, 2 points before the caption
    // w is seldom a whole number. Rounding down and taking one off gives a pixel wholly inside the
    // band, and rounding up below gives the first one wholly outside, so a half-covered pixel is
    // never compared.
    expect_grey(*image, static_cast<int>(std::floor(band_end)) - 1, 22, 192); // and 2 points after it
    EXPECT_EQ(pixel_at(*image, static_cast<int>(std::ceil(band_end)), 22).g, 128); // nothing past the band
    expect_grey(*image, 29, 28, 192); // the band blanks the frame's top line
    expect_grey(*image, 60, 28, 128); // which shows past the caption, grey
    expect_grey(*image, 60, 29, 255); // over white, one point lower
    expect_grey(*image, 23, 60, 128); // the left side: grey, then white
    expect_grey(*image, 24, 60, 255);
    int dark = 0;
    // The last 2 columns before the band's end are left out, being the gap after the caption.
    for (int y = 22; y < 36; ++y)
        for (int x = 31; x < static_cast<int>(band_end) - 2; ++x) dark += pixel_at(*image, x, y).r < 64 ? 1 : 0;
    EXPECT_GT(dark, 10); // the caption, "&" removed
}

TEST_F(WindowHostTest, TextFieldRefusesCharactersPastItsMaximum) {
    std::string text = "ab";
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] { return text_edit_at({10, 10, 150, 30}, text, 4).changed; });
    };
    frame("edit", options(), draw);
    // A click sets the text cursor where it lands. x 100 is well past the two letters, so the
    // cursor goes to the end and typing appends.
    push_mouse("edit", SDL_MOUSEBUTTONDOWN, 100, 20);
    push_mouse("edit", SDL_MOUSEBUTTONUP, 100, 20);
    frame("edit", options(), draw);
    frame("edit", options(), draw);
    // Four letters come as one event onto "ab" with a maximum of 4: "cd" still fits and "ef" is
    // dropped. The input is cut, not refused as a whole.
    push_text("edit", "cdef");
    frame("edit", options(), draw);
    const auto image = frame("edit", options(), draw, true);
    EXPECT_EQ(text, "abcd");

    // Right after typing, the 2-point cursor shows in its own colour.
    ASSERT_TRUE(image);
    int cursor_pixels = 0;
    for (int y = 12; y < 32; ++y)
        for (int x = 12; x < 152; ++x) {
            // The exact colour tells the cursor from the black letters and their smoothed edges.
            const Pixel p = pixel_at(*image, x, y);
            cursor_pixels += (p.r == 0 && p.g == 83 && p.b == 125) ? 1 : 0;
        }
    // 2 points wide and at least 11 high.
    EXPECT_GE(cursor_pixels, 2 * 11);
}

TEST_F(WindowHostTest, KeysAndTextOfOneBatchReachTheFieldInTheOrderTyped) {
    std::string text = "abc";
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] { return text_edit_at({10, 10, 150, 30}, text, 20).changed; });
    };
    frame("order", options(), draw);
    push_mouse("order", SDL_MOUSEBUTTONDOWN, 140, 20);
    push_mouse("order", SDL_MOUSEBUTTONUP, 140, 20);
    frame("order", options(), draw);
    frame("order", options(), draw);
    // Backspace, then "x", typed faster than a frame: the release waits for
    // the next frame, and so must the text typed after it.
    push_key("order", SDLK_BACKSPACE, SDL_KEYDOWN);
    push_key("order", SDLK_BACKSPACE, SDL_KEYUP);
    push_text("order", "x");
    for (int i = 0; i < 3; ++i) frame("order", options(), draw);
    EXPECT_EQ(text, "abx");
}

// The cases share one window and run in order, each starting from what the one before left behind:
// the pointer first rests outside, then over the field, then the field is clicked. Reordering the
// table changes what is tested.
TEST_F(WindowHostTest, TextFieldBorderFollowsHoverAndFocus) {
    std::string text;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] { return text_edit_at({10, 10, 150, 30}, text, 31).changed; });
    };
    // The field runs from (12, 12) to (152, 32) in the window.
    struct Case {
        const char* what;
        int edge;    // x 12: the field's own edge
        int outside; // x 11: one point outside it
    };
    const Case cases[] = {
        {"at rest", 64, 192},
        {"hovered", 255, 0},   // one point larger, black border, white field inside
        {"focused", 255, 192}, // the selection stroke outlines a field being edited
    };
    frame("field-look", options(), draw);
    // Puts the pointer at a known place off the field, so that "at rest" does not depend on where
    // it was before.
    push_motion("field-look", 190, 110);
    frame("field-look", options(), draw);
    for (const Case& c : cases) {
        if (std::string(c.what) == "hovered") push_motion("field-look", 100, 22);
        if (std::string(c.what) == "focused") {
            push_mouse("field-look", SDL_MOUSEBUTTONDOWN, 100, 22);
            push_mouse("field-look", SDL_MOUSEBUTTONUP, 100, 22);
            // Takes the pointer away again after the click; otherwise the hovered look would mix
            // with the focused one.
            push_motion("field-look", 190, 110);
        }
        // Enough for press, release and motion to be handled in separate frames, with one more
        // before the capture.
        for (int i = 0; i < 4; ++i) frame("field-look", options(), draw);
        const auto image = frame("field-look", options(), draw, true);
        ASSERT_TRUE(image) << c.what;
        SCOPED_TRACE(c.what);
        expect_grey(*image, 12, 27, c.edge);
        expect_grey(*image, 11, 27, c.outside);
    }
}

TEST_F(WindowHostTest, TextFieldLeavesAnUneditedTextAlone) {
    // The explicit length of 5 keeps the zero byte and the "cd" behind it; without it the string
    // would stop after "ab". ImGui edits zero-terminated buffers, so a field that copied its
    // buffer back in every frame would cut the text to "ab" without a keystroke.
    const std::string stored("ab\0cd", 5); // a zero byte, as a damaged file might hold
    std::string text = stored;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] { return text_edit_at({10, 10, 150, 30}, text, 31).changed; });
    };
    for (int i = 0; i < 2; ++i) frame("unedited", options(), draw);
    EXPECT_EQ(text, stored);
}

TEST_F(WindowHostTest, CheckBoxToggles) {
    bool ticked = false;
    int changes = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (check_box_at({10, 10, 150, 30}, ticked, "R&eminder Enabled")) ++changes;
            return 0;
        });
    };
    frame("check", options(), draw);
    click_at("check", options(), draw, 2 + 10 + 5, 2 + 20);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(changes, 1);
}

TEST_F(WindowHostTest, TabMovesThroughEveryControlAndSpacePressesTheFocusedOne) {
    std::string text;
    bool ticked = false;
    bool chosen = false;
    int one = 0;
    int two = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            text_edit_at({10, 10, 150, 30}, text, 20);
            if (push_button_at({10, 40, 80, 63}, "&One")) ++one;
            check_box_at({10, 70, 150, 90}, ticked, "&Tick");
            if (radio_button_at({10, 95, 150, 115}, chosen, "&Pick")) chosen = true;
            if (push_button_at({90, 40, 160, 63}, "T&wo")) ++two;
            return 0;
        });
    };
    const WindowOptions o = options(200, 140);
    for (int i = 0; i < 2; ++i) frame("tabs", o, draw);
    // Before any Tab a Space presses nothing: the focus rests unseen on the
    // text field, the first control, and the first Tab leaves it.
    tap_key("tabs", o, draw, SDLK_SPACE);
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_SPACE);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 0);
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_SPACE);
    EXPECT_TRUE(ticked);
    tap_key("tabs", o, draw, SDLK_SPACE);
    EXPECT_FALSE(ticked);
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_SPACE);
    EXPECT_TRUE(chosen);
    // Shift+Tab goes back through the check box to the first button.
    tap_key("tabs", o, draw, SDLK_TAB, KMOD_LSHIFT);
    tap_key("tabs", o, draw, SDLK_TAB, KMOD_LSHIFT);
    tap_key("tabs", o, draw, SDLK_RETURN);
    EXPECT_EQ(one, 2);
    EXPECT_FALSE(ticked);
    // Forward past the last control wraps to the text field, which then edits.
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_TAB);
    tap_key("tabs", o, draw, SDLK_TAB);
    EXPECT_EQ(one, 2);
    EXPECT_EQ(two, 0);
    push_text("tabs", "ab");
    for (int i = 0; i < 3; ++i) frame("tabs", o, draw);
    EXPECT_EQ(text, "ab");
    // A Space typed into the field is text, and presses no button.
    push_key("tabs", SDLK_SPACE, SDL_KEYDOWN);
    push_text("tabs", " ");
    push_key("tabs", SDLK_SPACE, SDL_KEYUP);
    for (int i = 0; i < 3; ++i) frame("tabs", o, draw);
    EXPECT_EQ(text, "ab ");
    EXPECT_EQ(one, 2);
    // Shift+Tab from the field being edited wraps back to the last button.
    tap_key("tabs", o, draw, SDLK_TAB, KMOD_RSHIFT);
    tap_key("tabs", o, draw, SDLK_SPACE);
    EXPECT_EQ(two, 1);
}

TEST_F(WindowHostTest, TabPassesOverADisabledControlAndStartsFromAClickedOne) {
    int first = 0;
    int disabled = 0;
    int last = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (push_button_at({10, 10, 80, 33}, "First")) ++first;
            ImGui::BeginDisabled();
            if (push_button_at({10, 40, 80, 63}, "Off")) ++disabled;
            ImGui::EndDisabled();
            if (push_button_at({10, 70, 80, 93}, "Last")) ++last;
            return 0;
        });
    };
    const WindowOptions o = options(200, 120);
    for (int i = 0; i < 2; ++i) frame("disabled", o, draw);
    for (SDL_Keycode k : {SDLK_TAB, SDLK_SPACE}) {
        tap_key("disabled", o, draw, k);
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(last, 1);
    // A click gives the focus too: Tab from the clicked "Last" wraps to "First".
    click_at("disabled", o, draw, 2 + 40, 2 + 80);
    EXPECT_EQ(last, 2);
    for (SDL_Keycode k : {SDLK_TAB, SDLK_SPACE}) {
        tap_key("disabled", o, draw, k);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
}

TEST_F(WindowHostTest, ListReachedByTabMovesItsSelectionWithTheArrows) {
    const std::vector<std::string> rows{"One", "Two", "Three"};
    std::optional<std::size_t> selection;
    int clicks = 0;
    int button = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (push_button_at({10, 10, 80, 33}, "First")) ++button;
            if (list_box_at({10, 40, 150, 110}, "rows", rows, selection).clicked) ++clicks;
            return 0;
        });
    };
    const WindowOptions o = options(200, 130);
    for (int i = 0; i < 2; ++i) frame("list-keys", o, draw);
    tap_key("list-keys", o, draw, SDLK_TAB);
    tap_key("list-keys", o, draw, SDLK_DOWN);
    EXPECT_EQ(selection, 0u);
    tap_key("list-keys", o, draw, SDLK_DOWN);
    tap_key("list-keys", o, draw, SDLK_DOWN);
    tap_key("list-keys", o, draw, SDLK_DOWN);
    EXPECT_EQ(selection, 2u);
    tap_key("list-keys", o, draw, SDLK_UP);
    EXPECT_EQ(selection, 1u);
    EXPECT_EQ(clicks, 4);
    // A click on a row keeps the list's keys; Tab from there goes on round.
    click_at("list-keys", o, draw, 2 + 20, 2 + 40 + 2 + 8);
    EXPECT_EQ(selection, 0u);
    tap_key("list-keys", o, draw, SDLK_DOWN);
    EXPECT_EQ(selection, 1u);
    tap_key("list-keys", o, draw, SDLK_TAB);
    tap_key("list-keys", o, draw, SDLK_SPACE);
    EXPECT_EQ(button, 1);
}

TEST_F(WindowHostTest, FocusedButtonAndCheckBoxShowADottedMark) {
    bool ticked = false;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            push_button_at({10, 10, 90, 33}, "OK");
            check_box_at({10, 50, 150, 70}, ticked, "Tick");
            return 0;
        });
    };
    const WindowOptions o = options(200, 100);
    auto dark_in_row = [](const RgbaImage& image, int y, int x0, int x1) {
        int dark = 0;
        for (int x = x0; x < x1; ++x) dark += pixel_at(image, x, y).r < 60 ? 1 : 0;
        return dark;
    };
    for (int i = 0; i < 2; ++i) frame("marks", o, draw);
    // The button (12..92 x 12..35 in the window) has its mark 4 points inside
    // its edge: every other pixel of that row is dark, where none was before.
    const int mark_y = 2 + 10 + 4;
    RgbaImage before = *frame("marks", o, draw, true);
    EXPECT_EQ(dark_in_row(before, mark_y, 20, 80), 0);
    // The first control rests with the focus unseen: Tab twice wraps to it.
    for (int n = 0; n < 2; ++n) {
        tap_key("marks", o, draw, SDLK_TAB);
    }
    RgbaImage on_button = *frame("marks", o, draw, true);
    EXPECT_NEAR(dark_in_row(on_button, mark_y, 20, 80), 30, 2);
    tap_key("marks", o, draw, SDLK_TAB);
    RgbaImage on_box = *frame("marks", o, draw, true);
    EXPECT_EQ(dark_in_row(on_box, mark_y, 20, 80), 0);
    // Around the label: a dotted line above it, in a row the unfocused box
    // leaves without ink.
    int dotted = 0;
    for (int y = 2 + 50; y < 2 + 70; ++y) {
        if (dark_in_row(before, y, 0, 200) == 0) dotted = std::max(dotted, dark_in_row(on_box, y, 0, 200));
    }
    EXPECT_GE(dotted, 8);
}

TEST_F(WindowHostTest, WindowNobodyAsksForIsDestroyedAndFontsSurviveIt) {
    frame("gone", options(), [](WindowFrame& f) { dialog_frame(f.input, [] { return 0; }); });
    EXPECT_TRUE(host_->has_window("gone"));
    // A frame that asks for no window at all. Windows live by being asked for in each frame, so
    // "gone" is destroyed by the time the frame ends.
    host_->begin_frame();
    host_->end_frame(0);
    EXPECT_FALSE(host_->has_window("gone"));

    // The shared font texture still draws text in a window made afterwards.
    auto draw = [](WindowFrame& f) {
        dialog_frame(f.input, [] {
            ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(200, 40), IM_COL32_WHITE);
            ImGui::TextUnformatted("WWWWWWWWWW");
            return 0;
        });
    };
    frame("after", options(), draw);
    const auto image = frame("after", options(), draw, true);
    ASSERT_TRUE(image);
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) dark += pixel_at(*image, x, y).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

TEST_F(WindowHostTest, EveryWindowShownWaitsForTheFirstFrameOfEachWindow) {
    std::vector<bool> seen;
    auto draw = [&](WindowFrame& f) {
        seen.push_back(host_->every_window_shown());
        dialog_frame(f.input, [] { return 0; });
    };
    host_->begin_frame();
    host_->window("first", options(), draw);
    host_->end_frame(0);
    EXPECT_TRUE(host_->every_window_shown());
    host_->begin_frame();
    host_->window("first", options(), draw);
    host_->window("second", options(), draw);
    host_->end_frame(0);
    EXPECT_TRUE(host_->every_window_shown());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

// Compares widths rather than pictures: a code point without a glyph of its own is drawn with
// U+FFFD's glyph and must measure exactly as wide. The euro sign, which has its own, must differ.
TEST_F(WindowHostTest, TextKeepsItsColourAndUnbakedCodePointsTakeTheReplacementGlyph) {
    const float replacement = text_size(FontFamily::Proportional, 11.5f, "\xEF\xBF\xBD").x; // U+FFFD
    EXPECT_GT(replacement, 0);
    for (const char* unbaked : {"\xE4\xB8\xAD", "\xEF\xBC\xA1", "\xF0\x9F\x98\x80"}) { // U+4E2D, U+FF21, U+1F600
        EXPECT_EQ(text_size(FontFamily::Proportional, 11.5f, unbaked).x, replacement) << unbaked;
    }
    const float euro = text_size(FontFamily::Proportional, 11.5f, "\xE2\x82\xAC").x; // the last glyph baked
    EXPECT_GT(euro, 0);
    EXPECT_NE(euro, replacement);
    // Two different widths show that the font is proportional and that these letters are not both
    // replaced.
    EXPECT_NE(text_size(FontFamily::Proportional, 11.5f, "i").x, text_size(FontFamily::Proportional, 11.5f, "W").x);

    auto draw = [](WindowFrame& f) {
        dialog_frame(f.input, [] {
            ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(200, 40), IM_COL32_WHITE);
            ImGui::GetWindowDrawList()->AddText(ImVec2(4, 4), IM_COL32(255, 0, 0, 255), "WWWWWWWWWW");
            return 0;
        });
    };
    frame("red", options(), draw);
    const auto image = frame("red", options(), draw, true);
    ASSERT_TRUE(image);
    int red = 0;
    int dark = 0;                  // the glyphs' colour lost: grey or black text
    for (int y = 2; y < 24; ++y) { // inside the frame's edge lines
        for (int x = 2; x < 120; ++x) {
            const Pixel p = pixel_at(*image, x, y);
            if (p.r > 240 && p.g < 60 && p.b < 60) ++red;
            // Red text smoothed onto white keeps its red channel near 255, because both colours
            // have it full; the blend lowers green and blue alone. A red value under 200 therefore
            // means that the text colour was lost.
            if (p.r < 200) ++dark;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(dark, 0);
}

TEST_F(WindowHostTest, SpeechBubbleAndUploadedTexturePaint) {
    GlTextureUploader uploader;
    TextureImage image{"bmp-1-2-true", 2, 2, {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}}; // red
    // The handle stays in a local variable for the rest of the test. ImGui's draw list merely
    // notes the texture id and is rendered after the callback, so the texture has to outlive the
    // frames that use it.
    const TextureHandle texture = uploader.upload(image);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2u);

    auto draw = [&](WindowFrame&) {
        // No dialog_frame is used, so there is no 2-point margin: the rectangles below are in
        // window coordinates as they stand. The foreground list needs no ImGui window to draw
        // into.
        ImDrawList& painter = *ImGui::GetForegroundDrawList();
        paint_speech_bubble(painter, {10, 10, 130, 90}, true);
        painter.AddImage(imgui_texture_id(*texture), ImVec2(150, 10), ImVec2(170, 30));
    };
    frame("paint", options(), draw);
    const auto shot = frame("paint", options(), draw, true);
    ASSERT_TRUE(shot);
    expect_grey(*shot, 70, 40, 255); // inside the box
    expect_grey(*shot, 133, 40, 64); // the shadow right of the box
    expect_grey(*shot, 70, 11, 0);   // the 3-point outline at the top
    const Pixel red = pixel_at(*shot, 160, 20);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    const Pixel tail = pixel_at(*shot, 40, 70); // inside the tail, below the box
    EXPECT_EQ(tail.g, 255);                     // white, not the magenta background
}

TEST_F(WindowHostTest, MessageAlertFrameIgnoresEscapeAndClosesOnTheCloseBox) {
    bool closed = false;
    // closed is overwritten in each frame, so it tells about the latest frame only; the check must
    // directly follow the frame that takes the event.
    auto draw = [&](WindowFrame& f) { closed = message_alert_frame(f.input, [] {}); };
    frame("alert", options(), draw);
    push_key("alert", SDLK_ESCAPE, SDL_KEYDOWN);
    push_key("alert", SDLK_ESCAPE, SDL_KEYUP);
    frame("alert", options(), draw);
    EXPECT_FALSE(closed);
    push_close("alert");
    frame("alert", options(), draw);
    EXPECT_TRUE(closed);
    // A window still asked for after its close request stays open.
    EXPECT_TRUE(host_->has_window("alert"));
}

// The host is asked for a second window from inside the first one's callback. Both windows must
// come out whole, and the outer callback must find its own drawing state again when the inner call
// returns.
TEST_F(WindowHostTest, WindowAskedForWhileDrawingAnotherIsDrawnOnItsOwn) {
    auto outer_then_inner = [&](bool capture_outer) {
        host_->begin_frame();
        host_->window("outer", options(), [&](WindowFrame& f) {
            dialog_frame(f.input, [&] {
                ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
                WindowOptions inner = options(100, 80);
                // Keeps the inner window clear of the outer one, which covers x 300 to 500 on the
                // screen.
                inner.x = 700;
                host_->window("inner", inner, [](WindowFrame& g) {
                    dialog_frame(g.input, [] {
                        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(50, 50),
                                                                  IM_COL32(0, 0, 255, 255));
                        return 0;
                    });
                });
                // Drawing goes on in the outer window after the inner one is done.
                ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(60, 0), ImVec2(100, 50), IM_COL32(0, 255, 0, 255));
                return 0;
            });
            f.capture = capture_outer;
        });
        host_->end_frame(0);
    };
    // The first round creates both windows and the second is captured; the flag is set on the
    // outer window alone, so the picture is 200 wide, not 100.
    outer_then_inner(false);
    outer_then_inner(true);
    const auto image = host_->take_capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);
    const Pixel red = pixel_at(*image, 10, 10);
    const Pixel green = pixel_at(*image, 80, 10);
    // Both windows paint a square over (10, 10), the outer red and the inner blue. Red without
    // blue shows that the inner drawing did not land in the outer window, and the green at (80,
    // 10) that drawing after the nested call still did.
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_TRUE(host_->has_window("inner"));
}

TEST_F(WindowHostTest, ChoicePastItsItemsShowsEmptyAndPickingReportsAChange) {
    const std::vector<std::string> items{"Minute(s)", "Hour(s)", "Day(s)", "Week(s)", "Month(s)"};
    std::size_t selected = 7;
    int picks = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (choice_at({10, 10, 130, 30}, "unit", selected, items)) ++picks;
            return 0;
        });
    };
    frame("choice", options(200, 160), draw);
    // Open it, then click the first entry, just below the 18-point field.
    click_at("choice", options(200, 160), draw, 40, 20);
    click_at("choice", options(200, 160), draw, 40, 12 + 18 + 8);
    EXPECT_EQ(selected, 0u);
    EXPECT_EQ(picks, 1);

    // Picking the entry that is already selected still reports a change.
    click_at("choice", options(200, 160), draw, 40, 20);
    click_at("choice", options(200, 160), draw, 40, 12 + 18 + 8);
    EXPECT_EQ(selected, 0u);
    EXPECT_EQ(picks, 2);
}

TEST_F(WindowHostTest, ChoiceEntryIsPickedFromTheKeyboard) {
    const std::vector<std::string> items{"Minute(s)", "Hour(s)", "Day(s)", "Week(s)", "Month(s)"};
    std::size_t selected = 2;
    int picks = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (choice_at({10, 10, 130, 30}, "keys", selected, items)) ++picks;
            return 0;
        });
    };
    frame("choice-keys", options(200, 160), draw);
    click_at("choice-keys", options(200, 160), draw, 40, 20);
    // The list opens on the selected entry; Down moves one on, Enter picks it.
    tap_key("choice-keys", options(200, 160), draw, SDLK_DOWN);
    tap_key("choice-keys", options(200, 160), draw, SDLK_RETURN);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(selected, 3u);
    // The list closed with the pick: another Enter picks nothing.
    tap_key("choice-keys", options(200, 160), draw, SDLK_RETURN);
    EXPECT_EQ(picks, 1);
}

TEST_F(WindowHostTest, TabFromAnOpenChoiceClosesItsListAndMovesOn) {
    const std::vector<std::string> items{"One", "Two", "Three"};
    std::size_t selected = 0;
    int picks = 0;
    int presses = 0;
    bool list_open = false;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (choice_at({10, 10, 130, 30}, "tab", selected, items)) ++picks;
            if (push_button_at({10, 120, 80, 143}, "Next")) ++presses;
            list_open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
            return 0;
        });
    };
    const WindowOptions o = options(200, 160);
    frame("choice-tab", o, draw);
    click_at("choice-tab", o, draw, 40, 20);
    ASSERT_TRUE(list_open);
    tap_key("choice-tab", o, draw, SDLK_TAB);
    EXPECT_FALSE(list_open);
    tap_key("choice-tab", o, draw, SDLK_SPACE);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(selected, 0u);
}

TEST_F(WindowHostTest, ClosedChoiceFieldTakesTheLookOfItsState) {
    const std::vector<std::string> items{"One", "Two"};
    std::size_t selected = 9; // past the items: an empty field, nothing drawn over the fill
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            choice_at({10, 10, 130, 28}, "state", selected, items);
            return 0;
        });
    };
    // The field runs from (12, 12) to (134, 30) in the window.
    struct Case {
        const char* what;
        int fill;
        int border_inside;  // x 12: the field's own edge
        int border_outside; // x 11: one point outside it
    };
    const Case cases[] = {
        {"at rest", 212, 64, 192},
        {"hovered", 224, 224, 0}, // one point larger, black border
        {"open", 220, 160, 192},  // the open look, not grown
    };
    frame("choice-look", options(200, 160), draw);
    // Outside the 200 x 160 window, so the first case starts without a hovered field.
    push_motion("choice-look", 300, 300);
    frame("choice-look", options(200, 160), draw);
    for (const Case& c : cases) {
        if (std::string(c.what) == "hovered") push_motion("choice-look", 40, 21);
        if (std::string(c.what) == "open") {
            // The pointer is still on the field from the case before, so "open" also shows that
            // the open look wins over the hovered one: the pixel outside the edge goes back to
            // 192.
            push_mouse("choice-look", SDL_MOUSEBUTTONDOWN, 40, 21);
            push_mouse("choice-look", SDL_MOUSEBUTTONUP, 40, 21);
        }
        for (int i = 0; i < 3; ++i) frame("choice-look", options(200, 160), draw);
        const auto image = frame("choice-look", options(200, 160), draw, true);
        ASSERT_TRUE(image) << c.what;
        SCOPED_TRACE(c.what);
        // Row 21 is the middle of the field. x 60 would fall on the text if an item were shown,
        // hence the index past the items.
        expect_grey(*image, 60, 21, c.fill);
        expect_grey(*image, 12, 21, c.border_inside);
        expect_grey(*image, 11, 21, c.border_outside);
    }
}

TEST_F(WindowHostTest, ChoiceShowsItemTextsUnchanged) {
    // "##" would end ImGui's own rendering of a label; an item text keeps it.
    const std::vector<std::string> items{"WW##WWWWWW"};
    std::size_t selected = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            choice_at({10, 10, 130, 28}, "hash", selected, items);
            return 0;
        });
    };
    frame("choice-hash", options(200, 160), draw);
    const auto image = frame("choice-hash", options(200, 160), draw, true);
    ASSERT_TRUE(image);
    // Counts columns that hold at least one dark pixel. Rows 14 to 28 stay clear of the field's
    // top and bottom borders, whose grey of 64 would otherwise make every column count.
    auto dark_columns = [&](int x0, int x1) {
        int dark = 0;
        for (int x = x0; x < x1; ++x) {
            bool any = false;
            for (int y = 14; y < 29; ++y) any = any || pixel_at(*image, x, y).r < 100;
            dark += any ? 1 : 0;
        }
        return dark;
    };
    // The text after "##" is drawn: well past the first two W.
    EXPECT_GT(dark_columns(60, 110), 10);
}

TEST_F(WindowHostTest, ChoiceListShowsAnEntryWiderThanTheFieldOnOneLine) {
    // The wide text is not the selected one, so the field itself shows "W" and the long run of
    // letters can come from the open list alone.
    const std::vector<std::string> items{"WWWWWWWWWWWWWWWW", "W"};
    std::size_t selected = 1;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            choice_at({10, 10, 70, 28}, "wide", selected, items); // a field from x 12 to 74
            return 0;
        });
    };
    frame("choice-wide", options(240, 160), draw);
    push_mouse("choice-wide", SDL_MOUSEBUTTONDOWN, 30, 21);
    push_mouse("choice-wide", SDL_MOUSEBUTTONUP, 30, 21);
    // Moves the pointer off the list so that no entry is drawn as hovered in the capture.
    push_motion("choice-wide", 230, 150);
    for (int i = 0; i < 3; ++i) frame("choice-wide", options(240, 160), draw);
    const auto image = frame("choice-wide", options(240, 160), draw, true);
    ASSERT_TRUE(image);
    int dark = 0;
    // The field ends at x 74. A list cut to its width, or one that wrapped the entry, would leave
    // columns 100 to 140 of the first entry empty.
    for (int y = 30; y < 50; ++y)
        for (int x = 100; x < 140; ++x) dark += pixel_at(*image, x, y).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 20); // the first entry's letters, well right of the field
}

TEST_F(WindowHostTest, OpenChoiceListHasTheDarkBorderOfAList) {
    const std::vector<std::string> items{"First", "Second", "Third"};
    std::size_t selected = 0;
    ImRect list;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            choice_at({10, 10, 110, 28}, "edge", selected, items);
            return 0;
        });
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
            if (w->Active && (w->Flags & ImGuiWindowFlags_Popup) != 0) list = w->Rect();
        }
    };
    frame("choice-edge", options(240, 160), draw);
    push_mouse("choice-edge", SDL_MOUSEBUTTONDOWN, 30, 21);
    push_mouse("choice-edge", SDL_MOUSEBUTTONUP, 30, 21);
    push_motion("choice-edge", 230, 150);
    for (int i = 0; i < 3; ++i) frame("choice-edge", options(240, 160), draw);
    const auto image = frame("choice-edge", options(240, 160), draw, true);
    ASSERT_TRUE(image);
    ASSERT_GT(list.GetHeight(), 30) << "the list did not open";
    const int mid_y = static_cast<int>((list.Min.y + list.Max.y) / 2);
    const int mid_x = static_cast<int>((list.Min.x + list.Max.x) / 2);
    expect_grey(*image, static_cast<int>(list.Min.x), mid_y, 64);     // left
    expect_grey(*image, static_cast<int>(list.Max.x) - 1, mid_y, 64); // right
    expect_grey(*image, mid_x, static_cast<int>(list.Max.y) - 1, 64); // bottom
}

TEST_F(WindowHostTest, IdTextsAreTakenAsTheyStandEvenWhenEmpty) {
    const std::vector<std::string> items{"One", "Two"};
    std::size_t first = 0;
    std::size_t upper = 1;
    std::size_t lower = 1;
    std::optional<std::size_t> selection;
    bool clicked = false;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            // An empty id (no characters, no terminator to look for) still names one control.
            choice_at({10, 10, 90, 28}, std::string_view{}, first, items);
            // "###" means nothing special in an id text: these two stay apart.
            choice_at({100, 10, 180, 28}, "a###x", upper, items);
            choice_at({100, 40, 180, 58}, "b###x", lower, items);
            clicked = list_box_at({10, 70, 90, 110}, std::string_view{}, items, selection).clicked || clicked;
            return 0;
        });
    };
    auto click = [&](int x, int y) { click_at("ids", options(200, 160), draw, x, y); };
    frame("ids", options(200, 160), draw);
    click(40, 2 + 72 + 8);
    EXPECT_TRUE(clicked);
    ASSERT_TRUE(selection);
    EXPECT_EQ(*selection, 0u);

    // Open the lower choice and pick its first entry, just below its field.
    click(130, 2 + 40 + 9);
    click(130, 2 + 58 + 8);
    EXPECT_EQ(lower, 0u);
    EXPECT_EQ(upper, 1u);
}

// A default string_view has a null data pointer, so code that reads it as a zero-terminated string
// would fail. Most of the test is that each call gets through its frame; the one measured result
// is a width of 0.
TEST_F(WindowHostTest, EmptyTextsWithoutStorageDrawNothing) {
    const std::string_view none{}; // no characters and no pointer behind them
    bool ticked = false;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            static_text_at({10, 10, 100, 30}, none);
            large_text_contents(none);
            check_box_at({10, 40, 100, 56}, ticked, none);
            push_button_at({10, 60, 80, 80}, none);
            list_row(none, theme::BLACK, true);
            EXPECT_EQ(text_size(FontFamily::Proportional, 11.5f, none).x, 0);
            return message_box_contents(none, 0);
        });
    };
    frame("empty", options(), draw);
    EXPECT_TRUE(host_->has_window("empty"));
}

// The menu window shows on the screen, so the screen is read back.
TEST_F(WindowHostTest, MenuWindowShowsTheWholeRaisedEdge) {
    const std::vector<std::string> entries{"<Cancel>", "2 Minutes"};
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            menu_window_button_at({10, 10, 66, 28}, "snooze", "Snooze", entries, 110);
            return 0;
        });
    };
    frame("menu-edge", options(), draw);
    push_mouse("menu-edge", SDL_MOUSEBUTTONDOWN, 20, 20);
    push_mouse("menu-edge", SDL_MOUSEBUTTONUP, 20, 20);
    // Below the button (window at 300, 300; frame margin 2): 110 wide, two
    // entries of 11.5 points 3 apart with 3 points above and below.
    constexpr int X = 312;
    constexpr int Y = 330;
    constexpr int W = 110;
    constexpr int H = 32;
    std::optional<platform::ScreenCapture> shot;
    auto at = [&](int x, int y) {
        const std::uint32_t p = shot->pixels[static_cast<std::size_t>(y) * shot->width + static_cast<std::size_t>(x)];
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p);
        return Pixel{bytes[0], bytes[1], bytes[2]};
    };
    // The window below is plain silver there: the entries' text tells the menu.
    auto menu_shown = [&] {
        for (int y = 3; y < H - 3; ++y)
            for (int x = 3; x < W - 3; ++x)
                if (at(x, y).r < 64) return true;
        return false;
    };
    for (int i = 0; i < 200; ++i) {
        frame("menu-edge", options(), draw);
        shot = platform::capture_screen_area(X, Y, W, H);
        if (shot && menu_shown()) break;
        SDL_Delay(10);
    }
    ASSERT_TRUE(shot && menu_shown()) << "no menu window on the screen";
    auto grey = [&](int x, int y) {
        const Pixel p = at(x, y);
        return p.r == p.g && p.g == p.b ? p.r : -1;
    };
    for (int x = 1; x < W - 1; ++x) {
        EXPECT_EQ(grey(x, 0), 255) << "top, at " << x;
        EXPECT_EQ(grey(x, H - 1), 64) << "bottom, at " << x;
    }
    for (int y = 1; y < H - 1; ++y) {
        EXPECT_EQ(grey(0, y), 255) << "left, at " << y;
        EXPECT_EQ(grey(W - 1, y), 64) << "right, at " << y;
    }
}

TEST_F(WindowHostTest, EnterEndsEditingOfATextField) {
    std::string text;
    TextEditResponse seen;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            const TextEditResponse r = text_edit_at({10, 10, 150, 30}, text, 31);
            seen.has_focus = r.has_focus;
            seen.lost_focus = seen.lost_focus || r.lost_focus;
            return 0;
        });
    };
    frame("enter", options(), draw);
    click_at("enter", options(), draw, 100, 20);
    ASSERT_TRUE(seen.has_focus);
    tap_key("enter", options(), draw, SDLK_RETURN);
    EXPECT_FALSE(seen.has_focus);
    EXPECT_TRUE(seen.lost_focus);
}

TEST_F(WindowHostTest, SpaceOrEnterPressesOnlyTheFocusedButton) {
    int first = 0;
    int second = 0;
    auto draw = [&](WindowFrame& f) {
        dialog_frame(f.input, [&] {
            if (push_button_at({10, 10, 80, 32}, "First")) ++first;
            if (push_button_at({90, 10, 160, 32}, "Second")) ++second;
            return 0;
        });
    };
    frame("keys", options(), draw);
    // A new window's first button has no focus the user gave it: Enter presses nothing.
    push_key("keys", SDLK_RETURN, SDL_KEYDOWN);
    push_key("keys", SDLK_RETURN, SDL_KEYUP);
    for (int i = 0; i < 2; ++i) frame("keys", options(), draw);
    EXPECT_EQ(first, 0);
    push_mouse("keys", SDL_MOUSEBUTTONDOWN, 130, 20); // clicking gives the button the focus
    push_mouse("keys", SDL_MOUSEBUTTONUP, 130, 20);
    for (int i = 0; i < 3; ++i) frame("keys", options(), draw);
    ASSERT_EQ(second, 1);
    push_key("keys", SDLK_SPACE, SDL_KEYDOWN);
    push_key("keys", SDLK_SPACE, SDL_KEYUP);
    for (int i = 0; i < 2; ++i) frame("keys", options(), draw);
    push_key("keys", SDLK_RETURN, SDL_KEYDOWN);
    push_key("keys", SDLK_RETURN, SDL_KEYUP);
    for (int i = 0; i < 2; ++i) frame("keys", options(), draw);
    // One from the click, one from Space and one from Enter. Two frames per key are enough for its
    // press and release.
    EXPECT_EQ(second, 3);
    EXPECT_EQ(first, 0);
}

// The rectangle ends at y 20, and ink may go on to 22, which leaves room for the lower parts of
// letters while the wrapped lines are cut. As no dialog_frame is used, these are window
// coordinates.
TEST_F(WindowHostTest, CaptionIsCutTwoPointsBelowItsRectangle) {
    auto draw = [&](WindowFrame&) {
        ImDrawList& painter = *ImGui::GetForegroundDrawList();
        painter.AddRectFilled(ImVec2(0, 0), ImVec2(200, 120), IM_COL32_WHITE);
        paint_caption(painter, "WWWW WWWW WWWW WWWW", {20, 10, 80, 20}, std::nullopt);
        paint_caption(painter, "", {120, 10, 180, 40}, Rgba{0, 0, 255, 255}); // fill only
    };
    frame("caption", options(), draw);
    const auto image = frame("caption", options(), draw, true);
    ASSERT_TRUE(image);
    // Columns stop at 110 because the blue fill starts at x 120: its red channel is 0, so it would
    // count as dark.
    auto dark_in_rows = [&](int y0, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 110; ++x) dark += pixel_at(*image, x, y).r < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(dark_in_rows(12, 22), 0);  // the first line, down to 2 points below the rectangle
    EXPECT_EQ(dark_in_rows(22, 120), 0); // the wrapped lines below are cut
    const Pixel fill = pixel_at(*image, 150, 25);
    EXPECT_EQ(fill.b, 255);
    EXPECT_EQ(fill.r, 0);
    // One point below the rectangle, inside the 2 points that text may use: the extra room is for
    // letters, and the fill does not extend into it.
    expect_grey(*image, 150, 41, 255); // nothing past the fill: the text was empty
}

} // namespace
} // namespace pingwick
