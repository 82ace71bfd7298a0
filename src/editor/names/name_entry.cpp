/*
 * Holds the name entry box's text, its highlighted completion and the chosen list entry, and turns
 * each user action into what the plant table should do. Type, Backspace, Choose and Edit reset the
 * state through Show and report the trimmed text through Edited. Enter reads a snapshot of the
 * table, may add the text to the shared NameList, and returns a NameEnterResult. Show always moves
 * the highlight to the end with no length, so Type sets its completion highlight only after
 * calling Show.
 */
#include "editor/names/name_entry.h"

#include "editor/names/name_list.h"
#include "editor/names/name_text.h"

namespace kep {

void NameEntry::Show(const QString& text, int selected) {
    text_ = text;
    highlightStart_ = static_cast<int>(text.size());
    highlightLength_ = 0;
    selected_ = selected;
}

void NameEntry::SetText(const QString& text) {
    Show(text, -1);
}

NameBoxEdit NameEntry::Edited(bool openList) const {
    return {TrimName(text_), openList};
}

NameBoxEdit NameEntry::Type(const QString& typed, bool dropDown) {
    // Typed characters replace the highlighted completion. With text "abc" highlighted from 1
    // (length 2), typing "x" keeps "a" and gives "ax". Without a highlight the whole text is kept.
    const QString text = text_.left(highlightLength_ > 0 ? highlightStart_ : text_.size()) + typed;
    // Every entry begins with nothing: an empty text completes to nothing.
    const int found = text.isEmpty() ? -1 : list_.FindPrefix(text);
    if (found < 0) {
        Show(text, -1);
        return Edited(dropDown);
    }
    // The typed part keeps the user's letter case; the rest comes from the entry.
    const QString& entry = list_.At(found);
    // Example: typing "ab" that matches the entry "Abcd" shows "abcd", with highlight start 2 and
    // length 2 over the completed "cd".
    Show(text + entry.mid(text.size()), found);
    highlightStart_ = static_cast<int>(text.size());
    highlightLength_ = static_cast<int>(entry.size() - text.size());
    return Edited(dropDown);
}

NameBoxEdit NameEntry::Backspace() {
    QString text = text_;
    if (highlightLength_ > 0) {
        text.truncate(highlightStart_);
    } else if (!text.isEmpty()) {
        // A surrogate pair is removed as a whole, so no lone high surrogate is left behind.
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text[text.size() - 2].isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    Show(text, -1);
    return Edited(false);
}

NameBoxEdit NameEntry::Choose(int index) {
    if (index < 0 || index >= list_.Count()) return Edited(false);
    Show(list_.At(index), index);
    return Edited(false);
}

NameBoxEdit NameEntry::Edit(const QString& text) {
    Show(text, -1);
    return Edited(false);
}

NameFocus NameEntry::FocusEnter(int column, const QString& cellText) {
    if (column != 1) return NameFocus::BackToTable;
    Show(TrimName(cellText), -1);
    return NameFocus::StayInBox;
}

void NameEntry::FocusExit() {
    Show(QString(), -1);
}

NameEnterResult NameEntry::Enter(const NameTableState& table, const NameEntryOptions& options) {
    NameEnterResult result;
    result.row = table.row;
    result.column = table.column;
    // A name already in the table sends the user to column 2 of the earlier row, with a beep and
    // the current name cell emptied. Nothing is added to the list.
    if (table.duplicateRow > 0) {
        result.beep = true;
        result.clearNameCell = true;
        result.row = table.duplicateRow;
        result.column = 2;
        result.focusTable = true;
        return result;
    }
    // A completed or chosen name is in the list already. Blank text is never added: an
    // Enter in an empty box must not grow the list with empty entries.
    const QString name = TrimName(text_);
    if (selected_ < 0 && options.addList && !name.isEmpty()) {
        list_.Add(name);
        result.addedToList = true;
    }
    if (options.nameOnly) {
        NameOnlyStep(table, result);
    } else if (table.column != table.lastColumn) {
        // Without name-only mode the cursor moves right only when the name cell holds text. At the
        // last column neither the cell nor the focus changes.
        if (!table.nameCell.isEmpty()) result.column = table.column + 1;
        result.focusTable = true;
    }
    return result;
}

void NameEntry::NameOnlyStep(const NameTableState& table, NameEnterResult& result) {
    int plantCount = table.plantCount;
    // A filled row beyond the plant count raises it. For example, a count of 3 with a name in row
    // 5 becomes 5, and the cursor goes to row 6.
    if (table.row > plantCount && !table.nameCell.isEmpty()) {
        plantCount = table.row;
        result.plantCount = plantCount;
    }
    // A row is appended only when Enter came from the last row. The box empties for the next name.
    result.appendRow = table.row == table.lastRow;
    result.row = plantCount + 1;
    result.column = 1;
    Show(QString(), -1);
}

int NameEntry::PageUp(int row, const std::function<QString(int)>& nameCell) {
    // At row 1 the row stays the same and the box keeps its text.
    if (row <= 1) return row;
    Show(nameCell(row - 1), -1);
    return row - 1;
}

int NameEntry::PageDown(int row, int lastRow, const std::function<QString(int)>& nameCell) {
    // At the last row the row stays the same, but the box still reloads that row's name cell.
    if (row < lastRow) ++row;
    Show(nameCell(row), -1);
    return row;
}

}  // namespace kep
