#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "editor/editor_state.h"
#include "editor/focus.h"
#include "store/panel_data.h"
#include "store/releve.h"

namespace kep {

// A cell of the data check's mark list (columns and rows as the table numbers them).
struct CheckMark {
    int column = 0;
    int row = 0;
    Colour colour;
};
constexpr int kMaxMarks = 20;

// Keys the table handles itself, before its cell editor.
enum class TableKey { Backspace, Delete, Tab, PageUp, PageDown, Enter };

// What a key, a typed character or a command asks of the window beyond the table.
struct TableOutcome {
    int focus = kFocusStay;  // kFocusNameBox, 2 (Edit2) ...
    QString nameBoxText;     // text the name entry box takes over with the focus
    bool beep = false;
};

// Pixel widths the view applies for a layer count.
struct TableGeometry {
    int layerColumnWidth;
    int nameColumnWidth;
    int windowWidth;
};
TableGeometry TableGeometryFor(int layerCount);

// The plant table PlantsTable as an item model. Model row i is plant row i + 1; column 0
// is the number column "Num.", column 1 the name, columns 2..1+L the layer columns of the
// layer set. Cells hold Shift-JIS bytes, so an untouched name is stored back unchanged.
// Internally rows are plant rows, counted from 1 as the relevé counts its plants.
class PlantTable : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Background of a cell as 0xRRGGBB (marks and the tint of changed cells), if any.
    static constexpr int TintRole = Qt::UserRole + 1;

    explicit PlantTable(EditorState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A cell the user finished editing (a name typed in place, a code).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int PlantRows() const { return static_cast<int>(rows_.size()); }
    int LayerColumns() const { return layerColumns_; }
    int LastColumn() const { return layerColumns_ + 1; }
    const SJIS& Cell(int row, int column) const;
    // Program text into a cell (text import, tests); no change rule runs.
    void SetCell(int row, int column, const SJIS& text);

    int CurrentRow() const { return curRow_; }
    int CurrentColumn() const { return curCol_; }
    void SetCurrentCell(int row, int column);

    // Table preparation.
    void SetNewTable(int rows, int layerCount);
    void SetTableData(const Releve& releve);
    void ClearPlantTable();
    bool AddPlantTable();
    // Row count for the species count confirmation; rows beyond keepUpTo are emptied.
    void ResizeRows(int rows, int keepUpTo);
    // Reshapes the layer columns for newCount; false when no transform applies.
    bool ChangeTableColum(int newCount);

    int NameAlreadyExist() const;

    // User input at the current cell.
    TableOutcome KeyDown(TableKey key, const Options& options);
    TableOutcome KeyPress(QChar ch, const Options& options);
    TableOutcome EnterRule(const Options& options);
    // Drag of a code from one layer cell to another; false when nothing moved.
    bool DragCode(int fromRow, int fromColumn, int toRow, int toColumn);
    // The cell the user typed in was changed to text.
    void UserSetCell(int row, int column, const SJIS& text);
    // The name entry box writes the name it holds into the current row's name cell. The
    // plant count stays: the box's Enter decides about it.
    void SetNameFromBox(const SJIS& name);

    // Row commands; false when the 360-plant limit stops them.
    bool InsertRow();
    void DeleteRow();
    // Names into the name cells from the current row down; false when the limit cut the list.
    bool PasteNames(const std::vector<SJIS>& names);
    SJIS CopyNames() const;
    void PaddingPlus();

    // Rows 1..count for storing.
    std::vector<PlantRow> RowsUpTo(int count) const;
    // Cells written back as the store normalised them.
    void TakeBackRows(const std::vector<PlantRow>& rows);

    const std::vector<CheckMark>& Marks() const { return marks_; }
    void SetMarks(std::vector<CheckMark> marks);
    void ClearMarks() { SetMarks({}); }
    // The tint of a cell: marks, then the changed colour (each ANDed over white).
    std::optional<Colour> TintOf(int row, int column) const;
    bool CellChanged(int row, int column) const;

  signals:
    // The plant count changed (the species counter and, with SpCount, Edit30 follow).
    void plantCountChanged();
    void currentCellChanged(int row, int column);

  private:
    bool IsCell(const QModelIndex& index) const;
    SJIS& CellRef(int row, int column);
    void EmitRow(int row);
    void RaisePlantCount(int row);
    void AfterUserEdit(int row, int column, const SJIS& before);
    void NoteEdit(int row, int column, const SJIS& before);
    void KeepRowBelow();
    void MoveTo(int row, int column);
    TableOutcome LayerKey(char c, const Options& options);
    bool AppendRowAtLimit();

    EditorState& state_;
    std::vector<PlantRow> rows_;   // rows_[r - 1] is plant row r
    std::vector<Onesp> baseline_;  // the plant array entry behind each row, as read
    int layerColumns_ = 5;
    int curRow_ = 1;
    int curCol_ = 1;
    std::vector<CheckMark> marks_;
};

}  // namespace kep
