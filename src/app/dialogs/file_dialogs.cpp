#include "app/dialogs/file_dialogs.h"

namespace pingwick {

bool start_file_dialog(AppState& state, const platform::FileDialogRequest& request, FileChosen on_chosen) {
    if (state.dialogs.file_dialog) return false;
    state.dialogs.file_dialog = PendingFileDialog{std::make_shared<platform::FileDialog>(request),
                                                  std::move(on_chosen)};
    // A hook's answer (tests) or a failure to start is ready at once.
    poll_file_dialog(state);
    return true;
}

void poll_file_dialog(AppState& state) {
    if (!state.dialogs.file_dialog) return;
    std::optional<platform::FileDialogOutcome> outcome = state.dialogs.file_dialog->dialog->poll();
    if (!outcome) return;
    // Cleared first: what the choice does may start the next dialog.
    PendingFileDialog done = std::move(*state.dialogs.file_dialog);
    state.dialogs.file_dialog.reset();
    if (!outcome->error.empty()) {
        state.message_boxes.push_back({FILE_DIALOG_FAILED_TITLE, outcome->error, notice_kind()});
        return;
    }
    if (outcome->path && done.on_chosen) done.on_chosen(state, *outcome->path);
}

} // namespace pingwick
