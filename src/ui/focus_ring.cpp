/*
 * Keeps the Tab order and works out where key presses move the focus or a list's selection. IDs
 * collect through `add` during a frame, and the next `begin_frame` makes them the order that moves
 * follow.
 */
#include "ui/focus_ring.h"

#include <algorithm>

namespace pingwick {

void FocusRing::begin_frame() {
    order_.swap(adding_);
    adding_.clear();
}

void FocusRing::add(std::uint32_t id) {
    // A repeated ID keeps its first place; in 5, 7, 5, 9 Next would never get past the second 5.
    if (std::find(adding_.begin(), adding_.end(), id) == adding_.end()) adding_.push_back(id);
}

std::optional<std::uint32_t> FocusRing::moved(std::optional<std::uint32_t> current, FocusMove move) const {
    if (order_.empty()) return std::nullopt;
    const auto at = current ? std::find(order_.begin(), order_.end(), *current) : order_.end();
    // With no focus, or an ID no longer in the order, Next enters at the front and Previous at the
    // back.
    if (at == order_.end()) return move == FocusMove::Next ? order_.front() : order_.back();
    const std::size_t index = static_cast<std::size_t>(at - order_.begin());
    const std::size_t count = order_.size();
    // Adding `count` first keeps the unsigned index from wrapping: Previous at 0 of 3 gives 2.
    return order_[move == FocusMove::Next ? (index + 1) % count : (index + count - 1) % count];
}

std::optional<std::uint32_t> FocusRing::after(std::optional<std::uint32_t> current,
                                              const std::vector<PressKey>& presses) const {
    for (const PressKey key : presses) {
        if (key == PressKey::Tab) current = moved(current, FocusMove::Next);
        if (key == PressKey::BackTab) current = moved(current, FocusMove::Previous);
    }
    return current;
}

std::optional<std::size_t> list_selection_after(const std::vector<PressKey>& presses,
                                                std::optional<std::size_t> selection, std::size_t rows) {
    if (rows == 0) return std::nullopt;
    for (const PressKey key : presses) {
        if (key != PressKey::Up && key != PressKey::Down) continue;
        // Without a valid selection the first press only selects row 0, so Down twice gives row 1.
        if (!selection || *selection >= rows) selection = 0;
        else if (key == PressKey::Down) selection = std::min(*selection + 1, rows - 1);
        else if (*selection > 0) selection = *selection - 1;
    }
    return selection;
}

bool has_focus_move(const std::vector<PressKey>& presses) {
    return std::any_of(presses.begin(), presses.end(),
                       [](PressKey key) { return key == PressKey::Tab || key == PressKey::BackTab; });
}

} // namespace pingwick
