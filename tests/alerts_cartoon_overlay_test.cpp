// The cartoon overlay's rules: its items from a frame's draw list, the
// button anchor, the sound cues and animation 7's closing sequence.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alerts/cartoon_overlay.h"
#include "support/ne_writer.h"

namespace pingwick {
namespace {

TextureHandle texture(std::uint32_t w, std::uint32_t h, std::uint64_t native) {
    return std::make_shared<const Texture>(Texture{native, w, h, "t"});
}

TEST(CartoonItems, EveryDrawCommandBecomesItsItem) {
    std::map<std::uint16_t, TextureHandle> bitmaps{{1500, texture(200, 100, 7)}};
    std::vector<std::pair<std::uint16_t, std::uint16_t>> asked;
    const CartoonTextureLookup lookup = [&](std::uint16_t id, std::uint16_t mask) -> std::optional<TextureHandle> {
        asked.emplace_back(id, mask);
        const auto found = bitmaps.find(id);
        if (found == bitmaps.end()) return std::nullopt;
        return found->second;
    };
    const std::optional<TextureHandle> shot = texture(210, 238, 9);
    const Rect clip{1, 2, 3, 4};
    // Nine commands go in and eight items come out, since a sprite whose bitmap is not found is
    // dropped without leaving a gap. From there on an item's index is one less than its command's.
    const std::vector<DrawCommand> draws{
        draw::Sprite{std::nullopt, std::nullopt, 10, 20, 1500},
        draw::Sprite{Rect{50, 25, 150, 75}, std::uint16_t{1700}, 10, 20, 1500},
        draw::Sprite{std::nullopt, std::nullopt, 0, 0, 1501}, // missing: no item
        draw::FillRect{clip, {5, 6, 7, 8}, {1, 2, 3, 255}},
        draw::StrokeRect{std::nullopt, {0, 0, 100, 50}, 4},
        draw::Text{clip, {10, 10, 90, 40}, draw::WHITE},
        draw::Line{{1, 1}, {9, 9}, 2},
        draw::Snapshot{SNAPSHOT_AREA, {100, 100, 310, 338}},
        draw::ClassicBox{{0, 0, 300, 120}, true},
    };
    const std::vector<CartoonItem> items = cartoon_items(draws, lookup, shot);
    ASSERT_EQ(items.size(), 8u);

    const auto& whole = std::get<cartoon::Image>(items[0]);
    EXPECT_EQ(whole.rect, (Rect{10, 20, 210, 120}));
    EXPECT_EQ(whole.uv, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(whole.texture->native, 7u);
    const auto& part = std::get<cartoon::Image>(items[1]);
    EXPECT_EQ(part.rect, (Rect{10, 20, 110, 70})); // one bitmap pixel per point
    // The source rectangle divided by the bitmap size: 50 / 200 and 150 / 200 across, 25 / 100 and
    // 75 / 100 down.
    EXPECT_EQ(part.uv, (Rect{0.25f, 0.25f, 0.75f, 0.75f}));
    // A sprite without a mask id asks for its bitmap id plus 100, so 1500 gives 1600; an id of its
    // own, here 1700, goes through unchanged. The missing 1501 is asked for once.
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> masks{{1500, 1600}, {1500, 1700}, {1501, 1601}};
    EXPECT_EQ(asked, masks);

    const auto& fill = std::get<cartoon::FilledRect>(items[2]);
    EXPECT_EQ(fill.rect, (Rect{5, 6, 7, 8}));
    EXPECT_EQ(fill.colour, (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(fill.clip, clip);
    const auto& stroke = std::get<cartoon::StrokedRect>(items[3]);
    EXPECT_EQ(stroke.width, 4.0f);
    EXPECT_FALSE(stroke.clip);
    const auto& caption = std::get<cartoon::Caption>(items[4]);
    EXPECT_EQ(caption.fill, draw::WHITE);
    EXPECT_EQ(caption.clip, clip);
    EXPECT_EQ(std::get<cartoon::Line>(items[5]).to, (Point{9, 9}));
    const auto& snapshot = std::get<cartoon::Image>(items[6]);
    EXPECT_EQ(snapshot.rect, (Rect{100, 100, 310, 338}));
    EXPECT_EQ(snapshot.texture->native, 9u);
    EXPECT_TRUE(std::get<cartoon::ClassicBox>(items[7]).with_ok);

    // Without a snapshot texture, or with no library left, those commands draw nothing.
    const std::vector<CartoonItem> bare = cartoon_items(draws, {}, std::nullopt);
    // Of the nine commands the three sprites and the snapshot fall away.
    EXPECT_EQ(bare.size(), 5u);
    for (const CartoonItem& item : bare) EXPECT_FALSE(std::holds_alternative<cartoon::Image>(item));
}

TEST(CartoonItems, StrokeLiesInsideItsRectangle) {
    const cartoon::StrokedRect stroke{{0, 0, 100, 50}, 4, std::nullopt};
    // Half of the width of 4 lies on each side of the path, so the path moves in by 2 and the
    // outer edge of the stroke meets the rectangle. The default clip is the rectangle grown by the
    // full width, 4 on each side.
    EXPECT_EQ(stroked_rect_path(stroke), (Rect{2, 2, 98, 48}));
    EXPECT_EQ(stroked_rect_clip(stroke), (Rect{-4, -4, 104, 54}));
    // A clip that comes with the stroke is used as it is, without the growth.
    const cartoon::StrokedRect clipped{{0, 0, 100, 50}, 4, Rect{10, 10, 20, 20}};
    EXPECT_EQ(stroked_rect_clip(clipped), (Rect{10, 10, 20, 20}));
}

TEST(CartoonOverlayButtons, StandUnderTheBalloonElseAtTheMessagePosition) {
    CartoonOverlay overlay;
    overlay.controls_shown = true;
    EXPECT_FALSE(cartoon_button_anchor(overlay)); // no balloon, no message position
    overlay.message_pos = Point{300, 400};
    EXPECT_EQ(cartoon_button_anchor(overlay), (Point{300, 400}));
    overlay.balloon = CartoonBalloon{std::nullopt, {100, 200, 326, 335}, true};
    // The balloon takes precedence over the message position, which is still set. The anchor is 55
    // right of and 78 below the balloon's top left corner.
    EXPECT_EQ(cartoon_button_anchor(overlay), (Point{155, 278}));
    overlay.controls_shown = false;
    EXPECT_FALSE(cartoon_button_anchor(overlay));
}

TEST(CartoonOverlayBalloon, UsesTheBitmapOfItsSideOrNone) {
    AnimationFrame frame;
    EXPECT_FALSE(cartoon_balloon(frame, {}));
    std::vector<std::uint16_t> asked;
    const CartoonTextureLookup lookup = [&](std::uint16_t id, std::uint16_t mask) -> std::optional<TextureHandle> {
        asked.push_back(id);
        asked.push_back(mask);
        if (id == 303) return texture(226, 135, 3);
        return std::nullopt;
    };
    // True selects bitmap 301 with mask 302, false 303 with 304.
    frame.balloon = Balloon{{40, 50}, true};
    const auto right = cartoon_balloon(frame, lookup);
    ASSERT_TRUE(right);
    // The size comes out as 226 by 135 although the lookup found no bitmap, so the drawn bubble
    // has a definite place: 40 + 226 = 266 and 50 + 135 = 185.
    EXPECT_EQ(right->rect, (Rect{40, 50, 266, 185}));
    EXPECT_FALSE(right->texture); // 301 is missing: a drawn bubble takes its place
    frame.balloon = Balloon{{40, 50}, false};
    const auto left = cartoon_balloon(frame, lookup);
    ASSERT_TRUE(left && left->texture);
    EXPECT_EQ((*left->texture)->native, 3u);
    EXPECT_EQ(asked, (std::vector<std::uint16_t>{301, 302, 303, 304}));
}

TEST(CartoonCues, PlayOnceEachInOrderWhenDue) {
    // The times are not in ascending order. At 600 both the 500 and the 200 cue are due, and they
    // play in list order, BOOM first.
    const std::vector<SoundCue> cues{
        {0, CueSource::File, "a.wav"}, {500, CueSource::Resource, "BOOM"}, {200, CueSource::File, "b.wav"}};
    // One flag per cue, matched by index. The list starts empty and grows to the number of cues,
    // with new flags at 0.
    std::vector<std::uint8_t> played;
    std::vector<std::string> heard;
    const auto play = [&](const SoundCue& cue) { heard.emplace_back(cue.name); };

    play_due_cues(played, cues, 0, true, play); // due at creation: plays on the first frame
    EXPECT_EQ(heard, (std::vector<std::string>{"a.wav"}));
    play_due_cues(played, cues, 600, true, play);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.wav", "BOOM", "b.wav"}));
    play_due_cues(played, cues, 5000, true, play); // never twice
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(played, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(CartoonCues, FlagSetAtCreationKeepsTheFirstCueSilent) {
    const std::vector<SoundCue> cues{{0, CueSource::File, "a.wav"}, {0, CueSource::File, "b.wav"}};
    // There is a flag for the first cue alone; the second has none yet and so counts as unplayed.
    std::vector<std::uint8_t> played{1};
    std::vector<std::string> heard;
    play_due_cues(played, cues, 10, true, [&](const SoundCue& cue) { heard.emplace_back(cue.name); });
    EXPECT_EQ(heard, (std::vector<std::string>{"b.wav"}));
}

TEST(CartoonCues, SoundOffStillMarksThemAndFlagsNeverShrink) {
    std::vector<SoundCue> cues{{0, CueSource::File, "a.wav"}, {100, CueSource::File, "b.wav"}};
    std::vector<std::uint8_t> played;
    int heard = 0;
    // Both cues are due at 150 and get marked although `play` is not called, so turning the sound
    // on later doesn't play them late.
    play_due_cues(played, cues, 150, false, [&](const SoundCue&) { ++heard; });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(played, (std::vector<std::uint8_t>{1, 1}));
    // A shorter cue list keeps the flag of the cue that left; were it cut, that cue would play
    // again on its return.
    play_due_cues(played, std::span<const SoundCue>(cues.data(), 1), 200, true, [&](const SoundCue&) { ++heard; });
    EXPECT_EQ(played.size(), 2u);
    cues.push_back({300, CueSource::Resource, "DROPBOMB"}); // a cue that appears later
    // The new cue isn't due until 300, so at 250 it gains a flag of 0.
    play_due_cues(played, cues, 250, true, [&](const SoundCue&) { ++heard; });
    EXPECT_EQ(played, (std::vector<std::uint8_t>{1, 1, 0}));
    EXPECT_EQ(heard, 0);
}

TEST(CartoonCues, ResourceBytesComeFromTheAlertsLibraryOnly) {
    test::NeImage image;
    image.add(test::NeId::named("DATA"), test::NeId::named("PLANE"), test::ByteVec{'R', 'I', 'F', 'F'});
    std::vector<CartoonLibrary> libraries(3);
    libraries[2].module = parse_ne_module(test::write_ne(image));
    ASSERT_TRUE(libraries[2].module);

    // Resource names match without regard to case: the module holds PLANE.
    const auto bytes = cue_resource_bytes(libraries, 2, "plane");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "RIFF");
    EXPECT_FALSE(cue_resource_bytes(libraries, 2, "SAWSOUND"));
    EXPECT_FALSE(cue_resource_bytes(libraries, 1, "PLANE")); // no module
    EXPECT_FALSE(cue_resource_bytes(libraries, 3, "PLANE")); // the library is gone
    EXPECT_FALSE(cue_resource_bytes(libraries, std::size_t(-1), "PLANE"));
}

// overlay_command and finished_command work through `ending`: the first stores the start time and
// the chosen action there and returns None, the second turns it into the final action once the
// animation is done. Zero deferred minutes stands for Close, 30 for a snooze of 30 minutes.
TEST(CartoonClosing, AnimationSevenPlaysItsEndingBeforeClosingOrSnoozing) {
    // OK starts the ending; the finished frame then closes.
    std::optional<AlertEnding> ending;
    AlertActionSlot out = overlay_command(7, ending, {AlertAction::Close, 0}, 1234);
    EXPECT_EQ(out.action, AlertAction::None);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->ending_start_ms, 1234.0f);
    EXPECT_EQ(ending->deferred_snooze_minutes, 0u);
    EXPECT_EQ(finished_command(ending).action, AlertAction::Close);

    // Snooze 30 is deferred to the end; clicks during the ending do nothing.
    ending.reset();
    out = overlay_command(7, ending, {AlertAction::Snooze, 30}, 500);
    EXPECT_EQ(out.action, AlertAction::None);
    for (AlertActionSlot click : {AlertActionSlot{AlertAction::Close, 0}, AlertActionSlot{AlertAction::Snooze, 5}}) {
        EXPECT_EQ(overlay_command(7, ending, click, 900).action, AlertAction::None);
    }
    // The later Close and Snooze 5 neither restart the ending nor replace the stored 30 minutes.
    EXPECT_EQ(ending->ending_start_ms, 500.0f);
    const AlertActionSlot finished = finished_command(ending);
    EXPECT_EQ(finished.action, AlertAction::Snooze);
    EXPECT_EQ(finished.minutes, 30u);

    // Nothing chosen: nothing starts.
    ending.reset();
    EXPECT_EQ(overlay_command(7, ending, {}, 100).action, AlertAction::None);
    EXPECT_FALSE(ending);
}

TEST(CartoonClosing, OtherAnimationsPassTheirActionOn) {
    // 6 and 8 border on 7, so a comparison that is off by one shows up here.
    for (std::uint64_t index : {0u, 6u, 8u, 11u, 12u}) {
        std::optional<AlertEnding> ending;
        const AlertActionSlot out = overlay_command(index, ending, {AlertAction::Snooze, 45}, 100);
        EXPECT_EQ(out.action, AlertAction::Snooze) << index;
        EXPECT_EQ(out.minutes, 45u) << index;
        EXPECT_FALSE(ending) << index;
    }
    // Without a stored ending, a finished animation closes the alert.
    EXPECT_EQ(finished_command(std::nullopt).action, AlertAction::Close);
}

} // namespace
} // namespace pingwick
