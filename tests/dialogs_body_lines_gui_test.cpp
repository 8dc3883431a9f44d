// The dialogs' lines and field borders, drawn into real windows and read back
// pixel by pixel: dialog units put them at fractions of a pixel, and each
// must still come out as one crisp row or column.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/preferences.h"
#include "dialogs/reminder_editor.h"
#include "model/reminder.h"
#include "model/settings.h"
#include "support/window_host_suite.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_units.h"

namespace pingwick {
namespace {

using test::Pixel;
using test::pixel_at;

class DialogLinesTest : public test::WindowHostSuite {
protected:
    // Two frames of a dialog body in a window of its size in units; the second is read back.
    static std::optional<RgbaImage> body(const std::string& id, float width_units, float height_units,
                                         const std::function<void()>& draw) {
        const InnerSize size = dialog_window_size(width_units, height_units);
        WindowOptions o;
        o.title = id;
        o.width = size.width;
        o.height = size.height;
        o.x = 100;
        o.y = 100;
        for (int i = 0; i < 2; ++i) {
            host_->begin_frame();
            host_->window(id, o, [&](WindowFrame& f) {
                dialog_frame(f.input, [&] {
                    draw();
                    return 0;
                });
                f.capture = i == 1;
            });
            host_->end_frame(0);
        }
        return host_->take_capture();
    }
};

int grey(const Pixel& p) { return p.r == p.g && p.g == p.b ? p.r : -1; }

// The greys of a column's pixels from y0 to y1 that are not the dialog's silver.
std::vector<int> marks_down(const RgbaImage& image, int x, int y0, int y1) {
    std::vector<int> marks;
    for (int y = y0; y < y1; ++y) {
        if (grey(pixel_at(image, x, y)) != 192) marks.push_back(grey(pixel_at(image, x, y)));
    }
    return marks;
}

TEST_F(DialogLinesTest, PreferencesSeparatorIsOneGreyRow) {
    PrefsState prefs = prefs_dialog_from_settings(default_settings());
    std::optional<PrefsBrowse> browse;
    const auto image = body("prefs-lines", 283, 158, [&] { preferences_ui(prefs, browse); });
    ASSERT_TRUE(image);
    // The line at 80 units: 2 + 136 points down.
    EXPECT_EQ(marks_down(*image, 200, 130, 146), std::vector<int>{128});
}

TEST_F(DialogLinesTest, EditorsGroupEtchIsOneGreyAndOneWhiteRowAndItsDateFieldsHaveABorder) {
    Reminder reminder = default_reminder();
    std::string text;
    bool enabled = true;
    bool one_day = false;
    const auto image = body("editor-lines", 280, 260, [&] {
        reminder_editor_ui(reminder, text, enabled, one_day,
                           Date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{4}});
    });
    ASSERT_TRUE(image);
    // The Time group's frame starts 6 points below 85 units (2 + 144.5).
    EXPECT_EQ(marks_down(*image, 200, 148, 158), (std::vector<int>{128, 255}));
    // The first date field, from 89 units across and 47 down (2 + 142.4, 2 + 79.9),
    // 20.4 points high: the dark border of a text field at rest, then white.
    const int y = 92;
    EXPECT_EQ(grey(pixel_at(*image, 143, y)), 192);
    EXPECT_EQ(grey(pixel_at(*image, 144, y)), 64);
    EXPECT_EQ(grey(pixel_at(*image, 145, y)), 255);
    EXPECT_EQ(marks_down(*image, 150, 78, 84), (std::vector<int>{64, 255})) << "the top edge, then the field";
}

} // namespace
} // namespace pingwick
