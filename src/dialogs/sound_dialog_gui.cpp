/*
 * Draws the Sound dialog's caption, name field and five buttons at fixed rectangles in dialog
 * units, editing the caller's name in place and returning the button pressed in this frame.
 */
#include "dialogs/sound_dialog.h"

#include "ui/controls.h"
#include "ui/dialog_units.h"

namespace pingwick {

namespace {

Rect u(float x, float y, float w, float h) { return unit_rect(x, y, w, h); }

} // namespace

SoundButton sound_dialog_ui(std::string& name) {
    static_text_at(u(4, 3, 148, 16), "Name of sound to be played back with the reminder:");
    text_edit_at(u(2, 22, 146, 12), name, SOUND_NAME_MAX_CHARS);
    // None stays when nothing is pressed; the tests run in order, so a later button would replace
    // an earlier one.
    SoundButton button = SoundButton::None;
    if (push_button_at(u(154, 2, 38, 14), "OK")) button = SoundButton::Ok;
    if (push_button_at(u(154, 20, 38, 14), "Cancel")) button = SoundButton::Cancel;
    if (push_button_at(u(2, 40, 50, 14), "&Browse...")) button = SoundButton::Browse;
    if (push_button_at(u(66, 40, 48, 14), "&Test...")) button = SoundButton::Test;
    if (push_button_at(u(128, 40, 64, 14), "&Record Sound...")) button = SoundButton::Record;
    return button;
}

} // namespace pingwick
