#pragma once

#include <QString>
#include <functional>

namespace kep {

class NameList;

// After the user changed the box text: what the table and the view do with it.
struct NameBoxEdit {
    QString cellText;       // the current row's name cell := this (the trimmed box text)
    bool openList = false;  // drop-down style: open the list if it is closed
};

// The plant table as the box sees it when Enter is pressed.
struct NameTableState {
    int row = 1;         // current row
    int column = 1;      // current column
    int lastRow = 1;     // the table's last plant row
    int lastColumn = 2;  // the table's last column
    int plantCount = 0;
    int duplicateRow = 0;  // NameAlreadyExist, after the cell took the box's name
    QString nameCell;      // the current row's name cell
};

struct NameEntryOptions {
    bool addList = false;   // AddList: new names go into the list
    bool nameOnly = false;  // NameOnly: names first, codes later
};

// What Enter asks of the table and the window, in this order: beep; empty the name cell;
// panel 4 (when addedToList); plant count; append a row; move the current cell; focus.
struct NameEnterResult {
    bool beep = false;           // the exclamation beep: the name is already in the table
    bool clearNameCell = false;  // the current row's name cell := empty
    bool addedToList = false;    // the box text went into the list: panel 4 := CountText()
    int plantCount = -1;         // the new plant count, -1 if unchanged
    bool appendRow = false;      // AddPlantTable
    int row = 0;                 // the new current cell
    int column = 0;
    bool focusTable = false;  // false: the focus stays in the box
};

// Where the focus goes when the box receives it.
enum class NameFocus { StayInBox, BackToTable };

// The name entry box GetNameList without its widget: the text, the highlighted completion,
// the selected list entry and what each key asks of the plant table. The view shows
// Text() with the highlight after every call and forwards the user's keys; the editor
// applies the results to its table.
class NameEntry {
  public:
    explicit NameEntry(NameList& list) : list_(list) {}

    const QString& Text() const { return text_; }
    int HighlightStart() const { return highlightStart_; }
    int HighlightLength() const { return highlightLength_; }
    // The list entry the text was completed from or chosen as; -1 if none. Only its being
    // set matters after the list has changed (it decides whether Enter adds the name).
    int SelectedIndex() const { return selected_; }

    // Program text: no rule runs and nothing is written to the table.
    void SetText(const QString& text);

    // Characters the user typed (a key, or what the input method committed): they replace
    // the highlight and the result is completed from the list.
    NameBoxEdit Type(const QString& typed, bool dropDown);
    // Removes the highlighted completion, or else the last character.
    NameBoxEdit Backspace();
    // An entry chosen from the open list.
    NameBoxEdit Choose(int index);
    // Any other change by the user (cutting, pasting, deleting inside the text).
    NameBoxEdit Edit(const QString& text);

    // GetNameListEnter: in the name column the box takes the cell's trimmed text.
    NameFocus FocusEnter(int column, const QString& cellText);
    // GetNameListExit: the box empties; the table keeps the name.
    void FocusExit();

    NameEnterResult Enter(const NameTableState& table, const NameEntryOptions& options);
    // Page Up/Down: the new current row; the box takes that row's name cell as it stands.
    int PageUp(int row, const std::function<QString(int)>& nameCell);
    int PageDown(int row, int lastRow, const std::function<QString(int)>& nameCell);

  private:
    NameBoxEdit Edited(bool openList) const;
    void Show(const QString& text, int selected);
    void NameOnlyStep(const NameTableState& table, NameEnterResult& result);

    NameList& list_;
    QString text_;
    int highlightStart_ = 0;
    int highlightLength_ = 0;
    int selected_ = -1;
};

}  // namespace kep
