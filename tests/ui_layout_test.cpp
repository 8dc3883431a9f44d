/*
 * Checks the window layout and input rules as plain values, without starting a window host: dialog
 * units, shape geometry, widget looks, cursor blinking and key or close handling. Each geometry
 * test passes a small rectangle to one or more functions and compares the points, edges or sizes
 * they return with worked numbers. Rectangles are written as two corners, so the last two numbers
 * are the right and bottom edges, not a width and height. The tests stand alone except for the
 * current window input, which the last one changes and expects to find restored.
 */
#include <gtest/gtest.h>

#include "ui/dialog_units.h"
#include "ui/shape_geometry.h"
#include "ui/theme.h"
#include "ui/window_input.h"

namespace pingwick {
namespace {

TEST(DialogUnits, ConvertAtTheirOwnScale) {
    struct Case {
        float x, y, w, h;
        DialogScale scale;
        Rect expected;
    };
    // The inputs are a position and a size, the expected values two corners. The first case scales
    // by 1.6 across and 1.7 down: the right edge is (2 + 156) * 1.6 = 252.8 and the bottom (2 +
    // 78) * 1.7 = 136. The message alert case gives 1.75 and 2 per unit instead.
    const Case cases[] = {
        {2, 2, 156, 78, DIALOG_SCALE, {3.2f, 3.4f, 252.8f, 136.0f}}, // the main window's clock panel
        {161, 76, 70, 16, DIALOG_SCALE, {257.6f, 129.2f, 369.6f, 156.4f}},
        {0, 0, 10, 10, MESSAGE_ALERT_SCALE, {0, 0, 17.5f, 20.0f}},
    };
    for (const Case& c : cases) {
        const Rect r = unit_rect(c.x, c.y, c.w, c.h, c.scale);
        EXPECT_FLOAT_EQ(r.x0, c.expected.x0);
        EXPECT_FLOAT_EQ(r.y0, c.expected.y0);
        EXPECT_FLOAT_EQ(r.x1, c.expected.x1);
        EXPECT_FLOAT_EQ(r.y1, c.expected.y1);
    }
}

TEST(DialogUnits, WindowSizeAddsTheFrameMargins) {
    const InnerSize size = dialog_window_size(195, 100);
    EXPECT_FLOAT_EQ(size.width, 195 * 1.6f + 4);
    EXPECT_FLOAT_EQ(size.height, 100 * 1.7f + 4);
}

// The box ends 26 above the rectangle's bottom, leaving room for the tail, whose base at 122 lies
// 2 inside the box.
TEST(SpeechBubble, TailLeftAndRightOfA240By150Bubble) {
    const Rect r{0, 0, 240, 150};
    const SpeechBubbleGeometry left = speech_bubble_geometry(r, true);
    EXPECT_EQ(left.box, (Rect{0, 0, 240, 124}));
    EXPECT_EQ(left.shadow, (Rect{4, 4, 244, 128}));
    EXPECT_EQ(left.tail[0], (Point{28, 122}));
    EXPECT_EQ(left.tail[1], (Point{12, 148}));
    EXPECT_EQ(left.tail[2], (Point{52, 122}));

    // Mirrored within the width of 240: the tip moves from 12 to 240 - 12 = 228. The points still
    // run left base, tip, right base, so the base ends swap places: 240 - 52 = 188 comes first.
    const SpeechBubbleGeometry right = speech_bubble_geometry(r, false);
    EXPECT_EQ(right.tail[0], (Point{188, 122}));
    EXPECT_EQ(right.tail[1], (Point{228, 148}));
    EXPECT_EQ(right.tail[2], (Point{212, 122}));
}

TEST(GroupBox, EtchedOutlinesAndCaptionBandTwoPointsWiderThanTheText) {
    const GroupBoxGeometry g = group_box_geometry({10, 20, 110, 80}, 40, 14);
    // The white outline is the grey one moved by one point right and down. The grey top edge at 26
    // runs through the middle of the caption band, 19 to 33.
    EXPECT_EQ(g.white_outline, (Rect{12, 27, 110, 81}));
    EXPECT_EQ(g.grey_outline, (Rect{11, 26, 109, 80}));
    EXPECT_EQ(g.caption_pos, (Point{19, 19}));
    EXPECT_EQ(g.caption_band, (Rect{17, 19, 61, 33}));
    EXPECT_FLOAT_EQ(g.caption_pos.x - g.caption_band.x0, 2);
    EXPECT_FLOAT_EQ(g.caption_band.x1 - (g.caption_pos.x + 40), 2);
}

TEST(Caption, ClipGrowsByTwoAndIsCutByBothOtherClips) {
    const Rect r{10, 10, 50, 30};
    const Rect wide{-1000, -1000, 1000, 1000};
    EXPECT_EQ(caption_clip(r, std::nullopt, wide), (Rect{8, 8, 52, 32}));
    EXPECT_EQ(caption_clip(r, Rect{0, 0, 40, 100}, wide), (Rect{8, 8, 40, 32}));
    EXPECT_EQ(caption_clip(r, std::nullopt, Rect{9, 0, 100, 31}), (Rect{9, 8, 52, 31}));
}

TEST(Caption, WrapsAtTheWidthButNeverBelowTenPoints) {
    EXPECT_FLOAT_EQ(caption_wrap_width({0, 0, 6, 20}), 10);
    EXPECT_FLOAT_EQ(caption_wrap_width({0, 0, 120, 20}), 120);
    // A 60-point block on a rectangle from 100 to 200 starts at 120, 2 below the top.
    EXPECT_EQ(caption_block_pos({100, 40, 200, 80}, 60), (Point{120, 42}));
}

TEST(ListRow, TextShowsOnlyTheWholeLinesThatFitTheRow) {
    // One point of space above, then whole lines: 1 + 11.5 = 12.5, and 1 + 5 * 11.5 = 58.5, as a
    // sixth line would end at 70, past the row's 60.
    EXPECT_FLOAT_EQ(row_text_bottom(16, 11.5f), 12.5f); // one line of a list row
    EXPECT_FLOAT_EQ(row_text_bottom(60, 11.5f), 58.5f); // five of a details row
    EXPECT_FLOAT_EQ(row_text_bottom(10, 11.5f), 10.0f); // a row lower than a line keeps its own height
}

TEST(CheckBox, BoxAtTheLeftEdgeCentredVertically) {
    // An 11-point square in a row 20 high leaves 4.5 above and below. The label starts 3 past the
    // square, and its 14 points of height leave 3 above.
    const Rect box = check_box_square({10, 20, 100, 40});
    EXPECT_EQ(box, (Rect{10, 24.5f, 21, 35.5f}));
    EXPECT_EQ(check_box_label_pos({10, 20, 100, 40}, 14), (Point{24, 23}));
}

TEST(Theme, PushButtonStates) {
    struct Case {
        bool hovered, held, open;
        WidgetState state;
        Rgba button_fill;
        Rgba border;
        float expansion;
    };
    // Held wins over open, even without hovering, and open wins over hovered. An open button does
    // not expand, though the pointer is on it.
    const Case cases[] = {
        {false, false, false, WidgetState::AtRest, {212, 212, 212, 255}, {64, 64, 64, 255}, 0},
        {true, false, false, WidgetState::Hovered, {224, 224, 224, 255}, {0, 0, 0, 255}, 1},
        {true, true, false, WidgetState::Pressed, {160, 160, 160, 255}, {0, 0, 0, 255}, 1},
        {false, true, true, WidgetState::Pressed, {160, 160, 160, 255}, {0, 0, 0, 255}, 1},
        {true, false, true, WidgetState::Open, {220, 220, 220, 255}, {160, 160, 160, 255}, 0},
    };
    for (const Case& c : cases) {
        const WidgetState state = widget_state(c.hovered, c.held, c.open);
        EXPECT_EQ(state, c.state);
        const WidgetLook& look = widget_look(state);
        EXPECT_EQ(look.button_fill, c.button_fill);
        EXPECT_EQ(look.border.colour, c.border);
        EXPECT_FLOAT_EQ(look.expansion, c.expansion);
    }
}

TEST(Theme, TextCursorBlinksHalfASecondOnAndOff) {
    // The half second is exclusive: 0.5 is already off, and 1.6 falls in the second half of its
    // own second.
    const std::pair<float, bool> cases[] = {{0.0f, true}, {0.25f, true}, {0.5f, false}, {0.99f, false},
                                            {1.0f, true}, {1.6f, false}, {-1.0f, true}};
    for (auto [seconds, visible] : cases) EXPECT_EQ(text_cursor_visible(seconds), visible) << seconds;
}

TEST(WindowInputRules, EscapeOrCloseDismissesButReleasesAreNotKept) {
    WindowInput input;
    EXPECT_FALSE(dismissed_by(input));
    input.key_presses = {PressKey::Enter, PressKey::F1};
    EXPECT_FALSE(dismissed_by(input));
    EXPECT_TRUE(was_pressed(input, PressKey::F1));
    input.key_presses.push_back(PressKey::Escape);
    EXPECT_TRUE(dismissed_by(input));

    // A fresh input without key presses, so that the close request alone must dismiss.
    WindowInput closing;
    closing.close_requested = true;
    EXPECT_TRUE(dismissed_by(closing));
}

TEST(WindowInputRules, CurrentInputIsScopedAndNests) {
    EXPECT_FALSE(current_window_input().close_requested);
    WindowInput outer;
    outer.close_requested = true;
    {
        CurrentWindowInput scope(outer);
        EXPECT_TRUE(current_window_input().close_requested);
        // Declared before the scope that refers to it, so it is destroyed after that scope ends.
        // Its own unset close request must hide the outer one, not merge with it.
        WindowInput inner;
        {
            CurrentWindowInput nested(inner);
            EXPECT_FALSE(current_window_input().close_requested);
        }
        EXPECT_TRUE(current_window_input().close_requested);
    }
    EXPECT_FALSE(current_window_input().close_requested);
}

} // namespace
} // namespace pingwick
