// What every dialog, message box and message alert window shares: the frame
// that fills the window and reports a dismissal, and the message boxes'
// contents. Runs inside a `WindowHost::window` callback (or, while
// `embed_dialogs` is set, inside the main window).
//
// [SECTION] Frame
// [SECTION] Message boxes
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "ui/window_input.h"

namespace pingwick {

// [SECTION] Frame

template <typename Value>
struct DialogFrameResult {
    Value value{};
    bool dismissed = false; // close request or Escape pressed in this window this frame
};

// Set in screenshot page mode: dialogs and the message box draw inside the
// main window instead of windows of their own. Per thread.
bool embed_dialogs();
void set_embed_dialogs(bool embed);

// Opens the silver frame (2-point margin) over the whole window; `end_frame_area` closes it.
void begin_frame_area();
void end_frame_area();

// Whether an open drop-down or a text field being edited had the keyboard
// when this window's last frame ended: an Escape then closes that control
// only (this does it, also for a tap too quick for ImGui to see). Called
// inside the frame area before the content runs; noted after it.
bool control_takes_escape(const WindowInput& input);
void note_control_escape();

// A close request, or an Escape press beyond the one a control took.
bool dismissed_in_frame(const WindowInput& input, bool control_held_escape);

template <typename Content>
auto dialog_frame(const WindowInput& input, Content&& content) -> DialogFrameResult<std::invoke_result_t<Content>> {
    using Value = std::invoke_result_t<Content>;
    DialogFrameResult<Value> result;
    begin_frame_area();
    const bool control_had_escape = control_takes_escape(input);
    // The content runs in full first: a button clicked in the frame of an
    // Escape still counts, and the owner decides which wins.
    result.value = content();
    note_control_escape();
    end_frame_area();
    result.dismissed = dismissed_in_frame(input, control_had_escape);
    return result;
}

// The message alert's frame: only the close box closes it, Escape does not.
template <typename Content>
bool message_alert_frame(const WindowInput& input, Content&& content) {
    begin_frame_area();
    content();
    end_frame_area();
    return input.close_requested;
}

// [SECTION] Message boxes

// The answer to a question box: the button pressed, or none yet. "OK" alone
// answers No.
enum class ConfirmAnswer : std::uint8_t { No = 0, Yes = 1, None = 2 };

// The queued message box: the text wrapped at the area's width, then "Yes"
// and "No" (or "OK" alone, which Enter and Space press), each 70 x 22.
ConfirmAnswer confirm_box_contents(std::string_view text, bool ok_only, float area_width);
void confirm_buttons(bool ok_only, ConfirmAnswer& answer);

// A dialog's own message box: the text, then an "OK" sized to its text.
// True when OK was clicked, or Enter or Space pressed. Long texts wrap at `area_width`.
bool message_box_contents(std::string_view text, float area_width);

} // namespace pingwick
