/*
 * Holds the reminder editor's rules apart from any drawing: the item lists, the split of an action
 * into tag and text, the clock and date conversions, and the switches between kinds of schedule.
 * The choose, toggle and set functions change the working reminder in place. editor_to_reminder
 * then merges the editor's separate fields into a finished reminder, and check_edit tests such a
 * reminder against the list. The day, week and month numbers are either bit masks or plain values
 * depending on the frequency or flag beside them, so a function that changes the mode also resets
 * the number.
 */
#include "dialogs/reminder_editor.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "base/casemap.h"
#include "base/saturate.h"
#include "base/utf8.h"
#include "model/schedule_sentence.h"

namespace pingwick {

namespace {

using namespace std::chrono;

// 20 times 365 days, so about twenty years: the range given when the end date would not be later
// than the start.
constexpr int END_YEARS_DAYS = 7300;

// 32 items: position 0 is "01", position 30 is "31" and position 31 is "Last".
std::vector<std::string> numbered_days() {
    std::vector<std::string> items;
    for (int d = 1; d <= 31; ++d) items.push_back(fmt::format("{:02}", d));
    items.emplace_back("Last");
    return items;
}

// Counts in real days through sys_days, so month ends and leap years come out right.
Date days_after(Date date, int n) { return year_month_day{sys_days{date} + days{n}}; }

// The shift and the exclusive or work in a wider type, hence the cast back to 16 bits.
std::uint16_t flip(std::uint16_t value, unsigned bit) { return static_cast<std::uint16_t>(value ^ (1u << bit)); }

bool has_bit(std::uint16_t value, unsigned bit) { return (value >> bit) & 1u; }

} // namespace

// [SECTION] Codes and tables

const std::vector<std::string>& time_kind_items() {
    // Built on the first call and kept for the whole run, as in the list functions below, so
    // callers may hold the reference.
    static const std::vector<std::string> ITEMS(TIME_KIND_LABELS.begin(), TIME_KIND_LABELS.end());
    return ITEMS;
}

const std::vector<std::string>& every_items() {
    static const std::vector<std::string> ITEMS(PERIODS.begin(), PERIODS.end());
    return ITEMS;
}

const std::vector<std::string>& about_items() {
    static const std::vector<std::string> ITEMS(WINDOWS.begin(), WINDOWS.end());
    return ITEMS;
}

const std::vector<std::string>& preminder_unit_items() {
    static const std::vector<std::string> ITEMS(PRE_MINDER_UNIT_LABELS.begin(), PRE_MINDER_UNIT_LABELS.end());
    return ITEMS;
}

const std::vector<std::string>& day_interval_items() {
    static const std::vector<std::string> ITEMS{"Day",       "Other day", "Third day",    "Fourth day",
                                                "Fifth day", "Sixth day", "Seventh day",  "Eighth day",
                                                "Ninth day", "Tenth day", "Eleventh day", "Twelfth day"};
    return ITEMS;
}

const std::vector<std::string>& month_day_items() {
    static const std::vector<std::string> ITEMS = numbered_days();
    return ITEMS;
}

const std::vector<std::string>& week_interval_items() {
    static const std::vector<std::string> ITEMS{"Week",       "Other week", "Three weeks",
                                                "Four weeks", "Five weeks", "Six weeks"};
    return ITEMS;
}

const std::vector<std::string>& month_interval_items() {
    static const std::vector<std::string> ITEMS{"Month",       "Other month", "Three months",
                                                "Four months", "Five months", "Six months"};
    return ITEMS;
}

const std::vector<std::string>& missed_items() {
    static const std::vector<std::string> ITEMS(MISSED_POLICY_LABELS.begin(), MISSED_POLICY_LABELS.end());
    return ITEMS;
}

// A value past the end shows the last item: 40 in a list of 12 gives position 11. The empty list
// is handled first because size() - 1 would wrap round there.
std::size_t shown_position(std::uint16_t value, const std::vector<std::string>& items) {
    if (items.empty()) return 0;
    return std::min<std::size_t>(value, items.size() - 1);
}

// [SECTION] Top of the dialog

bool is_command_action(std::string_view action) { return !action.empty() && action.front() != '<'; }

// An empty action counts as a message, since a command needs at least one character and a first
// one other than '<'.
std::string_view text_label(std::string_view action) {
    return is_command_action(action) ? "&Command to Execute:" : "Rem&inder Message Text:";
}

// "<message>Tea" gives "<message>", brackets included; a command, or a '<' that is not closed,
// gives an empty view. The result points into the caller's string and must not outlive it.
std::string_view action_tag(std::string_view action) {
    if (action.empty() || action.front() != '<') return {};
    const std::size_t close = action.find('>');
    if (close == std::string_view::npos) return {};
    return action.substr(0, close + 1);
}

// The tag and the text share one allowance: "<message>" uses 9 characters of TEXT_MAX_CHARS and
// leaves the rest for typing.
std::size_t text_limit(std::string_view action) {
    // A tag longer than the field (a hand-made file) leaves no room, never a
    // negative one.
    const std::size_t tag = utf8::count_chars(action_tag(action));
    return tag >= TEXT_MAX_CHARS ? 0 : TEXT_MAX_CHARS - tag;
}

std::string_view date_label(bool one_day) { return one_day ? "Reminder Date:" : "Valid Dates Range From:"; }

// Applies the two tick boxes to a copy, so the working reminder keeps its own end date while
// One-Day is ticked.
Reminder sentence_reminder(const Reminder& reminder, bool enabled, bool one_day) {
    Reminder copy = reminder;
    copy.disabled = !enabled;
    if (one_day) copy.end_date = copy.start_date;
    return copy;
}

void set_one_day(Reminder& reminder, bool& one_day, bool ticked) {
    // Only a real change from ticked to unticked can move the end date, and only when the range
    // holds a single day or runs backwards. Ticking leaves end_date alone; editor_to_reminder sets
    // it when storing.
    if (!ticked && one_day && sys_days{reminder.start_date} >= sys_days{reminder.end_date}) {
        reminder.end_date = days_after(reminder.start_date, END_YEARS_DAYS);
    }
    one_day = ticked;
}

// [SECTION] Time

bool shows_time_of_day(TimeKind kind) {
    return kind == TimeKind::At || kind == TimeKind::AtShutdownAfter || kind == TimeKind::About;
}

bool shows_preminder(TimeKind kind) { return kind == TimeKind::At || kind == TimeKind::AtFirstStartupOfDay; }

TwelveHourView twelve_hour_view(std::uint16_t hour) {
    TwelveHourView view;
    view.pm = hour >= 12;
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 15 becomes 3 PM.
    const unsigned h = view.pm ? hour - 12u : hour;
    view.hour = static_cast<std::uint16_t>(h == 0 ? 12 : h);
    return view;
}

// Inverse of twelve_hour_view: the remainder turns 12 into 0, so 12 AM gives 0, 12 PM gives 12 and
// 3 PM gives 15.
std::uint16_t hour_of(std::uint16_t hour12, bool pm) { return static_cast<std::uint16_t>(hour12 % 12 + (pm ? 12 : 0)); }

// The old half comes from the stored hour, while hour and minute come from the arguments. With 15
// stored and 3 passed in, the hour becomes 3; a second call makes it 15 again.
void toggle_half_of_day(Reminder& reminder, std::uint16_t hour12, std::uint16_t minute) {
    const bool was_pm = twelve_hour_view(reminder.hour).pm;
    reminder.hour = hour_of(hour12, !was_pm);
    reminder.minute = minute;
}

// Keeps the stored half of the day: with 15 stored, passing 4 gives 16.
void set_time_of_day(Reminder& reminder, std::uint16_t hour12, std::uint16_t minute) {
    reminder.hour = hour_of(hour12, twelve_hour_view(reminder.hour).pm);
    reminder.minute = minute;
}

std::string format_two_digits(double value) { return fmt::format("{:02}", saturate_cast<std::int32_t>(value)); }

// [SECTION] Dates

std::optional<Date> rebuild_date(int year, int month, int day) {
    // A day below 1 is refused, but one too high for its month is lowered below.
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    // 31 April gives 30 April, 30 February the 29th or the 28th.
    for (int d = day; d >= std::min(day, 28); --d) {
        const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(d)}};
        // The first valid day from the top wins. The loop stops at 28, which every month has; a
        // day of 28 or less is tried just once.
        if (date.ok()) return date;
    }
    return std::nullopt;
}

// [SECTION] Day, week and month rules

void choose_daily(Reminder& reminder) {
    // Choosing the current frequency again must not wipe the user's day choice, so it returns
    // early. A real switch resets day_spec, because a weekly mask makes no sense as a daily or
    // monthly value.
    if (reminder.frequency == Frequency::Daily) return;
    reminder.frequency = Frequency::Daily;
    reminder.day_spec = 0;
}

void choose_weekly(Reminder& reminder) {
    if (reminder.frequency == Frequency::Weekly) return;
    reminder.frequency = Frequency::Weekly;
    // 31 is binary 11111: the first five weekday bits ticked, so a fresh weekly rule already
    // passes check_edit's weekday test.
    reminder.day_spec = 31;
}

void choose_monthly(Reminder& reminder) {
    if (reminder.frequency == Frequency::Monthly) return;
    reminder.frequency = Frequency::Monthly;
    reminder.day_spec = 0;
}

// Ticking a weekday under another frequency switches to weekly with that day alone, not with
// choose_weekly's five days, as the old day_spec was no mask. Under weekly it flips the one bit,
// which may leave no day ticked; check_edit catches that.
void toggle_weekday(Reminder& reminder, unsigned day) {
    if (reminder.frequency == Frequency::Weekly) {
        reminder.day_spec = flip(reminder.day_spec, day);
    } else {
        reminder.frequency = Frequency::Weekly;
        reminder.day_spec = static_cast<std::uint16_t>(1u << day);
    }
}

// The frequency is tested first because the same bits may be set in a daily or monthly value,
// where they are not weekdays.
bool weekday_ticked(const Reminder& reminder, unsigned day) {
    return reminder.frequency == Frequency::Weekly && has_bit(reminder.day_spec, day);
}

// Leaving the week mask resets week_spec to 0, so that the old bits are not taken for an interval.
void choose_week_interval(Reminder& reminder) {
    if (!reminder.by_week_of_month) return;
    reminder.by_week_of_month = false;
    reminder.week_spec = 0;
}

void choose_weeks_of_month(Reminder& reminder) {
    if (reminder.by_week_of_month) return;
    reminder.by_week_of_month = true;
    // Bit 0, the first week, so the new mask does not start out empty.
    reminder.week_spec = 1;
}

// Follows toggle_weekday: the first tick replaces an interval with a one-week mask, and later ones
// flip single bits.
void toggle_week_of_month(Reminder& reminder, unsigned week) {
    if (reminder.by_week_of_month) {
        reminder.week_spec = flip(reminder.week_spec, week);
    } else {
        reminder.by_week_of_month = true;
        reminder.week_spec = static_cast<std::uint16_t>(1u << week);
    }
}

bool week_of_month_ticked(const Reminder& reminder, unsigned week) {
    return reminder.by_week_of_month && has_bit(reminder.week_spec, week);
}

// Clears month_spec with the flag, for the same reason as choose_week_interval.
void choose_month_interval(Reminder& reminder) {
    if (!reminder.by_month_mask) return;
    reminder.by_month_mask = false;
    reminder.month_spec = 0;
}

void choose_month_mask(Reminder& reminder, Date today) {
    if (reminder.by_month_mask) return;
    reminder.by_month_mask = true;
    // Months count from 1 and bits from 0, so in March the mask starts as 1 << 2, which is 4.
    reminder.month_spec = static_cast<std::uint16_t>(1u << (static_cast<unsigned>(today.month()) - 1));
}

// Here month is a bit position from 0, so 0 is January and 11 December.
void toggle_month(Reminder& reminder, unsigned month) {
    if (reminder.by_month_mask) {
        reminder.month_spec = flip(reminder.month_spec, month);
    } else {
        reminder.by_month_mask = true;
        reminder.month_spec = static_cast<std::uint16_t>(1u << month);
    }
}

bool month_ticked(const Reminder& reminder, unsigned month) {
    return reminder.by_month_mask && has_bit(reminder.month_spec, month);
}

// [SECTION] Storing

Reminder editor_to_reminder(const EditorState& editor) {
    // Starts from the whole working copy, so the fields without a separate editor value pass
    // through unchanged, the id among them.
    Reminder r = editor.reminder;
    r.disabled = !editor.enabled;
    // The kind of action is judged by the working copy, not by the typed text: a command stays a
    // command, and text that begins with '<' cannot replace an existing tag.
    const std::string_view tag = action_tag(editor.reminder.action);
    if (!tag.empty()) {
        r.action = std::string(tag) + editor.text;
    } else if (is_command_action(editor.reminder.action)) {
        r.action = editor.text;
    } else {
        // Reached for an empty action or a '<' that is not closed; both are stored as a plain
        // message.
        r.action = "<message>" + editor.text;
    }
    if (editor.one_day) {
        r.end_date = r.start_date;
    } else if (sys_days{r.start_date} >= sys_days{r.end_date}) {
        // Without One-Day, equal dates would read as a one-day reminder the next time the editor
        // opens, so they are spread apart just like reversed ones.
        r.end_date = days_after(r.start_date, END_YEARS_DAYS);
    }
    return r;
}

// Returns the first problem found, or none when the reminder may be stored. Pass the stored
// reminder's id as self when editing; without it, every reminder in the list counts as a rival for
// the name.
std::optional<EditorMessage> check_edit(const Reminder& reminder, const std::vector<Reminder>& reminders,
                                        std::optional<std::uint64_t> self) {
    const std::string_view name = utf8::trim(reminder.name);
    if (name.empty()) return EditorMessage{NAME_MISSING_TITLE, NAME_MISSING_TEXT};
    for (const Reminder& other : reminders) {
        // Otherwise a reminder saved under its own unchanged name would clash with itself.
        if (self && other.id == *self) continue;
        if (ascii_iequal(name, other.name)) return EditorMessage{NAME_NOT_UNIQUE_TITLE, NAME_NOT_UNIQUE_TEXT};
    }
    // The masks here cover the bits that have a meaning: 0x7f for seven weekdays, 0x1f for five
    // week choices and 0xfff for twelve months. Stray higher bits do not count as a choice.
    if (reminder.frequency == Frequency::Weekly && (reminder.day_spec & 0x7f) == 0) {
        return EditorMessage{NOT_VALID_TITLE, NO_WEEKDAY_TEXT};
    }
    // Weeks of the month matter only to a weekly rule, so an empty week mask left behind under
    // another frequency does not block storing.
    if (reminder.frequency == Frequency::Weekly && reminder.by_week_of_month && (reminder.week_spec & 0x1f) == 0) {
        return EditorMessage{NOT_VALID_TITLE, NO_WEEK_TEXT};
    }
    // Unlike the week test, this one applies to every frequency.
    if (reminder.by_month_mask && (reminder.month_spec & 0xfff) == 0) {
        return EditorMessage{NOT_VALID_TITLE, NO_MONTH_TEXT};
    }
    // The file keeps 127 characters of action; a longer one would be cut on
    // saving and break after a restart.
    if (utf8::count_chars(reminder.action) > ACTION_MAX_CHARS) {
        return EditorMessage{ACTION_TOO_LONG_TITLE, ACTION_TOO_LONG_TEXT};
    }
    return std::nullopt;
}

} // namespace pingwick
