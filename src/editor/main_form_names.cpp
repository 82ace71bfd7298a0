/*
 * Connects the form to the plant-name list and the name entry box: loading and saving the list
 * file, the option toggles, and the box's focus, typing, choosing and key events. Each edit made
 * in nameBox_ comes back as a NameBoxEdit that ApplyNameBoxEdit writes into the current row's name
 * cell, also signalling whether the list should open. Enter builds a NameTableState snapshot of
 * the table, and ApplyNameEnter carries out the result on the table, the plant count and focus.
 * pendingTyped_ holds a character typed before the box got focus; GetNameListEnter uses it once
 * and GetNameListExit drops it.
 */
#include <QFileInfo>

#include "editor/main_form.h"
#include "editor/names/name_file.h"
#include "editor/qt_text.h"

namespace kep {
namespace {

// The box's object name, passed to SetInputMode.
const QString kNameBox = QStringLiteral("GetNameList");

}  // namespace

QString MainForm::DropListCaption() const {
    return options_.dropList ? QStringLiteral("on") : QStringLiteral("off");
}

void MainForm::SetNameStatus(const QString& panel3, const QString& panel4) {
    statusPanel3_ = panel3;
    statusPanel4_ = panel4;
    emit nameStatusChanged();
}

// The option and the box's drop-down flag are set together here.
void MainForm::SetDropList(bool on) {
    options_.dropList = on;
    nameBoxDropDown_ = on;
    Emit();
}

// ---- name list file ------------------------------------------------------------------

void MainForm::LoadNameList() {
    // Missing changes nothing, so the status panels keep their earlier text.
    switch (names_.LoadNameList(nameFile_)) {
        case NameLoad::Loaded:
            SetNameStatus(names_.SourceText(), names_.CountText());
            break;
        case NameLoad::Missing:
            break;
        case NameLoad::Failed:
            // The list keeps its names; only the option says something went wrong.
            options_.dropList = false;
            Emit();
            break;
    }
}

void MainForm::LoadDicItemClick() {
    // The dialog opens in the current list file's folder when its path is absolute, otherwise in
    // the last database folder.
    const QFileInfo current(nameFile_);
    FileDialogRequest request{QStringLiteral("デーベースファイルの指定"),
                              {QStringLiteral("植物名リストファイル (*.txt)")},
                              0,
                              QStringLiteral("txt"),
                              QStringLiteral("*.txt"),
                              current.isAbsolute() ? current.absolutePath() : dialogDirectory_};
    const auto chosen = platform_.OpenFileName(request);
    if (!chosen) return;
    // The new name is kept even if loading it fails.
    nameFile_ = *chosen;
    LoadNameList();
}

void MainForm::SaveDicItemClick() {
    const QFileInfo current(nameFile_);
    FileDialogRequest request{QString(),
                              {QStringLiteral("植物名リストファイル")},
                              0,
                              QStringLiteral("txt"),
                              QStringLiteral("namelist.txt"),
                              current.isAbsolute() ? current.absolutePath() : dialogDirectory_};
    const auto chosen = platform_.SaveFileName(request);
    if (!chosen) return;
    // The chosen name goes through NameFileSavePath before anything is written.
    SaveNameListTo(NameFileSavePath(*chosen));
}

bool MainForm::SaveNameListTo(const QString& path) {
    // The question comes only for an existing file; any answer but Yes writes nothing and returns
    // false.
    if (QFileInfo::exists(path)) {
        Question q{QStringLiteral("同名の辞書ファイルがあります、書き換えますか？"),
                   Buttons::YesAbort, MessageKind::Confirmation, At(100, 100)};
        if (platform_.Ask(q) != Answer::Yes) return false;
    }
    QString error;
    // The error text filled in by Save is shown unchanged.
    if (!names_.Save(path, &error)) {
        platform_.Error(error);
        return false;
    }
    return true;
}

// ---- option toggles ------------------------------------------------------------------

void MainForm::DropListClick() {
    SetDropList(!options_.dropList);
}

void MainForm::AddListClick() {
    options_.addList = !options_.addList;
    Emit();
}

void MainForm::KanaNameClick() {
    options_.kanaName = !options_.kanaName;
    // Katakana when the option is on, input mode off otherwise.
    nameBoxMode_ = options_.kanaName ? InputMode::Katakana : InputMode::Off;
    platform_.SetInputMode(kNameBox, nameBoxMode_);
    Emit();
    // Through the table into the box again, so the new mode applies at once.
    emit focusRequested(kFocusPlantTable, QString());
    emit focusRequested(kFocusNameBox, QString());
}

// ---- the name entry box --------------------------------------------------------------

void MainForm::GetNameListEnter() {
    // Taken and cleared in one step, so the pending character is used at most once.
    const QString typed = std::exchange(pendingTyped_, QString());
    const int column = table_.CurrentColumn();
    const QString cell = ToQString(table_.Cell(table_.CurrentRow(), 1));
    // The box may refuse focus for this column and name cell and send it back to the table.
    if (nameBox_.FocusEnter(column, cell) == NameFocus::BackToTable) {
        emit focusRequested(kFocusPlantTable, QString());
        return;
    }
    // The character that sent the user here is the first one typed into the box.
    if (!typed.isEmpty()) return ApplyNameBoxEdit(nameBox_.Type(typed, nameBoxDropDown_));
    emit nameBoxChanged(false);
}

void MainForm::GetNameListExit() {
    pendingTyped_.clear();
    nameBox_.FocusExit();
    emit nameBoxChanged(false);
}

void MainForm::ApplyNameBoxEdit(const NameBoxEdit& edit) {
    table_.SetNameFromBox(ToSjis(edit.cellText));
    emit nameBoxChanged(edit.openList);
}

void MainForm::GetNameListChange(const QString& typed) {
    ApplyNameBoxEdit(nameBox_.Type(typed, nameBoxDropDown_));
}

void MainForm::GetNameListChoose(int index) {
    ApplyNameBoxEdit(nameBox_.Choose(index));
}

void MainForm::GetNameListEdit(const QString& text) {
    ApplyNameBoxEdit(nameBox_.Edit(text));
}

void MainForm::GetNameListKeyDown(NameBoxKey key) {
    // Gives the name text of a row, so paging can look at names up or down the table.
    auto nameCell = [this](int row) { return ToQString(table_.Cell(row, 1)); };
    const int column = table_.CurrentColumn();
    // Enter and Backspace finish through their own steps; paging moves the current row, keeps the
    // column, then signals a closed list.
    switch (key) {
        case NameBoxKey::Enter:
            return NameBoxEnterKey();
        case NameBoxKey::Backspace:
            return ApplyNameBoxEdit(nameBox_.Backspace());
        case NameBoxKey::PageUp:
            table_.SetCurrentCell(nameBox_.PageUp(table_.CurrentRow(), nameCell), column);
            break;
        case NameBoxKey::PageDown:
            table_.SetCurrentCell(
                nameBox_.PageDown(table_.CurrentRow(), table_.PlantRows(), nameCell), column);
            break;
    }
    emit nameBoxChanged(false);
}

void MainForm::NameBoxEnterKey() {
    // With no plant rows there is nothing for Enter to confirm.
    if (table_.PlantRows() == 0) return;
    const int row = table_.CurrentRow();
    const SJIS& name = table_.Cell(row, 1);
    NameTableState table;
    table.row = row;
    table.column = table_.CurrentColumn();
    table.lastRow = table_.PlantRows();
    table.lastColumn = table_.LastColumn();
    table.plantCount = state_.plantCount;
    // An empty name is no plant, so it never matches an empty row above.
    table.duplicateRow = TrimBytes(name.view()).empty() ? 0 : table_.NameAlreadyExist();
    table.nameCell = ToQString(name);
    ApplyNameEnter(nameBox_.Enter(table, {options_.addList, options_.nameOnly}));
}

void MainForm::ApplyNameEnter(const NameEnterResult& result) {
    // The result is applied in order: beep, clearing, list count, plant count, row append, cell
    // move, focus.
    if (result.beep) platform_.Beep();
    if (result.clearNameCell) table_.SetNameFromBox(SJIS());
    if (result.addedToList) SetNameStatus(statusPanel3_, names_.CountText());
    // A name confirmed beyond the plant count is a plant, whether its codes come now or
    // later: the count follows at once, so a write never finds "no plants".
    int count = result.plantCount;
    const int row = table_.CurrentRow();
    // Example: plantCount 3, Enter on row 5 holding a name, result count -1 and no beep gives
    // count 5.
    if (count < 0 && !result.beep && row > state_.plantCount &&
        !TrimBytes(table_.Cell(row, 1).view()).empty()) {
        count = row;
    }
    // A negative count leaves the plant count as it is; OnPlantCountChanged runs only on a real
    // change.
    if (count >= 0 && count != state_.plantCount) {
        state_.plantCount = count;
        OnPlantCountChanged();
    }
    // The row is appended before moving, so result.row may be the new last row.
    if (result.appendRow) table_.AddPlantTable();
    table_.SetCurrentCell(result.row, result.column);
    if (result.focusTable) {
        emit focusRequested(kFocusPlantTable, QString());
    } else {
        emit nameBoxChanged(false);
    }
}

}  // namespace kep
