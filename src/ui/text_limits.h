// Label and text-field rules that need no window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pingwick {

// The label with every "&" removed ("&&" vanishes too): the program shows
// no access keys.
std::string strip_access_marks(std::string_view label);

struct LimitedEdit {
    std::string text;
    std::size_t cursor = 0; // byte offset just after what was kept of the insertion
};

// A text field's edit from `before` to `after`, held to `max_chars`
// characters: the inserted run (between the common head and tail of both
// texts) is cut to what still fits, so typing stops at the limit and a paste
// keeps its first characters. Deletions always pass.
LimitedEdit limit_edit(std::string_view before, std::string_view after, std::size_t max_chars);

} // namespace pingwick
