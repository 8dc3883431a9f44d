/*
 * Finds a page by name in a constant table whose rows point at small functions that fill in
 * state.dialogs and draw nothing themselves. These read the reminders, libraries and settings held
 * in the state, so those must be loaded before a row's function is called. The edit, action and
 * browser pages change nothing when their list is too short.
 */
#include "app/screenshot_pages.h"

#include "dialogs/editor_state.h"

namespace pingwick {

namespace {

void open_list(AppState& state) {
    state.dialogs.list_open = true;
    // Set explicitly, so the result does not depend on an earlier value.
    state.dialogs.list_details = false;
}

void open_details(AppState& state) {
    state.dialogs.list_open = true;
    state.dialogs.list_details = true;
}

// The sample file's second reminder; a file without one opens nothing.
void open_editor_page(AppState& state) {
    if (state.reminders.size() > 1) state.dialogs.editor = editor_state_for(1, copy_reminder(state.reminders[1]));
}

void open_action(AppState& state) {
    // With no library, size() - 1 would wrap to a huge index; with three, the last one, index 2,
    // is selected.
    if (state.libraries.empty()) return;
    ActionsState chooser;
    chooser.tab = ActionTab::AnimatedReminders;
    chooser.library_selection = state.libraries.size() - 1;
    chooser.animation_selection = 0;
    chooser.animation_text = "Lunch time!";
    state.dialogs.actions_dialog = std::move(chooser);
}

void open_sound(AppState& state) { state.dialogs.sound_dialog = "quipone.wav"; }

void open_prefs(AppState& state) { state.dialogs.prefs_dialog = prefs_dialog_from_settings(state.settings); }

void open_browser(AppState& state) {
    if (!state.libraries.empty()) state.dialogs.browser = BrowserState{state.libraries.size() - 1, 0, ""};
}

void open_browser_builtin(AppState& state) { state.dialogs.browser = BrowserState{0, 1, "Time for lunch, folks!"}; }

constexpr ScreenshotPage PAGES[] = {
    {"list", {488.8f, 248.8f}, open_list},       {"edit", {452.0f, 446.0f}, open_editor_page},
    {"prefs", {456.8f, 272.6f}, open_prefs},     {"sound", {317.6f, 99.2f}, open_sound},
    {"action", {432.8f, 289.6f}, open_action},   {"details", {488.8f, 344.0f}, open_details},
    {"browser", {420.0f, 267.5f}, open_browser}, {"browser-builtin", {420.0f, 267.5f}, open_browser_builtin},
};

} // namespace

std::span<const ScreenshotPage> screenshot_pages() { return PAGES; }

const ScreenshotPage* find_screenshot_page(std::string_view name) {
    // By reference, so the returned address is the table row's own and stays valid until the
    // program ends.
    for (const ScreenshotPage& page : PAGES)
        if (page.name == name) return &page;
    return nullptr;
}

} // namespace pingwick
