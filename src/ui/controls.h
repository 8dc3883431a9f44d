// Controls at fixed rectangles (in points, already converted from dialog
// units), drawn in the current ImGui window with the theme's look. Each one
// draws and reports what the user did this frame; all state the user changes
// lives with the caller. Labels lose their "&" marks; user text is never an
// ImGui format string or id.
//
// A control counts as clicked on a primary click, or on Enter or Space while
// it has the keyboard focus. No button has a default or cancel role.
//
// [SECTION] Text
// [SECTION] Buttons and boxes
// [SECTION] Lists
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace pingwick {

// [SECTION] Text

// The label wraps at the rectangle's width; lines past its height still show.
void static_text_at(const Rect& r, std::string_view text);

struct TextEditResponse {
    bool changed = false;
    bool has_focus = false;
    bool lost_focus = false;
};

// A single-line field filling the rectangle, holding at most `max_chars`
// characters. Enter ends editing.
TextEditResponse text_edit_at(const Rect& r, std::string& text, std::size_t max_chars);

// A whole number from `min` to `max` in a field filling the rectangle, with
// the text field's border: dragged sideways or typed (clamped either way),
// shown with the printf `format`. `id` is the field's ImGui label ("##hour").
// True when the value changed this frame.
bool number_field_at(const Rect& r, const char* id, int& value, int min, int max, const char* format);

// Labels for scroll areas, each wrapping at the area's width.
void large_text_contents(std::string_view text); // 15 points, marks kept
void help_text_contents(std::string_view text);  // 11.5 points, marks kept

// A label wrapping at `wrap_width` (0: no wrapping) in the body font.
void wrapped_label(std::string_view text, float wrap_width);

// [SECTION] Buttons and boxes

bool check_box_at(const Rect& r, bool& ticked, std::string_view label);
bool radio_button_at(const Rect& r, bool chosen, std::string_view label);
// `label_size`: the label's size in points; the theme's button text size when none.
bool push_button_at(const Rect& r, std::string_view label, std::optional<float> label_size = std::nullopt);

// A button at the cursor sized to its text (the theme's padding and height).
bool push_button(std::string_view label);

// `id` keeps each drop-down's open state apart. An index past the last item
// shows an empty field. True when an entry was picked, also the selected one.
bool choice_at(const Rect& r, std::string_view id, std::size_t& selected, const std::vector<std::string>& items);

// A button filling the rectangle that opens a menu in a native window of
// its own below it (above it when the screen ends), so a long menu is never
// cut by a small window. The menu closes on a choice, a second click on the
// button, a click elsewhere in this window, Escape, or when it loses the
// focus. Gives the index of the entry chosen this frame.
std::optional<std::size_t> menu_window_button_at(const Rect& r, std::string_view id, std::string_view label,
                                                 const std::vector<std::string>& entries, float min_menu_width = 0);

// True when an open menu of menu_window_button_at took this frame's Escape in
// the current window: it closed the menu only, so the window's own Escape
// rule must not run as well.
bool menu_window_took_escape();

// Etched frame with its caption across the top line; takes no input.
void group_box_at(const Rect& r, std::string_view caption);

// [SECTION] Lists

struct ListBoxResponse {
    bool clicked = false;
    bool activated = false; // double click
};

ListBoxResponse list_box_at(const Rect& r, std::string_view id, const std::vector<std::string>& rows,
                            std::optional<std::size_t>& selection);

struct RowResponse {
    bool clicked = false;
    bool double_clicked = false;
};

// One row of a list at the cursor, as wide as the space available.
RowResponse list_row(std::string_view text, Rgba text_colour, bool selected, float row_height = 16);

} // namespace pingwick
