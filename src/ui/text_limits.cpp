/*
 * Removes access marks from labels and holds text edits to a character limit. An edit is recovered
 * by comparing the old and new text from both ends; what lies between is the insertion, and only
 * that is shortened. Matching goes byte by byte but the limit counts characters, so both matched
 * ends are first pulled back to whole characters.
 */
#include "ui/text_limits.h"

#include <algorithm>

#include "base/utf8.h"

namespace pingwick {

std::string strip_access_marks(std::string_view label) {
    std::string out;
    out.reserve(label.size());
    for (char c : label) {
        if (c != '&') out.push_back(c);
    }
    return out;
}

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character begun earlier.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

LimitedEdit limit_edit(std::string_view before, std::string_view after, std::size_t max_chars) {
    if (utf8::count_chars(after) <= max_chars) return {std::string(after), after.size()};

    // Common head, kept on a character boundary.
    std::size_t head = 0;
    const std::size_t shortest = std::min(before.size(), after.size());
    while (head < shortest && before[head] == after[head]) ++head;
    while (head > 0 && head < after.size() && is_continuation(after[head])) --head;

    // Common tail, not overlapping the head in either text.
    std::size_t tail = 0;
    // Taking off the head keeps repeated letters from matching twice: "aa" to "aaa" has head 2, so
    // the tail stays 0 and one "a" counts as inserted.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    while (tail > 0 && is_continuation(after[after.size() - tail])) --tail;

    const std::string_view kept_head = after.substr(0, head);
    const std::string_view inserted = after.substr(head, after.size() - head - tail);
    const std::string_view kept_tail = after.substr(after.size() - tail);

    // With "abcd" edited to "abXYcd" and a limit of 5, the ends hold 4 characters, room is 1, and
    // the result is "abXcd" with the cursor at 3.
    const std::size_t fixed = utf8::count_chars(kept_head) + utf8::count_chars(kept_tail);
    // The kept ends alone may exceed the limit; the test keeps the unsigned subtraction from
    // wrapping.
    const std::size_t room = fixed < max_chars ? max_chars - fixed : 0;
    const std::string_view fitted = utf8::take_chars(inserted, room);

    LimitedEdit result;
    result.text.reserve(head + fitted.size() + tail);
    result.text.append(kept_head).append(fitted).append(kept_tail);
    result.cursor = head + fitted.size();
    return result;
}

} // namespace pingwick
