// The notebook commands of the main window.
#include "editor/main_form.h"

namespace kep {

void MainForm::OpenMemoForm(const std::string& titleUtf8, NotebookMode mode) {
    notebook_.Open(titleUtf8, mode);
    notebookVisible_ = true;
    emit notebookChanged();
}

void MainForm::OpenNoteClick() {
    notebookVisible_ = true;
    emit notebookChanged();
}

void MainForm::MemoCloseBtnClick() {
    notebookVisible_ = false;
    emit notebookChanged();
}

void MainForm::CloseNoteClick() {
    MemoCloseBtnClick();
    if (!DatabaseOpen() || Changed() || state_.job == JobType::jadd) return;
    if (state_.currentRecord < 1 || state_.currentRecord > RecordCount()) return;
    if (db_->ReadReleve(state_.currentRecord, *releve_) >= 0) ShowReleve(0, 1);
}

}  // namespace kep
