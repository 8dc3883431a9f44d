/*
 * Turns an animation number and an instant into one frame: a timeline picked from a table fills
 * the draw list, cues and controls of a new AnimationFrame. animation_frame wraps the cartoon
 * library in a size lookup and passes it to animation_frame_from_sizes, so the timelines see
 * bitmap sizes but not the library. Those sizes are read from the resource header alone. The
 * remaining functions are layout rules for the timelines: gradual reveal, balloon side and message
 * panel.
 */
#include "anim2/animation_frame.h"

#include <array>

#include "anim2/timelines.h"
#include "base/saturate.h"

namespace pingwick {

namespace {

using Timeline = void (*)(const timeline::Input&, AnimationFrame&);

// Indexed by the Cartoon entry's animation number.
constexpr std::array<Timeline, ANIMATION_COUNT> TIMELINES{
    timeline::plane,     timeline::saw,           timeline::rise_and_panel,
    timeline::walker,    timeline::pair,          timeline::hopper,
    timeline::slide_in,  timeline::falling_box,   timeline::rise_above_taskbar,
    timeline::two_lines, timeline::message_board, timeline::rising_panel,
};

// Animation 11's panel bitmap, narrower than the others: centred by 32 points
// where they are centred by 35.
constexpr std::uint16_t RISING_PANEL_BITMAP = 1660;

std::uint32_t magnitude(std::int32_t v) {
    // |INT32_MIN| does not fit in int32 but does in uint32.
    return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

} // namespace

AnimationFrame animation_frame_from_sizes(std::uint64_t index, float elapsed_ms, const AnimParams& params,
                                          const BitmapSizeLookup& sizes, bool ending, float ending_start) {
    AnimationFrame frame;
    if (index >= ANIMATION_COUNT) {
        frame.controls_shown = true;
        return frame;
    }
    // One allocation per list: no timeline draws more than a dozen commands.
    frame.draws.reserve(12);
    // Animation 7's ending needs all three: its opening sound and two drops.
    frame.cues.reserve(3);
    timeline::Input in;
    in.t = elapsed_ms;
    // Timelines divide by s, so it must stay above zero: speed 0 counts as 0.1 and stretches a 45
    // ms frame to 450 ms.
    in.s = max_ignore_nan(params.speed, 0.1f);
    in.W = params.width;
    in.H = params.height;
    in.TB = params.taskbar_line;
    in.seed = params.seed;
    in.sizes = &sizes;
    in.ending = ending;
    in.ending_start = ending_start;
    TIMELINES[index](in, frame);
    return frame;
}

AnimationFrame animation_frame(std::uint64_t index, float elapsed_ms, const AnimParams& params,
                               std::span<const CartoonLibrary> libraries, std::size_t library_index, bool ending,
                               float ending_start) {
    // Captures one pointer, so std::function keeps it without allocating.
    struct Source {
        std::span<const CartoonLibrary> libraries;
        std::size_t library_index;
    } source{libraries, library_index};
    // `source` and `sizes` end with this call, which is enough because the returned frame keeps no
    // reference to the lookup.
    const BitmapSizeLookup sizes = [&source](std::uint16_t id) {
        return library_bitmap_size(source.libraries, source.library_index, id);
    };
    return animation_frame_from_sizes(index, elapsed_ms, params, sizes, ending, ending_start);
}

BitmapSize bitmap_header_size(Bytes resource) {
    const auto header_size = read_u32le(resource, 0);
    if (!header_size) return {};
    // The core header holds unsigned 16-bit sizes; the info header holds signed 32-bit ones, where
    // a negative height marks a top-down bitmap, hence magnitude() below.
    if (*header_size == BitmapHeader::CoreSize) {
        return {static_cast<float>(read_u16le(resource, BitmapHeader::CoreWidth).value_or(0)),
                static_cast<float>(read_u16le(resource, BitmapHeader::CoreHeight).value_or(0))};
    }
    const auto width = read_i32le(resource, BitmapHeader::InfoWidth);
    const auto height = read_i32le(resource, BitmapHeader::InfoHeight);
    if (!width || !height) return {};
    return {static_cast<float>(magnitude(*width)), static_cast<float>(magnitude(*height))};
}

BitmapSize library_bitmap_size(std::span<const CartoonLibrary> libraries, std::size_t library_index,
                               std::uint16_t bitmap_id) {
    if (library_index >= libraries.size()) return {};
    const auto& module = libraries[library_index].module;
    if (!module) return {};
    const auto bytes = numeric_resource_bytes(*module, NE_RESOURCE_BITMAP, bitmap_id);
    if (!bytes) return {};
    return bitmap_header_size(*bytes);
}

Reveal reveal(float size, float speed) {
    Reveal r;
    // At speed 1 a size of 252 gives n = 16, step = 16.75 and 16 frames. The extra point per step
    // makes the last frame reach the full size.
    const auto rounded = round_saturate<std::int32_t>(16.0f / speed);
    r.n = static_cast<float>(rounded < 4 ? 4 : (rounded > 40 ? 40 : rounded));
    r.step = size / r.n + 1.0f;
    r.frames = saturate_cast<std::uint32_t>(std::ceil(size / r.step));
    return r;
}

float revealed_extent(const Reveal& r, float frame, float size) {
    // Frame 0 already shows one step; the cap holds the extent at `size` for late frames.
    return min_ignore_nan((frame + 1.0f) * r.step, size);
}

Balloon place_balloon(float screen_width, float left, float right, float top) {
    // The balloon overlaps the figure by 40 points. With left 400 and right 500 it needs 460 + 226
    // = 686 points; on a 640-point screen it goes left, to x = 214.
    if (screen_width >= (right - 40.0f) + BALLOON_WIDTH) return Balloon{{right - 40.0f, top}, true};
    return Balloon{{max_ignore_nan(left + 40.0f - BALLOON_WIDTH, 0.0f), top}, false};
}

void push_message_panel(float left, float width, float height, std::vector<DrawCommand>& draws, float top,
                        const draw::Rect& clip, std::uint16_t bitmap_id) {
    const draw::Rect rect{left, top, left + width, top + height};
    draws.push_back(draw::FillRect{clip, rect, draw::WHITE});
    draws.push_back(draw::StrokeRect{clip, rect, 1.0f});
    draws.push_back(
        draw::Text{clip, {left + 10.0f, top + 10.0f, left + width - 20.0f, top + height / 2.0f - 20.0f}, std::nullopt});
    const float centring = bitmap_id == RISING_PANEL_BITMAP ? 32.0f : 35.0f;
    // Pushed last to lie over the white fill. A Sprite has no clip, so `clip` does not cut it.
    draws.push_back(
        draw::Sprite{std::nullopt, mask_bitmap_id(bitmap_id), left + width / 2.0f - centring, top + 40.0f, bitmap_id});
}

} // namespace pingwick
