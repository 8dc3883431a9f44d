/*
 * Carries out the List's button codes on AppState. act_on_list stores the row the List returned,
 * ties it to a reminder id, then dispatches. Edit, New and Copy hand replace_editor a working
 * reminder, not the live one, while deletion and export only begin here and wait for the user's
 * answer.
 */
#include "app/dialogs/reminder_list_acting.h"

#include "app/dialogs/file_dialogs.h"
#include "app/dialogs/open_editor.h"
#include "dialogs/editor_state.h"
#include "platform/files.h"

namespace pingwick {

namespace {

// resolve_list_selection can leave an out-of-range position in place, so the range is checked
// again before a button indexes the list.
std::optional<std::size_t> valid_selection(const AppState& state) {
    const auto& selection = state.dialogs.list_selection;
    if (selection && *selection < state.reminders.size()) return selection;
    return std::nullopt;
}

// `index` must be in range. Nothing is removed yet: the id travels with the question because rows
// may move before the answer.
void ask_to_delete(AppState& state, std::size_t index) {
    const Reminder& r = state.reminders[index];
    state.message_boxes.push_back({LIST_DELETE_TITLE,
                                   "Are you sure you wish to delete the current reminder \"" + r.name + "\"?",
                                   confirm_delete_kind(index, r.id)});
}

void copy_selected_reminder(AppState& state, std::size_t index) {
    Reminder copy = copy_reminder(state.reminders[index]);
    copy.name = copy_name(copy.name);
    // Not in the list until OK: a fresh id and no run-time state of its source.
    replace_editor(state.dialogs, editor_state_for(std::nullopt, std::move(copy)));
}

} // namespace

void resolve_list_selection(AppState& state) {
    auto& selection = state.dialogs.list_selection;
    auto& anchor = state.dialogs.list_selection_anchor;
    const auto& reminders = state.reminders;
    // Searches only if the anchor belongs to this position and the id there has changed. Selection
    // 2 with anchor (2, id 9) becomes 1 after row 0 is deleted; a selection newly set to 0 differs
    // from the anchor's 2 and stands.
    if (selection && anchor && anchor->first == *selection &&
        !(*selection < reminders.size() && reminders[*selection].id == anchor->second)) {
        selection = find_reminder(reminders, anchor->second);
    }
    // Anchors the row afresh, so the next call compares against the id found here now.
    if (selection && *selection < reminders.size()) {
        anchor = std::pair{*selection, reminders[*selection].id};
    } else {
        anchor.reset();
    }
}

void edit_selected_reminder(AppState& state) {
    if (const auto index = valid_selection(state)) {
        replace_editor(state.dialogs, editor_state_for(*index, copy_reminder(state.reminders[*index])));
    }
}

platform::FileDialogRequest export_dialog_request(std::uintptr_t owner) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.title = EXPORT_TITLE;
    request.filters = {{EXPORT_FILTER_NAME, {EXPORT_EXTENSION}}};
    request.proposed_name = EXPORT_PROPOSED_NAME;
    request.owner = owner;
    return request;
}

void export_reminders(AppState& state, const std::filesystem::path& path) {
    const std::string text = export_text(state.reminders, state.today);
    if (!platform::write_file_atomic(path, text)) state.save_error = EXPORT_WRITE_ERROR;
}

void act_on_list(AppState& state, ListButton code, bool dismissed, std::optional<std::size_t> selection,
                 std::uintptr_t owner) {
    // Resolving right after the write ties a newly clicked row to its id before the button acts on
    // it.
    state.dialogs.list_selection = selection;
    resolve_list_selection(state);
    // Done before the switch because a dismissal can arrive with code None, which returns at once.
    if (code == ListButton::Close || dismissed) state.dialogs.list_open = false;
    switch (code) {
    case ListButton::None: return;
    case ListButton::Edit: edit_selected_reminder(state); return;
    case ListButton::Delete:
        if (const auto index = valid_selection(state)) ask_to_delete(state, *index);
        return;
    case ListButton::New: replace_editor(state.dialogs, editor_state_for(std::nullopt, default_reminder())); return;
    case ListButton::Copy:
        if (const auto index = valid_selection(state)) copy_selected_reminder(state, *index);
        return;
    case ListButton::Help: state.dialogs.help_text = HelpTopic::General; return;
    case ListButton::ToggleDetails: state.dialogs.list_details = !state.dialogs.list_details; return;
    // The callback receives the state when it runs, so the export holds the list as it is then,
    // not as it was at the click.
    case ListButton::Export:
        // The export is written when the user has chosen where; a click while
        // a file dialog is open does nothing.
        (void)start_file_dialog(state, export_dialog_request(owner),
                                [](AppState& s, const std::filesystem::path& path) { export_reminders(s, path); });
        return;
    case ListButton::Close: return;
    }
}

} // namespace pingwick
