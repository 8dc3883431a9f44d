// The keyboard focus order of one window: every control that can take the
// focus adds itself each frame in drawing order, and Tab / Shift+Tab move
// the focus to the next / previous one, wrapping at the ends. The order of
// the last whole frame answers the moves of the next one, so a Tab pressed
// before any control of this frame is drawn already lands where it should.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/window_input.h"

namespace pingwick {

enum class FocusMove : std::uint8_t { Next = 0, Previous = 1 };

class FocusRing {
public:
    // The controls added since the last call become the order moves follow.
    void begin_frame();
    // A control that can take the focus, in drawing order; a second add of
    // the same id in a frame keeps the first place.
    void add(std::uint32_t id);

    // The order of the last whole frame.
    const std::vector<std::uint32_t>& order() const { return order_; }

    // Where one move from `current` lands. From no control, or one not in the
    // ring, Tab reaches the first control and Shift+Tab the last. None when
    // the ring is empty.
    std::optional<std::uint32_t> moved(std::optional<std::uint32_t> current, FocusMove move) const;

    // Every Tab and Shift+Tab of `presses` applied in turn; `current` when
    // there is none.
    std::optional<std::uint32_t> after(std::optional<std::uint32_t> current,
                                       const std::vector<PressKey>& presses) const;

private:
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> adding_;
};

// A focused list's selection after the Up and Down presses of `presses`,
// one row each, stopping at the ends; from no selection either arrow picks
// the first row. None stays none in an empty list.
std::optional<std::size_t> list_selection_after(const std::vector<PressKey>& presses,
                                                std::optional<std::size_t> selection, std::size_t rows);

// Whether `presses` hold a Tab or Shift+Tab.
bool has_focus_move(const std::vector<PressKey>& presses);

} // namespace pingwick
