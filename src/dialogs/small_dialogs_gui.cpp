// The bodies of the Sound dialog, Edit Preferences and the Animation Browser.
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "dialogs/dialog_bodies.h"
#include "dialogs/start_menu.h"
#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"

namespace pingwick {

namespace {

constexpr Rgba LINE_GREY{128, 128, 128, 255};
constexpr Rgba STATUS_TEXT{60, 60, 60, 255};
constexpr float STATUS_TEXT_SIZE = 10.5f;

Rect u(float x, float y, float w, float h) { return unit_rect(x, y, w, h); }

// Takes dialog units from the control origin, each axis with its own scale. A line at x 5 of
// length 273 ends at unit 278, the right edge of the Browse buttons.
void horizontal_line(float x, float y, float length) {
    const ImVec2 o = control_origin();
    paint_horizontal_line(*ImGui::GetWindowDrawList(), o.x + x * DIALOG_SCALE.x, o.x + (x + length) * DIALOG_SCALE.x,
                          o.y + y * DIALOG_SCALE.y, LINE_GREY);
}

// One file row of Edit Preferences: label, field and its Browse button.
void file_row(float y, std::string_view label, std::string& field, PrefsBrowse row,
              std::optional<PrefsBrowse>& browse) {
    // The offsets centre the three controls on each other: for y = 22 the field spans 22 to 34,
    // the button 21 to 35, and the label starts at 24.
    static_text_at(u(7, y + 2, 58, 8), label);
    text_edit_at(u(67, y, 162, 12), field, PREFS_PATH_MAX_CHARS);
    // The button's identity follows its rectangle, so the three stay apart.
    if (push_button_at(u(234, y - 1, 44, 14), "Browse...")) browse = row;
}

// The status line: one line, clipped to its rectangle.
void status_line(const Rect& r, const std::string& text) {
    const ImRect bb = screen_rect(r);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // Font and measurement use the same family and size; otherwise the centring below would be
    // off.
    ImFont* font = font_for(FontFamily::Proportional, STATUS_TEXT_SIZE);
    const ImVec2 size = text_size(FontFamily::Proportional, STATUS_TEXT_SIZE, text);
    painter.PushClipRect(bb.Min, bb.Max, true);
    // Rounding down keeps the text on a whole pixel row. Text taller than the rectangle gives a
    // negative offset and is cut at top and bottom by the clip.
    painter.AddText(font, STATUS_TEXT_SIZE, ImVec2(bb.Min.x, std::floor(bb.Min.y + (bb.GetHeight() - size.y) / 2)),
                    packed(STATUS_TEXT), text.data(), text.data() + text.size());
    painter.PopClipRect();
}

} // namespace

// The name is edited in place as the user types, whichever button follows. The code covers this
// frame alone: None when nothing is pressed, and the later test wins should two buttons report
// together.
SoundButton sound_dialog_ui(std::string& name) {
    static_text_at(u(4, 3, 148, 16), "Name of sound to be played back with the reminder:");
    text_edit_at(u(2, 22, 146, 12), name, SOUND_NAME_MAX_CHARS);
    SoundButton button = SoundButton::None;
    if (push_button_at(u(154, 2, 38, 14), "OK")) button = SoundButton::Ok;
    if (push_button_at(u(154, 20, 38, 14), "Cancel")) button = SoundButton::Cancel;
    if (push_button_at(u(2, 40, 50, 14), "&Browse...")) button = SoundButton::Browse;
    if (push_button_at(u(66, 40, 48, 14), "&Test...")) button = SoundButton::Test;
    if (push_button_at(u(128, 40, 64, 14), "&Record Sound...")) button = SoundButton::Record;
    return button;
}

// The fields and check boxes write straight into prefs while the dialog is open, so Cancel only
// reports its code and restores nothing here. A browse request travels apart from the returned
// button, in the optional that the file rows fill.
PrefsButton preferences_ui(PrefsState& prefs, std::optional<PrefsBrowse>& browse) {
    Settings& s = prefs.settings;
    static_text_at(u(8, 6, 46, 8), "File Type:");
    static_text_at(u(67, 6, 156, 8), "Path Pingwick uses to locate this file:");
    // Each row sets browse only on a press, so a value already in it stays until the caller clears
    // it.
    file_row(22, "&Reminder File:", s.reminder_file, PrefsBrowse::ReminderFile, browse);
    file_row(41, "&Event Log File:", s.log_file, PrefsBrowse::LogFile, browse);
    file_row(61, "&Sound Directory:", s.sound_dir, PrefsBrowse::SoundDir, browse);
    horizontal_line(5, 80, 273);
    check_box_at(u(6, 88, 120, 10), s.sound_enabled, "Sound &Output Enabled");
    check_box_at(u(6, 99, 120, 10), s.color_highlights, "&Use Color Highlights In List");
    check_box_at(u(6, 110, 120, 10), s.start_with_windows, "Start &with Windows");
    static_text_at(u(163, 95, 56, 16), "Animation Speed Factor:");
    // The speed is edited as text and not parsed here, so a half-typed number stays as typed.
    text_edit_at(u(163, 114, 20, 12), prefs.speed_text, SPEED_MAX_CHARS);
    static_text_at(u(185, 116, 8, 8), "%");
    PrefsButton button = PrefsButton::None;
    if (push_button_at(u(164, 132, 50, 14), "&Video Test")) button = PrefsButton::VideoTest;
    // Nothing is drawn in this space until a test result is set.
    if (prefs.video_result) static_text_at(u(6, 124, 150, 20), *prefs.video_result);
    if (push_button_at(u(222, 92, 56, 14), "OK")) button = PrefsButton::Ok;
    if (push_button_at(u(222, 110, 56, 14), "Cancel")) button = PrefsButton::Cancel;
    if (push_button_at(u(222, 128, 56, 14), "Help...")) button = PrefsButton::Help;
    return button;
}

// Two linked lists: the library chosen on the left picks which descriptions fill the right one.
// Both selections and the message text live in state, which the caller keeps between frames.
BrowserButton animation_browser_ui(BrowserState& state, const std::vector<std::string>& library_names,
                                   const std::vector<std::vector<std::string>>& descriptions,
                                   const std::string& library_status) {
    BrowserButton button = BrowserButton::None;
    static_text_at(u(4, 4, 182, 8), "Choose from the installed animated reminders:");
    // An animation index means something only within its own library, so a click here drops it
    // before the second list is drawn with the new rows.
    if (list_box_at(u(4, 20, 58, 92), "blibs", library_names, state.library).clicked) state.animation.reset();
    // Static, so that the reference below can bind to it without copying either vector.
    static const std::vector<std::string> NO_ROWS;
    // No library, or one without a description list, shows an empty box: with 3 lists, index 3
    // falls back to NO_ROWS.
    const std::vector<std::string>& rows = state.library && *state.library < descriptions.size()
                                               ? descriptions[*state.library]
                                               : NO_ROWS;
    // Activating a row gives the same code as the Test Now button; a button pressed below in the
    // same frame would replace it.
    if (list_box_at(u(65, 20, 190, 92), "banims", rows, state.animation).activated) button = BrowserButton::TestNow;
    static_text_at(u(5, 115, 50, 8), "Message Text:");
    text_edit_at(u(56, 113, 200, 12), state.text, BROWSER_TEXT_MAX_CHARS);
    if (push_button_at(u(4, 128, 58, 14), "&Close")) button = BrowserButton::Close;
    if (push_button_at(u(80, 128, 58, 14), "&New Reminder...")) button = BrowserButton::NewReminder;
    if (push_button_at(u(140, 128, 58, 14), "&Test Now...")) button = BrowserButton::TestNow;
    if (push_button_at(u(200, 128, 58, 14), "&Help...")) button = BrowserButton::Help;
    // The status text comes from the caller and is drawn whether or not a library is chosen.
    status_line(u(4, 144, 254, 9), library_status);
    return button;
}

} // namespace pingwick
