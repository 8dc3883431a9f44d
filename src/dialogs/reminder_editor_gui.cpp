/*
 * Draws the reminder editor for one frame, each control working directly on the caller's reminder
 * and flags. Most clicks on radio buttons and boxes go to the rule functions of reminder_editor.h,
 * while the drop-downs store the picked position in the field themselves. The groups are drawn
 * from top to bottom and read the reminder afresh, so a change made higher up already shapes what
 * is drawn below it in the same frame. Push buttons act on nothing here except AM/PM; the others
 * only set the code returned at the end.
 */
#include "dialogs/reminder_editor.h"

#include <imgui.h>

#include <array>
#include <cmath>

#include "model/schedule_sentence.h"
#include "ui/control_drawing.h"
#include "ui/controls.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"
#include "ui/theme.h"
#include "ui/theme_style.h"

namespace pingwick {

namespace {

constexpr float DISABLED_ALPHA = 0.4f;

// Picks write the item's position; an interval list shows its value clamped.
template <typename Field>
void choice_field(const Rect& r, std::string_view id, Field& field, const std::vector<std::string>& items,
                  bool clamp_display) {
    // `shown` is a local copy, so clamping never alters the reminder by itself. A day_spec of 50
    // in the 32 items of the month day list shows position 31, "Last", and stays 50 until the user
    // picks an item.
    std::size_t shown = clamp_display ? shown_position(static_cast<std::uint16_t>(field), items)
                                      : static_cast<std::size_t>(field);
    if (choice_at(r, id, shown, items)) field = static_cast<Field>(shown);
}

void time_group(Reminder& r) {
    group_box_at(unit_rect(2, 85, 276, 30), "Time");
    choice_field(unit_rect(8, 95, 104, 12), "mode", r.time_kind, time_kind_items(), false);
    // Read after the "mode" drop-down, so a newly picked kind decides at once which of the fields
    // below are drawn.
    const TimeKind kind = r.time_kind;
    if (shows_time_of_day(kind)) {
        // The reminder keeps a 24-hour hour; the fields edit local copies in 12-hour form, and an
        // hour of 15 appears as 3 with PM. Nothing is written back unless a field or the AM/PM
        // button reports a change.
        const TwelveHourView view = twelve_hour_view(r.hour);
        int hour12 = view.hour;
        int minute = r.minute;
        bool changed = number_field_at(unit_rect(120, 95, 16, 12), "##hour", hour12, 1, 12, "%d");
        const ImRect colon = screen_rect(unit_rect(136, 95, 3, 12));
        // The text is drawn at the cursor, so the cursor is first moved to centre the colon in the
        // height of the fields; rounding down keeps it on a whole coordinate.
        ImGui::SetCursorScreenPos(
            ImVec2(colon.Min.x, std::floor(colon.Min.y + (colon.GetHeight() - theme::BODY_TEXT_SIZE) / 2)));
        ImGui::TextUnformatted(":");
        // The field call stands left of the ||. With `changed` first, an edit of the hour would
        // skip the call and the minute field would not be drawn in that frame.
        changed = number_field_at(unit_rect(139, 95, 16, 12), "##minute", minute, 0, 59, "%02d") || changed;
        const auto h = static_cast<std::uint16_t>(hour12);
        const auto m = static_cast<std::uint16_t>(minute);
        // The click is tested before `changed` and passes on the fields' current values, so an
        // hour or minute edited in the same frame goes along with the switch.
        if (push_button_at(unit_rect(156, 95, 20, 12), view.pm ? "PM" : "AM")) {
            toggle_half_of_day(r, h, m);
        } else if (changed) {
            set_time_of_day(r, h, m);
        }
    }
    if (kind == TimeKind::AtEvery)
        choice_field(unit_rect(116, 95, 64, 12), "every", r.every_choice, every_items(), false);
    if (kind == TimeKind::AboutEvery) {
        // AboutEvery and About keep their pick in the same field, about_choice, but with different
        // item lists.
        choice_field(unit_rect(116, 95, 64, 12), "abevery", r.about_choice, every_items(), false);
    }
    if (kind == TimeKind::About) {
        static_text_at(unit_rect(192, 97, 14, 8), "+/-");
        choice_field(unit_rect(208, 95, 66, 12), "about", r.about_choice, about_items(), false);
    }
    if (shows_preminder(kind)) {
        static_text_at(unit_rect(196, 87, 79, 8), "Pre-Minder Time:");
        int amount = r.preminder_amount;
        if (number_field_at(unit_rect(196, 100, 26, 12), "##preminder", amount, 0, 99, "%d")) {
            // The cast loses nothing, as the field's range of 0 to 99 fits in eight bits.
            r.preminder_amount = static_cast<std::uint8_t>(amount);
        }
        choice_field(unit_rect(224, 100, 50, 12), "preunit", r.preminder_unit, preminder_unit_items(), false);
    }
}

// The three radio buttons share day_spec, whose meaning follows the frequency: an interval
// position when daily, weekday bits when weekly, a day position when monthly. A value of 31 is
// Monday to Friday in one and "Last" in another, so each drop-down is drawn only under its own
// frequency.
void day_group(Reminder& r) {
    static constexpr std::array<const char*, 7> DAYS{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr std::array<float, 7> DAY_X{32, 61, 89, 120, 147, 170, 196};
    group_box_at(unit_rect(2, 115, 223, 53), "&Day");
    if (radio_button_at(unit_rect(8, 125, 34, 10), r.frequency == Frequency::Daily, "Every")) choose_daily(r);
    // The frequency is tested again instead of reusing the radio button's answer, so the drop-down
    // also stays in the frames without a click.
    if (r.frequency == Frequency::Daily) {
        choice_field(unit_rect(42, 124, 60, 12), "dayevery", r.day_spec, day_interval_items(), true);
    }
    if (radio_button_at(unit_rect(8, 139, 24, 10), r.frequency == Frequency::Weekly, "On")) choose_weekly(r);
    for (unsigned i = 0; i < DAYS.size(); ++i) {
        // The box gets a copy of the bit. Its new value is ignored; the click alone calls
        // toggle_weekday, which may also change the frequency.
        bool ticked = weekday_ticked(r, i);
        if (check_box_at(unit_rect(DAY_X[i], 139, 28, 10), ticked, DAYS[i])) toggle_weekday(r, i);
    }
    if (radio_button_at(unit_rect(8, 153, 34, 10), r.frequency == Frequency::Monthly, "On the")) choose_monthly(r);
    if (r.frequency == Frequency::Monthly) {
        choice_field(unit_rect(42, 153, 34, 12), "mday", r.day_spec, month_day_items(), true);
    }
    static_text_at(unit_rect(80, 155, 64, 8), "Day of the Month");
}

void month_group(Reminder& r, Date today) {
    static constexpr std::array<const char*, 12> MONTHS{"Jan",  "Feb", "Mar", "Apr", "May", "Jun",
                                                        "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr std::array<float, 6> MONTH_X{34, 64, 94, 122, 150, 180};
    group_box_at(unit_rect(2, 206, 223, 50), "&Month");
    if (radio_button_at(unit_rect(8, 217, 32, 10), !r.by_month_mask, "Every")) choose_month_interval(r);
    if (!r.by_month_mask) {
        choice_field(unit_rect(42, 216, 62, 12), "mevery", r.month_spec, month_interval_items(), true);
    }
    if (radio_button_at(unit_rect(8, 230, 24, 10), r.by_month_mask, "In")) choose_month_mask(r, today);
    for (unsigned i = 0; i < MONTHS.size(); ++i) {
        bool ticked = month_ticked(r, i);
        // The months fill two rows of six with shared columns: July, at index 6, takes x 34 like
        // January but y 244.
        const float y = i < 6 ? 230 : 244;
        if (check_box_at(unit_rect(MONTH_X[i % 6], y, 30, 10), ticked, MONTHS[i])) toggle_month(r, i);
    }
}

} // namespace

bool network_button(bool enabled, const Rect& rect, std::string_view label) {
    // BeginDisabled applies the style's disabled alpha when it is called, so the value must be
    // pushed before it. The pops then run in reverse order.
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, DISABLED_ALPHA);
    ImGui::BeginDisabled(!enabled);
    const bool clicked = push_button_at(rect, label);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    return clicked && enabled;
}

void week_group_ui(bool weekly, bool& by_week_of_month, std::uint16_t& week_spec) {
    static constexpr std::array<const char*, 5> WEEKS{"1st", "2nd", "3rd", "4th", "Last"};
    static constexpr std::array<float, 5> WEEK_X{46, 74, 100, 128, 152};
    // The rules work on a reminder; only its week fields matter here.
    Reminder r;
    // The scratch reminder is loaded from the two references and the rules change only it, so the
    // caller's values stay as they were until the end.
    r.by_week_of_month = by_week_of_month;
    r.week_spec = week_spec;
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, DISABLED_ALPHA);
    ImGui::BeginDisabled(!weekly);
    if (radio_button_at(unit_rect(8, 178, 34, 10), !r.by_week_of_month, "Every")) choose_week_interval(r);
    if (!r.by_week_of_month) {
        // week_spec has two readings: a position in this list under "Every", and one bit per week
        // box under "On the".
        choice_field(unit_rect(42, 177, 60, 12), "wkevery", r.week_spec, week_interval_items(), true);
    }
    if (radio_button_at(unit_rect(8, 191, 36, 10), r.by_week_of_month, "On the")) choose_weeks_of_month(r);
    for (unsigned i = 0; i < WEEKS.size(); ++i) {
        bool ticked = week_of_month_ticked(r, i);
        if (check_box_at(unit_rect(WEEK_X[i], 191, 28, 10), ticked, WEEKS[i])) toggle_week_of_month(r, i);
    }
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    // Unless weekly, the scratch copy is dropped, so the greyed controls cannot alter the stored
    // week fields.
    if (weekly) {
        by_week_of_month = r.by_week_of_month;
        week_spec = r.week_spec;
    }
}

void date_field_ui(float x, Date& date) {
    int month = static_cast<int>(static_cast<unsigned>(date.month()));
    int day = static_cast<int>(static_cast<unsigned>(date.day()));
    int year = static_cast<int>(date.year());
    // Both dates use the same field labels. The x position, 89 for the start and 197 for the end,
    // keeps their ImGui ids apart, so two dates must not share an x.
    ImGui::PushID(static_cast<int>(x));
    bool changed = number_field_at(unit_rect(x, 47, 20, 12), "##month", month, 1, 12, "%02d");
    changed = number_field_at(unit_rect(x + 20, 47, 18, 12), "##day", day, 1, 31, "%02d") || changed;
    changed = number_field_at(unit_rect(x + 38, 47, 26, 12), "##year", year, FIRST_YEAR, LAST_YEAR, "%d") || changed;
    ImGui::PopID();
    // An untouched date is never rebuilt. Changing the month of January 31, 2026 to 2 gives
    // February 28, and when no date can be built the old one stays.
    if (changed) {
        if (const auto rebuilt = rebuild_date(year, month, day)) date = *rebuilt;
    }
}

EditorButton reminder_editor_ui(Reminder& reminder, std::string& text, bool& enabled, bool& one_day, Date today) {
    EditorButton code = EditorButton::None;
    // Only records the code. Drawing goes on after a click, so the remaining controls still appear
    // and store their edits before the caller sees the code.
    auto button = [&](const Rect& rect, std::string_view label, EditorButton pressed) {
        if (push_button_at(rect, label)) code = pressed;
    };

    static_text_at(unit_rect(4, 6, 54, 8), "&Reminder Name:");
    text_edit_at(unit_rect(58, 4, 142, 12), reminder.name, NAME_MAX_CHARS);
    check_box_at(unit_rect(204, 1, 74, 10), enabled, "R&eminder Enabled");
    // The box works on a copy because set_one_day needs the old flag next to the new tick and sets
    // `one_day` itself.
    bool ticked = one_day;
    if (check_box_at(unit_rect(204, 12, 74, 10), ticked, "&One-Day Reminder")) set_one_day(reminder, one_day, ticked);
    static_text_at(unit_rect(3, 20, 169, 8), text_label(reminder.action));
    // The limit leaves room for the tag, which is kept out of `text`: with "<message>", nine
    // characters, 117 remain.
    text_edit_at(unit_rect(3, 29, 224, 12), text, text_limit(reminder.action));
    button(unit_rect(230, 28, 47, 14), "&Actions...", EditorButton::Actions);

    static_text_at(unit_rect(3, 49, 84, 8), date_label(one_day));
    date_field_ui(89, reminder.start_date);
    if (!one_day) {
        static_text_at(unit_rect(181, 49, 14, 8), "To:");
        date_field_ui(197, reminder.end_date);
    }
    {
        // Made from an adjusted copy, so the working reminder is not touched. The name, boxes and
        // dates above already count in this frame; edits in the groups below reach the sentence in
        // the next one.
        const std::string sentence = schedule_sentence(sentence_reminder(reminder, enabled, one_day));
        const ImRect bb = screen_rect(unit_rect(3, 62, 275, 22));
        ImGui::SetCursorScreenPos(bb.Min);
        ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(SENTENCE_COLOUR));
        wrapped_label(sentence, bb.GetWidth());
        ImGui::PopStyleColor();
    }

    time_group(reminder);
    day_group(reminder);
    group_box_at(unit_rect(2, 168, 180, 38), "&Week");
    // The frequency is read after day_group, so choosing "On" there enables these controls in the
    // same frame.
    week_group_ui(reminder.frequency == Frequency::Weekly, reminder.by_week_of_month, reminder.week_spec);
    month_group(reminder, today);

    button(unit_rect(230, 119, 47, 14), "&Test Now...", EditorButton::TestNow);
    button(unit_rect(230, 136, 47, 14), "&Sound...", EditorButton::Sound);
    (void)network_button(false, unit_rect(230, 153, 47, 14), "&Network...");
    group_box_at(unit_rect(184, 168, 94, 38), "M&issed Reminder");
    choice_field(unit_rect(190, 183, 84, 12), "missed", reminder.missed_policy, missed_items(), false);
    button(unit_rect(230, 209, 47, 14), "OK", EditorButton::Ok);
    button(unit_rect(230, 226, 47, 14), "Cancel", EditorButton::Cancel);
    button(unit_rect(230, 242, 47, 14), "&Help...", EditorButton::Help);
    return code;
}

} // namespace pingwick
