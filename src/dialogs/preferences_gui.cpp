/*
 * Draws the body of Edit Preferences for one frame and tells the caller what was clicked. The
 * controls write straight into the PrefsState passed in, while clicks are only reported: a Browse
 * click through `browse`, the rest through the returned code. The speed stays as typed text here,
 * and the video test's result is read from the state, not made.
 */
#include "dialogs/preferences.h"

#include <imgui.h>

#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"

namespace pingwick {

namespace {

constexpr Rgba LINE_GREY{128, 128, 128, 255};

Rect u(float x, float y, float w, float h) { return unit_rect(x, y, w, h); }

// Paints straight into the window's draw list, so the dialog units have to be shifted by the
// origin and scaled here. The line at x 5 with length 273 ends at unit 278.
void horizontal_line(float x, float y, float length) {
    const ImVec2 o = control_origin();
    paint_horizontal_line(*ImGui::GetWindowDrawList(), o.x + x * DIALOG_SCALE.x, o.x + (x + length) * DIALOG_SCALE.x,
                          o.y + y * DIALOG_SCALE.y, LINE_GREY);
}

// One file row of Edit Preferences: label, field and its Browse button.
void file_row(float y, std::string_view label, std::string& field, PrefsBrowse row,
              std::optional<PrefsBrowse>& browse) {
    // The offsets centre the three parts on one line: for y 22 the label covers 24 to 32, the
    // field 22 to 34 and the button 21 to 35.
    static_text_at(u(7, y + 2, 58, 8), label);
    text_edit_at(u(67, y, 162, 12), field, PREFS_PATH_MAX_CHARS);
    // The button's identity follows its rectangle, so the three stay apart.
    if (push_button_at(u(234, y - 1, 44, 14), "Browse...")) browse = row;
}

} // namespace

// `browse` is written only on a click and never cleared here, so the caller must empty it before a
// frame to tell a new click from an old one.
PrefsButton preferences_ui(PrefsState& prefs, std::optional<PrefsBrowse>& browse) {
    Settings& s = prefs.settings;
    static_text_at(u(8, 6, 46, 8), "File Type:");
    static_text_at(u(67, 6, 156, 8), "Path Pingwick uses to locate this file:");
    file_row(22, "&Reminder File:", s.reminder_file, PrefsBrowse::ReminderFile, browse);
    file_row(41, "&Event Log File:", s.log_file, PrefsBrowse::LogFile, browse);
    file_row(61, "&Sound Directory:", s.sound_dir, PrefsBrowse::SoundDir, browse);
    horizontal_line(5, 80, 273);
    check_box_at(u(6, 88, 120, 10), s.sound_enabled, "Sound &Output Enabled");
    check_box_at(u(6, 99, 120, 10), s.color_highlights, "&Use Color Highlights In List");
    check_box_at(u(6, 110, 120, 10), s.start_with_windows, "Start &with Windows");
    static_text_at(u(163, 95, 56, 16), "Animation Speed Factor:");
    text_edit_at(u(163, 114, 20, 12), prefs.speed_text, SPEED_MAX_CHARS);
    static_text_at(u(185, 116, 8, 8), "%");
    PrefsButton button = PrefsButton::None;
    if (push_button_at(u(164, 132, 50, 14), "&Video Test")) button = PrefsButton::VideoTest;
    if (prefs.video_result) static_text_at(u(6, 124, 150, 20), *prefs.video_result);
    if (push_button_at(u(222, 92, 56, 14), "OK")) button = PrefsButton::Ok;
    if (push_button_at(u(222, 110, 56, 14), "Cancel")) button = PrefsButton::Cancel;
    if (push_button_at(u(222, 128, 56, 14), "Help...")) button = PrefsButton::Help;
    return button;
}

} // namespace pingwick
