/*
 * Holds the help window's two texts as views of string literals and picks one of them by topic.
 */
#include "dialogs/help_texts.h"

namespace pingwick {

// Adjacent literals are joined with nothing between them, so a sentence that runs on to the next
// source line needs its trailing space, and a visible line break needs an explicit \n. An empty
// line between paragraphs is a lone "\n" after a line that already ended in one.
const std::string_view GENERAL_HELP =
    "Pingwick keeps track of recurring events and reminds you of them.\n"
    "\n"
    "Setup Reminders... opens the List of Reminders. From there you can make a New reminder, Edit, Copy or Delete "
    "one, and Export the list to a text file. Details>> shows when each reminder will next happen.\n"
    "\n"
    "In the reminder editor, the blue sentence reads out when the reminder will happen. Change the Time, Day, Week "
    "and Month choices and read the sentence to check. Actions... chooses what happens: a message box, opening a "
    "file or program, a Start menu item, or an animated pop-up. Sound... picks a sound to play with it.\n"
    "\n"
    "Browse Animation... shows every pop-up: the built-in ones and the two cartoon libraries, which are installed "
    "with Pingwick along with their voices and sound effects.\n"
    "\n"
    "Done tucks the window away; keep Pingwick running so your reminders can happen. Reminders set \"At Windows "
    "Shutdown\" happen when you close Pingwick.";

// Describes choices whose lists and rules live in the reminder editor, so a change there, say to
// the longest day interval or the weeks of the month, may need new wording here.
const std::string_view EDITOR_HELP =
    "Reminder Name: a unique name for the reminder.\n"
    "Reminder Enabled: untick to keep a reminder without it happening.\n"
    "One-Day Reminder: the reminder happens on one date only.\n"
    "\n"
    "Time: At a time; At Every 15 minutes to 12 hours; at startup or shutdown; About a time (a random time within "
    "the +/- range); or About Every so often (at random).\n"
    "Pre-Minder Time: an early warning before an \"At\" reminder.\n"
    "\n"
    "Day: every day or every few days; on chosen weekdays; or on the Nth (or last) day of the month.\n"
    "Week: with weekdays, every week or every few weeks, or only in the 1st..4th or last week of the month.\n"
    "Month: every month or every few months, or only in the chosen months.\n"
    "\n"
    "Missed Reminder: what to do when Pingwick wasn't running at the reminder's time.";

// Any topic other than Editor falls back to the general text. The literals last for the whole run,
// so the view returned can be kept.
std::string_view help_text_of(HelpTopic topic) { return topic == HelpTopic::Editor ? EDITOR_HELP : GENERAL_HELP; }

} // namespace pingwick
