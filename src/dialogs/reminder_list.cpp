/*
 * Turns reminders into the texts, colours and scroll offsets of the List of Reminders and into its
 * text export. The functions keep no state and change no reminder; what depends on the current day
 * takes `today` as an argument. List rows and the export share the schedule sentence and the long
 * date format but treat names and actions differently: a row cuts the name and shows a pop-up's
 * tag, while the export keeps the full name and drops the tag. Lengths are counted in UTF-8
 * characters, not bytes.
 */
#include "dialogs/reminder_list.h"

#include <cmath>

#include "base/casemap.h"
#include "base/local_time.h"
#include "base/utf8.h"
#include "model/schedule_rules.h"
#include "model/schedule_sentence.h"

namespace pingwick {

namespace {

constexpr std::size_t ROW_NAME_CHARS = 30;
constexpr std::size_t ROW_NAME_AND_DOTS = 34;
constexpr std::size_t COPY_NAME_CHARS = 23;
constexpr std::size_t TITLE_PATH_CHARS = 61;
constexpr std::size_t EXPORT_NAME_WIDTH = 32;

// The action's part of a row: a message shows its text, a pop-up its tag in
// brackets before the text, anything else stands as it is.
std::string row_action_part(std::string_view action) {
    // The emptiness test must come first, since front() on an empty view is undefined.
    if (!action.empty() && action.front() == '<') {
        const std::size_t close = action.find('>');
        if (close == std::string_view::npos) return message_text(action);
        // Takes what lies between the brackets: in "<message>Hello" `close` is 8, and the seven
        // characters from position 1 give "message". Letter case does not matter in the comparison
        // below.
        const std::string_view tag = action.substr(1, close - 1);
        if (ascii_iequal(tag, "message")) return message_text(action);
        return "[" + std::string(tag) + "] " + message_text(action);
    }
    return std::string(action);
}

// A command stands whole; a message or pop-up gives its text without the tag.
std::string export_action(std::string_view action) {
    // An empty action is not taken for a command and goes to message_text with the tagged ones.
    if (!action.empty() && action.front() != '<') return std::string(action);
    return message_text(action);
}

} // namespace

std::string reminder_row_text(const Reminder& reminder) {
    const std::string_view name = utf8::take_chars(reminder.name, ROW_NAME_CHARS);
    const std::size_t n = utf8::count_chars(name);
    std::string row(name);
    row += ' ';
    // The name was cut to 30 characters, so this unsigned subtraction cannot wrap. A name of 10
    // characters gets 24 dots, which makes the action parts start at the same character.
    row.append(ROW_NAME_AND_DOTS - n, '.');
    row += ' ';
    row += row_action_part(reminder.action);
    return row;
}

std::string_view next_active_label(const Reminder& reminder) {
    return reminder.pending_today ? "Next Active Date (after today): " : "Next Active Date: ";
}

std::string long_date_text(Date date) {
    // Only the date is filled in; the format prints no time of day, so the other fields do not
    // show.
    LocalDateTime at;
    at.date = date;
    return format_local_time("%a, %B %d, %Y", at);
}

std::string next_active_text(const Reminder& reminder, Date today) {
    using namespace std::chrono;
    // sys_days turns both dates into day counts for the comparison. A one-day reminder dated today
    // or later passes on to the search below.
    if (reminder.start_date == reminder.end_date && sys_days{reminder.start_date} < sys_days{today}) {
        return "This reminder occurs on one day only";
    }
    if (const auto next = next_active_date(reminder, today)) return long_date_text(*next);
    return "More than a year from now";
}

float reminder_row_step(bool details) { return details ? DETAILS_ROW_HEIGHT + DETAILS_SEPARATOR_HEIGHT : ROW_HEIGHT; }

float scroll_keeping_top_row(float scroll_y, float from_step, float to_step) {
    // Written as negated comparisons so that not-a-number also ends at 0; a zero step never
    // reaches the division.
    if (!(scroll_y > 0) || !(from_step > 0)) return 0;
    // Half a point of slack: an offset a hair short of a row's top is that row.
    const float top_row = std::floor((scroll_y + 0.5f) / from_step);
    // Only whole rows carry over. Going from steps of 16 to 66, an offset of 40 lies in row 2 and
    // becomes 132, which puts that row's top at the edge.
    return top_row * to_step;
}

std::string reminder_details_text(const Reminder& reminder, std::string_view row_text, Date today) {
    std::string text(row_text);
    text += "\n      ";
    text += next_active_label(reminder);
    text += next_active_text(reminder, today);
    text += "\n      ";
    text += schedule_sentence(reminder);
    return text;
}

Rgba reminder_row_colour(const Reminder& reminder, bool color_highlights) {
    if (!color_highlights) return ROW_BLACK;
    if (reminder.disabled) return ROW_DISABLED_GREY;
    if (reminder.pending_today) return ROW_PENDING_BLUE;
    return ROW_BLACK;
}

std::string copy_name(std::string_view name) {
    return "Copy of " + std::string(utf8::take_chars(name, COPY_NAME_CHARS));
}

std::string reminder_list_title(std::string_view reminder_file) {
    const std::size_t n = utf8::count_chars(reminder_file);
    std::string_view tail = reminder_file;
    if (n > TITLE_PATH_CHARS) {
        // Skip whole characters from the front: the cut never splits one.
        const std::string_view head = utf8::take_chars(reminder_file, n - TITLE_PATH_CHARS);
        // The head is measured in characters but removed by its size in bytes. For a path of 70
        // characters, the first 9 go and 61 stay.
        tail = reminder_file.substr(head.size());
    }
    return "List of Reminders -- " + std::string(tail);
}

// Writes one block per reminder, closed by a blank line; the sound and next date lines appear only
// when there is something to show. An empty list gives an empty text.
std::string export_text(const std::vector<Reminder>& reminders, Date today) {
    std::string text;
    for (const Reminder& r : reminders) {
        text += r.name;
        const std::size_t n = utf8::count_chars(r.name);
        // The test keeps the unsigned subtraction from wrapping. A name of 32 characters or more
        // is written whole, and the single space that follows still parts it from the action.
        if (n < EXPORT_NAME_WIDTH) text.append(EXPORT_NAME_WIDTH - n, ' ');
        text += ' ';
        text += export_action(r.action);
        text += '\n';
        if (!r.sound.empty()) {
            text += "    Sound: ";
            text += r.sound;
            text += '\n';
        }
        text += "    ";
        text += schedule_sentence(r);
        text += '\n';
        if (const auto next = next_active_date(r, today)) {
            text += "    Next active date: ";
            text += long_date_text(*next);
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

} // namespace pingwick
