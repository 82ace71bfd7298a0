/*
 * Holds a relevé's plant table as a Qt table model. Column 0 is the row number, column 1 the
 * Shift-JIS plant name, and the remaining columns are layer cells holding dominance codes. The
 * table's own methods use 1-based rows, so table row r is model row r - 1. It shares EditorState
 * with the editor: it reads job and layerCount, raises and lowers plantCount, and sets
 * tableChanged and rowsChanged. Edits go through CellRef and then AfterUserEdit or NoteEdit, which
 * compare against the baseline kept by SetTableData to mark changes and tint cells.
 */
#include "editor/plant_table.h"

#include <algorithm>

#include "editor/plant_table_reshape.h"
#include "editor/qt_text.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

// Bytes outside this set are dropped from a layer cell, or ignored when typed.
constexpr std::string_view kDominanceChars = "*+123456rce";

// A row has one empty cell for each layer column.
PlantRow EmptyRow(int layers) {
    return PlantRow{SJIS(), std::vector<SJIS>(layers)};
}

// A name is what fits the 28-byte name of a plant entry, in whole characters.
SJIS NameCut(const SJIS& name) {
    return CutToWholeCharacters(name, kNameWidth);
}

// The walk goes forward from the start because a trail byte cannot be told apart from a single
// byte when reading backwards. An empty text stays empty.
SJIS WithoutLastCharacter(const SJIS& text) {
    std::size_t at = 0;
    std::size_t last = 0;
    while (at < text.size()) {
        last = at;
        at += IsLeadByte(text.at(at)) ? 2 : 1;
    }
    return text.Sub(0, last);
}

// Characters a layer cell accepts; ';' is taken as '+'.
SJIS LayerText(const SJIS& text) {
    std::string kept;
    for (char c : text.bytes()) {
        if (c == ';') c = '+';
        if (kDominanceChars.find(c) != std::string_view::npos) kept += c;
    }
    return SJIS::Ascii(kept);
}

}  // namespace

TableGeometry TableGeometryFor(int layerCount) {
    // Seven layers has its own values; any count other than 1, 2, 3 or 7 takes the default.
    switch (layerCount) {
        case 1:
            return {22, 300, 796};
        case 2:
            return {22, 280, 796};
        case 3:
            return {21, 260, 796};
        case 7:
            return {20, 220, 800};
        default:
            return {20, 220, 796};
    }
}

PlantTable::PlantTable(EditorState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {
    // A new table starts with 20 empty rows.
    SetNewTable(20, state_.layerCount);
}

int PlantTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlantRows();
}

int PlantTable::columnCount(const QModelIndex& parent) const {
    // The number column and the name column come before the layer columns.
    return parent.isValid() ? 0 : layerColumns_ + 2;
}

bool PlantTable::IsCell(const QModelIndex& index) const {
    // Rejects indexes that belong to another model or fall outside the current rows and columns.
    return index.isValid() && index.model() == this && index.row() < PlantRows() &&
           index.column() <= LastColumn();
}

QVariant PlantTable::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    // Model rows are 0-based and table rows 1-based. Column 0 shows the row number right-aligned
    // to width 4.
    const int row = index.row() + 1;
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 0) return ToQString(RightAlignedNumber(row, 4));
        return ToQString(Cell(row, column));
    }
    if (role == TintRole) {
        // A cell with no mark and no change gets no tint value.
        if (auto tint = TintOf(row, column)) return tint->Rgb();
    }
    return {};
}

QVariant PlantTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section == 0) return QStringLiteral("Num.");
    if (section == 1) return QStringLiteral("　Plant name");
    const auto titles = LayerTitlesFor(layerColumns_);
    const auto j = static_cast<std::size_t>(section - 2);
    // A section beyond the known layer titles has no header.
    if (j < titles.size()) return QString::fromLatin1(titles[j].data(), titles[j].size());
    return {};
}

Qt::ItemFlags PlantTable::flags(const QModelIndex& index) const {
    if (!IsCell(index)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The number column can be selected but never edited.
    if (index.column() >= 1) f |= Qt::ItemIsEditable;
    return f;
}

bool PlantTable::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !IsCell(index)) return false;
    if (index.column() < 1) return false;
    // Edits from the view follow the same rules as typing: a name is cut to the name width, and a
    // layer cell keeps only dominance characters.
    UserSetCell(index.row() + 1, index.column(), ToSjis(value.toString()));
    return true;
}

const SJIS& PlantTable::Cell(int row, int column) const {
    // Cells out of range read as a shared empty text instead of failing.
    static const SJIS empty;
    if (row < 1 || row > PlantRows() || column < 1 || column > LastColumn()) return empty;
    const PlantRow& r = rows_[row - 1];
    return column == 1 ? r.name : r.cells[column - 2];
}

SJIS& PlantTable::CellRef(int row, int column) {
    // There is no range check here: callers must pass a row in 1..PlantRows() and a column in
    // 1..LastColumn().
    PlantRow& r = rows_[row - 1];
    return column == 1 ? r.name : r.cells[column - 2];
}

void PlantTable::SetCell(int row, int column, const SJIS& text) {
    if (row < 1 || row > PlantRows() || column < 1 || column > LastColumn()) return;
    CellRef(row, column) = text;
    EmitRow(row);
}

void PlantTable::EmitRow(int row) {
    emit dataChanged(index(row - 1, 0), index(row - 1, LastColumn()));
}

void PlantTable::SetCurrentCell(int row, int column) {
    // Targets out of range are clamped, and a move to the cell that is already current emits no
    // signal.
    row = std::clamp(row, 1, std::max(1, PlantRows()));
    column = std::clamp(column, 1, std::max(1, LastColumn()));
    if (row == curRow_ && column == curCol_) return;
    curRow_ = row;
    curCol_ = column;
    emit currentCellChanged(row, column);
}

void PlantTable::MoveTo(int row, int column) {
    SetCurrentCell(row, column);
}

void PlantTable::SetNewTable(int rows, int layerCount) {
    beginResetModel();
    layerColumns_ = std::max(0, layerCount);
    // The row count is kept within 0..kMaxPlants.
    rows = std::clamp(rows, 0, kMaxPlants);
    rows_.assign(rows, EmptyRow(layerColumns_));
    // baseline_ runs parallel to rows_, one relevé entry per row, and CellChanged compares against
    // it.
    baseline_.assign(rows, Onesp());
    curRow_ = 1;
    curCol_ = 1;
    endResetModel();
    // This is emitted even when the cell was already 1,1, because the whole table was reset.
    emit currentCellChanged(curRow_, curCol_);
}

void PlantTable::SetTableData(const Releve& releve) {
    const int imported = state_.importedSpeciesCount;
    // Two spare rows are kept beyond the imported species, with at least 20 rows: 25 imported
    // gives 27, and 20 gives 20. A larger plant count wins the same way, so 30 plants gives 32.
    int rows = imported > 20 ? imported + 2 : 20;
    if (state_.plantCount > rows) rows = state_.plantCount + 2;
    SetNewTable(rows, state_.layerCount);
    const std::vector<int> positions = LayerPositionsFor(layerColumns_);
    const int count = std::min(state_.plantCount, PlantRows());
    for (int r = 1; r <= count; ++r) {
        // releve.plants is read by row number r, starting at 1, the same numbering as the table
        // rows.
        const Onesp& entry = releve.plants[r];
        rows_[r - 1].name = SJIS::FromBytes(TrimBytes(entry.Name()));
        for (std::size_t j = 0; j < positions.size(); ++j) {
            // Each layer column reads the code at the relevé position that LayerPositionsFor gives
            // for this layer count.
            rows_[r - 1].cells[j] = SJIS::FromBytes(TrimBytes(entry.Code(positions[j])));
        }
    }
    // Every row, including those past the plant count, gets its baseline entry.
    for (int r = 1; r <= PlantRows(); ++r) baseline_[r - 1] = releve.plants[r];
    // A freshly read table has no unsaved changes.
    state_.tableChanged = false;
    state_.rowsChanged = false;
    if (PlantRows() > 0) emit dataChanged(index(0, 0), index(PlantRows() - 1, LastColumn()));
}

void PlantTable::ClearPlantTable() {
    // Only the cells and marks are cleared; the row count, the baseline and the plant count stay
    // as they were.
    for (auto& row : rows_) row = EmptyRow(layerColumns_);
    marks_.clear();
    if (PlantRows() > 0) emit dataChanged(index(0, 0), index(PlantRows() - 1, LastColumn()));
}

bool PlantTable::AddPlantTable() {
    if (PlantRows() >= kMaxPlants) return false;
    const int at = PlantRows();
    beginInsertRows(QModelIndex(), at, at);
    rows_.push_back(EmptyRow(layerColumns_));
    // The baseline grows with a default entry, so both vectors keep the same length.
    baseline_.emplace_back();
    endInsertRows();
    return true;
}

void PlantTable::ResizeRows(int rows, int keepUpTo) {
    rows = std::clamp(rows, 0, kMaxPlants);
    beginResetModel();
    rows_.resize(rows, EmptyRow(layerColumns_));
    baseline_.resize(rows);
    // Rows beyond keepUpTo are emptied. For example, 30 rows resized to 25 with keepUpTo 10 keeps
    // rows 1–10 and empties rows 11–25.
    for (int r = std::max(keepUpTo, 0) + 1; r <= rows; ++r) rows_[r - 1] = EmptyRow(layerColumns_);
    curRow_ = std::clamp(curRow_, 1, std::max(1, rows));
    endResetModel();
}

bool PlantTable::ChangeTableColum(int newCount) {
    std::vector<std::vector<SJIS>> reshaped;
    // Every row is reshaped into a copy first, so if any row cannot be reshaped the whole table
    // stays unchanged.
    for (const auto& row : rows_) {
        auto cells = ReshapedLayerCells(row.cells, layerColumns_, newCount);
        if (!cells) return false;
        reshaped.push_back(std::move(*cells));
    }
    // With no rows the reshape is still tried once on an empty row, so an impossible layer change
    // is refused in either case.
    if (rows_.empty() &&
        !ReshapedLayerCells(std::vector<SJIS>(layerColumns_), layerColumns_, newCount)) {
        return false;
    }
    beginResetModel();
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].cells = std::move(reshaped[i]);
    layerColumns_ = newCount;
    // A current cell in a removed layer column moves to the new last column.
    curCol_ = std::min(curCol_, LastColumn());
    endResetModel();
    return true;
}

int PlantTable::NameAlreadyExist() const {
    const SJIS& name = Cell(curRow_, 1);
    // Only rows above the current one are compared, byte for byte; the first match is returned.
    for (int r = 1; r < curRow_; ++r) {
        if (rows_[r - 1].name == name) return r;
    }
    return 0;
}

void PlantTable::RaisePlantCount(int row) {
    // Only a filled row beyond the count raises it; the count never drops here.
    if (row > state_.plantCount && !Cell(row, 1).empty()) {
        state_.plantCount = row;
        emit plantCountChanged();
    }
}

// The table always keeps an empty row below the one being typed in (up to the limit).
void PlantTable::KeepRowBelow() {
    if (curRow_ == PlantRows()) AddPlantTable();
}

void PlantTable::AfterUserEdit(int row, int column, const SJIS& before) {
    EmitRow(row);
    RaisePlantCount(row);
    NoteEdit(row, column, before);
}

void PlantTable::NoteEdit(int row, int column, const SJIS& before) {
    // An edit that leaves the cell as it was marks nothing.
    if (Cell(row, column) == before) return;
    // Browsing: a cell counts as changed while it differs from what was read. Adding: any
    // typed plant is unsaved data, so finishing the job asks about it.
    if (state_.job == JobType::jadd || CellChanged(row, column)) state_.tableChanged = true;
}

void PlantTable::SetNameFromBox(const SJIS& name) {
    if (PlantRows() == 0) return;
    const SJIS before = Cell(curRow_, 1);
    // Unlike UserSetCell, this changes neither the plant count nor the spare row.
    CellRef(curRow_, 1) = NameCut(name);
    EmitRow(curRow_);
    NoteEdit(curRow_, 1, before);
}

void PlantTable::UserSetCell(int row, int column, const SJIS& text) {
    if (row < 1 || row > PlantRows() || column < 1 || column > LastColumn()) return;
    const SJIS before = Cell(row, column);
    CellRef(row, column) = column == 1 ? NameCut(text) : LayerText(text);
    AfterUserEdit(row, column, before);
    // Only an edit in the current row grows the table with a spare row.
    if (row == curRow_) KeepRowBelow();
}

TableOutcome PlantTable::KeyDown(TableKey key, const Options& options) {
    TableOutcome out;
    // before is a copy, so AfterUserEdit can compare the cell with its old text.
    const SJIS before = Cell(curRow_, curCol_);
    switch (key) {
        case TableKey::Backspace:
            if (!before.empty()) {
                // Removes one whole Shift-JIS character, whether it takes one byte or two.
                CellRef(curRow_, curCol_) = WithoutLastCharacter(before);
                AfterUserEdit(curRow_, curCol_, before);
            }
            break;
        case TableKey::Delete:
            if (PlantRows() > 0) {
                CellRef(curRow_, curCol_) = SJIS();
                AfterUserEdit(curRow_, curCol_, before);
            }
            break;
        case TableKey::Tab:
            // Tab only returns a focus request; the table itself does not change.
            out.focus = kRN;
            break;
        case TableKey::PageUp:
            // Page keys move one row and keep the column. At the first or last row nothing
            // happens.
            if (curRow_ > 1) MoveTo(curRow_ - 1, curCol_);
            break;
        case TableKey::PageDown:
            if (curRow_ < PlantRows()) MoveTo(curRow_ + 1, curCol_);
            break;
        case TableKey::Enter:
            return EnterRule(options);
    }
    return out;
}

TableOutcome PlantTable::EnterRule(const Options& options) {
    TableOutcome out;
    // Enter on an empty cell does nothing.
    if (Cell(curRow_, curCol_).empty()) return out;
    // A name that repeats an earlier row sends the focus, with the name, to the name box instead
    // of moving on.
    if (curCol_ == 1 && NameAlreadyExist() > 0) {
        out.focus = kFocusNameBox;
        out.nameBoxText = ToQString(Cell(curRow_, 1));
        return out;
    }
    // Name-only mode moves down to the next row's name and skips the layer columns.
    if (options.nameOnly) {
        if (curRow_ < PlantRows()) MoveTo(curRow_ + 1, 1);
        return out;
    }
    if (curCol_ < LastColumn()) {
        MoveTo(curRow_, curCol_ + 1);
        return out;
    }
    // From the last column the cursor goes to the row after the plants, if that row exists: with
    // 12 plants, row 13, column 1. The beep follows the menu option.
    if (state_.plantCount + 1 <= PlantRows()) MoveTo(state_.plantCount + 1, 1);
    out.beep = options.menueOfBeep;
    return out;
}

TableOutcome PlantTable::LayerKey(char c, const Options& options) {
    TableOutcome out;
    const bool seven = layerColumns_ == 7;
    int target = 0;
    // Shortcut letters jump to fixed layer columns that depend on the layout: with 7 layers 'h'
    // goes to column 6 and 'm' to column 8, otherwise to 5 and 6. 's' always goes to column 4.
    if (c == 'h') target = seven ? 6 : 5;
    if (c == 'm') target = seven ? 8 : 6;
    if (c == 's') target = 4;
    // A target past the last column is ignored, as with 'm' in a one-layer table.
    if (target > 0 && target <= LastColumn()) MoveTo(curRow_, target);
    if (c == 'p' && curRow_ < PlantRows()) {
        MoveTo(curRow_ + 1, 1);
        out.focus = kFocusNameBox;
        // curRow_ is already the new row here, so the box receives the next row's trimmed name.
        out.nameBoxText = ToQString(TrimBytes(Cell(curRow_, 1).view()));
    }
    (void)options;
    return out;
}

TableOutcome PlantTable::KeyPress(QChar ch, const Options& options) {
    TableOutcome out;
    // An empty table ignores typing.
    if (PlantRows() == 0) return out;
    const SJIS typed = ToSjis(QString(ch));
    const SJIS before = Cell(curRow_, curCol_);
    if (curCol_ == 1) {
        if (options.dropList) {
            // The name entry box takes over, with the character just typed.
            out.focus = kFocusNameBox;
            // The box receives the cell's trimmed text with the typed character appended. The cell
            // itself is not changed here.
            out.nameBoxText = ToQString(TrimBytes(before.view())) + ch;
        } else {
            // Without the drop list the character is appended directly to the cell, cut to the
            // name width.
            CellRef(curRow_, 1) = NameCut(before + typed);
            AfterUserEdit(curRow_, 1, before);
        }
    } else {
        // Only a single-byte character can be a layer code; anything wider becomes 0 and is
        // ignored.
        char c = typed.size() == 1 ? typed.bytes()[0] : '\0';
        if (c == ';') c = '+';
        // None of the shortcut letters is a dominance code, so a key either moves the cursor or
        // appends a code, never both.
        out = LayerKey(c, options);
        if (c != '\0' && kDominanceChars.find(c) != std::string_view::npos) {
            const SJIS now = Cell(curRow_, curCol_);
            CellRef(curRow_, curCol_) = now + SJIS::Ascii(std::string(1, c));
            AfterUserEdit(curRow_, curCol_, now);
        }
    }
    // Every key press, even one that changed nothing, may raise the plant count and add a spare
    // row.
    RaisePlantCount(curRow_);
    KeepRowBelow();
    return out;
}

bool PlantTable::DragCode(int fromRow, int fromColumn, int toRow, int toColumn) {
    auto isLayerCell = [&](int row, int column) {
        return row >= 1 && row <= PlantRows() && column >= 2 && column <= LastColumn();
    };
    if (!isLayerCell(fromRow, fromColumn) || !isLayerCell(toRow, toColumn)) return false;
    // Only layer cells can be dragged, and dropping a cell on itself is not a move.
    if (fromRow == toRow && fromColumn == toColumn) return false;
    const SJIS target = Cell(toRow, toColumn);
    const SJIS source = Cell(fromRow, fromColumn);
    // The code replaces whatever the target held and the source is emptied; both cells are noted
    // as edits against their old text.
    CellRef(toRow, toColumn) = source;
    CellRef(fromRow, fromColumn) = SJIS();
    AfterUserEdit(toRow, toColumn, target);
    AfterUserEdit(fromRow, fromColumn, source);
    return true;
}

bool PlantTable::InsertRow() {
    // An empty table has no position to insert at, and a full table has no room.
    if (PlantRows() >= kMaxPlants || PlantRows() == 0) return false;
    const int p = curRow_;
    // A row is appended and the rows from p move down into it: the number column stays
    // the row's position, as the view shows it.
    AddPlantTable();
    // Example: with 10 rows and an insert at row 4, row 11 is appended and rotated to position 4,
    // so old rows 4–10 become rows 5–11.
    std::rotate(rows_.begin() + (p - 1), rows_.end() - 1, rows_.end());
    std::rotate(baseline_.begin() + (p - 1), baseline_.end() - 1, baseline_.end());
    emit dataChanged(index(p - 1, 0), index(PlantRows() - 1, LastColumn()));
    // The blank row counts as a plant, capped at kMaxPlants.
    state_.plantCount = std::min(state_.plantCount + 1, kMaxPlants);
    state_.rowsChanged = true;
    emit plantCountChanged();
    return true;
}

void PlantTable::DeleteRow() {
    if (PlantRows() == 0) return;
    const int p = curRow_;
    state_.plantCount = std::max(state_.plantCount - 1, 0);
    rows_.erase(rows_.begin() + (p - 1));
    // The row count stays the same: an empty row is appended at the end for the one removed, and
    // the baseline moves the same way.
    rows_.push_back(EmptyRow(layerColumns_));
    baseline_.erase(baseline_.begin() + (p - 1));
    baseline_.emplace_back();
    emit dataChanged(index(p - 1, 0), index(PlantRows() - 1, LastColumn()));
    state_.rowsChanged = true;
    emit plantCountChanged();
}

bool PlantTable::PasteNames(const std::vector<SJIS>& names) {
    if (PlantRows() == 0) return false;
    // The spare row is made first, so a paste that starts at the last row has a row after it.
    KeepRowBelow();
    int row = curRow_;
    bool complete = true;
    for (const SJIS& name : names) {
        if (row > PlantRows()) {
            complete = false;
            break;
        }
        const SJIS before = Cell(row, 1);
        CellRef(row, 1) = NameCut(name);
        EmitRow(row);
        NoteEdit(row, 1, before);
        ++row;
        // A row is appended whenever the next row to fill is the last one, so a spare row stays
        // below the pasted names until kMaxPlants.
        if (row == PlantRows()) AddPlantTable();
    }
    // The plant count becomes the last row pasted, replacing its earlier value: 5 names pasted
    // from row 3 give 7.
    state_.plantCount = std::min(row - 1, kMaxPlants);
    MoveTo(std::min(row, PlantRows()), curCol_);
    // When browsing a read relevé, every row up to the new count is compared with what was read.
    if (state_.job == JobType::jold) {
        for (int r = 1; r <= state_.plantCount; ++r) {
            if (CellChanged(r, 1)) state_.tableChanged = true;
        }
    }
    emit plantCountChanged();
    // false when names were left over because the rows ran out.
    return complete;
}

SJIS PlantTable::CopyNames() const {
    SJIS text;
    for (int r = 1; r <= std::min(state_.plantCount, PlantRows()); ++r) {
        // Only rows up to the plant count are copied, each name followed by CR LF, the last one
        // included.
        text += Cell(r, 1) + SJIS::Ascii("\r\n");
    }
    return text;
}

void PlantTable::PaddingPlus() {
    // Without layer columns there is no cell to fill.
    if (layerColumns_ == 0) return;
    for (int r = 1; r <= std::min(state_.plantCount, PlantRows()); ++r) {
        const auto& cells = rows_[r - 1].cells;
        bool blank =
            std::all_of(cells.begin(), cells.end(), [](const SJIS& c) { return c.empty(); });
        if (!blank) continue;
        const SJIS before = Cell(r, LastColumn());
        // A plant whose layer cells are all empty gets "+" in the last layer column, for example
        // column 6 of a 5-layer table.
        CellRef(r, LastColumn()) = SJIS::Ascii("+");
        AfterUserEdit(r, LastColumn(), before);
    }
}

std::vector<PlantRow> PlantTable::RowsUpTo(int count) const {
    count = std::clamp(count, 0, PlantRows());
    // The count is clamped to the rows the table has.
    return std::vector<PlantRow>(rows_.begin(), rows_.begin() + count);
}

void PlantTable::TakeBackRows(const std::vector<PlantRow>& rows) {
    // Only as many rows as the table has are taken back; the rest of the table keeps its content.
    const int count = std::min<int>(static_cast<int>(rows.size()), PlantRows());
    for (int r = 1; r <= count; ++r) {
        rows_[r - 1] = rows[r - 1];
        // Rows saved under another layout get their cells padded with empty cells or cut to the
        // current layer count.
        rows_[r - 1].cells.resize(layerColumns_);
    }
    if (count > 0) emit dataChanged(index(0, 0), index(count - 1, LastColumn()));
}

void PlantTable::SetMarks(std::vector<CheckMark> marks) {
    // Marks tint cells through TintOf, so every row is redrawn.
    marks_ = std::move(marks);
    if (PlantRows() > 0) emit dataChanged(index(0, 0), index(PlantRows() - 1, LastColumn()));
}

bool PlantTable::CellChanged(int row, int column) const {
    // Changes are tracked only for job jold and for rows within the plant count.
    if (state_.job != JobType::jold || row < 1 || row > state_.plantCount) return false;
    if (row > static_cast<int>(baseline_.size())) return false;
    const Onesp& entry = baseline_[row - 1];
    if (column == 1) return TrimBytes(Cell(row, 1).view()) != TrimBytes(entry.Name());
    // Layer cells are compared only in 5- and 7-layer tables; in other layouts a layer cell never
    // counts as changed.
    if (column < 2 || column > LastColumn() || (layerColumns_ != 5 && layerColumns_ != 7)) {
        return false;
    }
    const int position = LayerPositionsFor(layerColumns_)[column - 2];
    // Both sides are trimmed, so padding in the fixed-width entry does not count as a change.
    return TrimBytes(Cell(row, column).view()) != TrimBytes(entry.Code(position));
}

std::optional<Colour> PlantTable::TintOf(int row, int column) const {
    std::optional<Colour> tint;
    // When there are more than kMaxMarks marks, they are all ignored.
    if (!marks_.empty() && marks_.size() <= kMaxMarks) {
        for (const CheckMark& m : marks_) {
            // Several marks on one cell are combined with &, starting from a default Colour.
            if (m.row == row && m.column == column) tint = tint.value_or(Colour{}) & m.colour;
        }
    }
    // A changed cell combines kChangedColour in the same way, so a mark and a change show
    // together.
    if (CellChanged(row, column)) tint = tint.value_or(Colour{}) & kChangedColour;
    return tint;
}

}  // namespace kep
