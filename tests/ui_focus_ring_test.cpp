/*
 * Checks how Tab and Shift+Tab carry the focus between controls, and how the arrow keys carry a
 * selection through a list's rows. Controls are added in drawing order, and begin_frame turns what
 * was added into the order that moved and after read, so a frame must be closed before the ring is
 * asked. moved answers for a single step and after for a run of key presses. Both return the new
 * focus and leave the ring as it was, so one const ring serves a whole table of cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/focus_ring.h"

namespace pingwick {
namespace {

FocusRing ring_of(const std::vector<std::uint32_t>& ids) {
    FocusRing ring;
    for (std::uint32_t id : ids) ring.add(id);
    // Without this call the added ids would still belong to the unfinished frame, and the returned
    // ring would be empty.
    ring.begin_frame();
    return ring;
}

TEST(FocusRingTest, TabAndShiftTabFollowTheDrawingOrderAndWrap) {
    const FocusRing ring = ring_of({30, 10, 20});
    struct Case {
        std::optional<std::uint32_t> from;
        FocusMove move;
        std::optional<std::uint32_t> to;
    };
    // The ids 30, 10, 20 go round in the same cycle as when sorted, so the rows without a focus in
    // the ring are what tell drawing order from number order: Next enters at 30, not 10, and
    // Previous at 20, not 30.
    const Case cases[] = {
        {30, FocusMove::Next, 10},
        {10, FocusMove::Next, 20},
        {20, FocusMove::Next, 30},     // past the last: the first
        {30, FocusMove::Previous, 20}, // before the first: the last
        {20, FocusMove::Previous, 10},
        {std::nullopt, FocusMove::Next, 30},
        {std::nullopt, FocusMove::Previous, 20},
        {99, FocusMove::Next, 30}, // a control outside the ring counts as none
        {99, FocusMove::Previous, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ring.moved(c.from, c.move), c.to)
            << "from " << c.from.value_or(0) << (c.move == FocusMove::Next ? " Tab" : " Shift+Tab");
    }
}

TEST(FocusRingTest, EmptyRingAndSingleControl) {
    EXPECT_EQ(ring_of({}).moved(std::nullopt, FocusMove::Next), std::nullopt);
    // With nothing to land on, a Tab gives up even the focus passed in.
    EXPECT_EQ(ring_of({}).after(7, {PressKey::Tab}), std::nullopt);
    EXPECT_EQ(ring_of({5}).moved(5, FocusMove::Next), 5u);
    EXPECT_EQ(ring_of({5}).moved(5, FocusMove::Previous), 5u);
}

TEST(FocusRingTest, OrderIsTheLastWholeFrameAndADuplicateKeepsItsFirstPlace) {
    FocusRing ring;
    ring.add(1);
    ring.add(2);
    // Were the repeat to move 1 to its latest place, the order would be 2, 1.
    ring.add(1);
    EXPECT_TRUE(ring.order().empty()); // the frame being drawn does not count yet
    ring.begin_frame();
    EXPECT_EQ(ring.order(), (std::vector<std::uint32_t>{1, 2}));
    ring.add(3); // a control that appears in the next frame
    // The new frame replaces the order instead of adding to it: 1 and 2 were not drawn again, so
    // they drop out.
    ring.begin_frame();
    EXPECT_EQ(ring.order(), (std::vector<std::uint32_t>{3}));
    ring.begin_frame(); // a frame that drew nothing
    EXPECT_TRUE(ring.order().empty());
}

TEST(FocusRingTest, PressesApplyInTurnAndOtherKeysLeaveTheFocus) {
    const FocusRing ring = ring_of({1, 2, 3});
    EXPECT_EQ(ring.after(1, {PressKey::Tab, PressKey::Space, PressKey::Tab}), 3u);
    // From 1 to 2, back to 1, then wrapping backwards to 3.
    EXPECT_EQ(ring.after(1, {PressKey::Tab, PressKey::BackTab, PressKey::BackTab}), 3u);
    EXPECT_EQ(ring.after(2, {PressKey::Enter, PressKey::Escape, PressKey::Down}), 2u);
    EXPECT_EQ(ring.after(std::nullopt, {}), std::nullopt);
    EXPECT_TRUE(has_focus_move({PressKey::Space, PressKey::BackTab}));
    EXPECT_FALSE(has_focus_move({PressKey::Space, PressKey::Enter, PressKey::Up}));
}

TEST(FocusRingTest, ArrowsMoveAFocusedListsSelectionWithinItsRows) {
    using P = std::vector<PressKey>;
    struct Case {
        P presses;
        std::optional<std::size_t> from;
        std::size_t rows;
        std::optional<std::size_t> to;
    };
    // Rows count from 0, and unlike the ring a list does not wrap: three Downs from row 0 of 3
    // give 1, 2 and 2 again.
    const Case cases[] = {
        {P{PressKey::Down}, 0, 3, 1},
        {P{PressKey::Down, PressKey::Down, PressKey::Down}, 0, 3, 2}, // stops at the last row
        {P{PressKey::Up}, 0, 3, 0},                                   // and at the first
        {P{PressKey::Up}, 2, 3, 1},
        {P{PressKey::Down}, std::nullopt, 3, 0}, // no selection: the first row
        {P{PressKey::Up}, std::nullopt, 3, 0},
        {P{PressKey::Down}, 7, 3, 0}, // a selection past the rows starts again at the first
        {P{PressKey::Tab}, 1, 3, 1},
        {P{PressKey::Down}, std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list_selection_after(c.presses, c.from, c.rows), c.to)
            << "from " << c.from.value_or(99) << " in " << c.rows;
    }
}

} // namespace
} // namespace pingwick
