// The name entry box as the form sees it. Placeholders until the name list is wired in
// here: the box has no list and no completion, loads no list file, and does only the two
// steps a name needs to reach the table: its text goes into the current row's name cell,
// and Enter moves on to the first layer column.
#include "editor/main_form.h"
#include "editor/qt_text.h"

namespace kep {

void MainForm::LoadNameList() {}

QAbstractItemModel* MainForm::NameListModel() {
    return nullptr;
}

void MainForm::GetNameListEnter() {}

void MainForm::GetNameListExit() {}

void MainForm::GetNameListKeyPress(const QString&) {}

void MainForm::GetNameListChange(const QString& text) {
    table_.UserSetCell(table_.CurrentRow(), 1, ToSjis(text.trimmed()));
}

void MainForm::GetNameListChoose(int) {}

bool MainForm::GetNameListKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const int row = table_.CurrentRow();
    if (!table_.Cell(row, 1).empty() && table_.LastColumn() > 1) table_.SetCurrentCell(row, 2);
    emit focusRequested(kFocusPlantTable, QString());
    return true;
}

QString MainForm::NameListSource() const {
    return QStringLiteral("Internal List");
}

QString MainForm::NameListCount() const {
    return QStringLiteral("ready");
}

}  // namespace kep
