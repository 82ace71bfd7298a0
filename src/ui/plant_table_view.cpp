/*
 * Shows the form's PlantTable model as a grid and sends the user's keys, typed text, focus and
 * drags back to MainForm instead of editing cells directly. Model rows count from 1 and view rows
 * from 0, so every row crossing between them adds or subtracts one. The view follows the model's
 * current cell through ShowModelCell, and following_ stops that move from being sent back to the
 * model as a user move. Drags are tracked from press to release and reported only between layer
 * columns, which start at column 2.
 */
#include "ui/plant_table_view.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/colours.h"

namespace kep {
namespace {

// Shared by the delegate for column 0 and by the header style sheet, so the header and the number
// column match.
const QColor kTitleColour(135, 206, 235);  // sky blue: title row and number column

// Paints a cell's tint (combined with the normal background by AND, so text stays dark)
// and the number column in the title colour.
class TintDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill is drawn first and the base paint after it, so text, focus and selection appear on
    // top of the colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant tint = index.data(PlantTable::TintRole);
        // Column 0 always gets the title colour, even when it carries a tint; the other columns
        // are filled only when TintRole holds a value.
        if (index.column() == 0) {
            painter->fillRect(option.rect, kTitleColour);
        } else if (tint.isValid()) {
            const QColor normal = NormalFieldColour();
            const Colour mixed =
                Colour::FromRgb(tint.toInt()) & Colour{normal.red(), normal.green(), normal.blue()};
            painter->fillRect(option.rect, ToQColor(mixed));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// Return and Enter both become TableKey::Enter; any other key gives nullopt and is then handled as
// text or by QTableView.
std::optional<TableKey> TableKeyOf(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return TableKey::Backspace;
        case Qt::Key_Delete:
            return TableKey::Delete;
        case Qt::Key_Tab:
            return TableKey::Tab;
        case Qt::Key_PageUp:
            return TableKey::PageUp;
        case Qt::Key_PageDown:
            return TableKey::PageDown;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TableKey::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

PlantTableView::PlantTableView(MainForm& form, QWidget* parent) : QTableView(parent), form_(form) {
    setObjectName(QStringLiteral("PlantsTable"));
    setModel(&form_.Table());
    // The delegate is parented to the view, so it is deleted with it.
    setItemDelegate(new TintDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing never opens the editor by itself: keyPressEvent sends printable characters to the
    // form, so only F2 or a double click edits in place.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needed so committed input-method text reaches inputMethodEvent while no cell editor is open.
    setAttribute(Qt::WA_InputMethodEnabled);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; padding: 1px; }")
            .arg(kTitleColour.name()));
    QPalette p = palette();
    p.setColor(QPalette::Base, NormalFieldColour());
    setPalette(p);
    PlantTable& table = form_.Table();
    connect(&table, &PlantTable::currentCellChanged, this,
            [this](int row, int column) { ShowModelCell(row, column); });
    // A reset can change the number of layer columns, so the widths are recomputed and the current
    // cell is shown again.
    connect(&table, &QAbstractItemModel::modelReset, this, [this] {
        ApplyGeometry();
        ShowModelCell(form_.Table().CurrentRow(), form_.Table().CurrentColumn());
    });
    ApplyGeometry();
}

void PlantTableView::ApplyGeometry() {
    const PlantTable& table = form_.Table();
    // Each width is the larger of the layout's value and what the font needs. For example, if "T2"
    // is 14 px wide, 24 is used only when g.layerColumnWidth is under 24.
    const TableGeometry g = TableGeometryFor(table.LayerColumns());
    const QFontMetrics fm = fontMetrics();
    // The widths are those of the paper-like layout; a larger desktop font widens them.
    const int layerWidth =
        std::max(g.layerColumnWidth, fm.horizontalAdvance(QStringLiteral("T2")) + 10);
    setColumnWidth(0, std::max(43, fm.horizontalAdvance(QStringLiteral("Num.")) + 12));
    setColumnWidth(1, g.nameColumnWidth);
    for (int c = 2; c < table.columnCount(); ++c) setColumnWidth(c, layerWidth);
    // The name column takes what the layer columns leave of the window's width.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A font 16 px high gives rows of 20 px; small fonts keep the 18 px floor.
    verticalHeader()->setDefaultSectionSize(std::max(18, fm.height() + 4));
}

void PlantTableView::ShowModelCell(int row, int column) {
    // Model row 1 is view row 0. Rows outside the model give an invalid index and are ignored.
    const QModelIndex index = model()->index(row - 1, column);
    if (!index.isValid() || index == currentIndex()) return;
    // Set around setCurrentIndex so that currentChanged does not report the move back to the
    // model.
    following_ = true;
    setCurrentIndex(index);
    following_ = false;
}

void PlantTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid()) return;
    // The number column is never sent as the current column. A click on view cell (4, 0) becomes
    // SetCurrentCell(5, 1).
    form_.Table().SetCurrentCell(current.row() + 1, std::max(1, current.column()));
}

// Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent ever
// sees it. While a cell is being edited, Tab keeps its usual handling.
bool PlantTableView::event(QEvent* event) {
    // Tab belongs to the table's own rule, not to the focus chain.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        state() != EditingState) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QTableView::event(event);
}

void PlantTableView::keyPressEvent(QKeyEvent* event) {
    if (state() == EditingState) return QTableView::keyPressEvent(event);
    // Table keys go to the form first. PageUp and PageDown are then also given to QTableView so
    // the view scrolls.
    if (const auto key = TableKeyOf(event->key())) {
        form_.PlantsTableKeyDown(*key);
        // Paging continues with the table's own page step.
        if (*key == TableKey::PageUp || *key == TableKey::PageDown)
            QTableView::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Characters typed with Ctrl or Alt are left to QTableView as shortcuts. Printable text goes
    // to the form one character at a time.
    if (printable && event->key() != Qt::Key_F2) return TypeText(text);
    QTableView::keyPressEvent(event);
}

void PlantTableView::inputMethodEvent(QInputMethodEvent* event) {
    if (state() == EditingState) return QTableView::inputMethodEvent(event);
    // Only the committed string is used; preedit text is ignored until the input method commits
    // it.
    TypeText(event->commitString());
    event->accept();
}

void PlantTableView::TypeText(const QString& text) {
    for (QChar ch : text) form_.PlantsTableKeyPress(ch);
}

void PlantTableView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    form_.PlantsTableEnter();
}

// The base class runs first so that the press also moves the current cell. A drag starts only with
// the left button on a layer column.
void PlantTableView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() >= 2) {
        dragFrom_ = at;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
}

void PlantTableView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The drag state and the cursor are cleared before the drop checks, so any release ends the
    // drag. Rows go to the form counted from 1; columns are passed as the view numbers them.
    if (!dragFrom_.isValid()) return;
    const QModelIndex to = indexAt(event->position().toPoint());
    const QModelIndex from = dragFrom_;
    dragFrom_ = QPersistentModelIndex();
    viewport()->unsetCursor();
    if (event->button() != Qt::LeftButton || !to.isValid() || to.column() < 2) return;
    form_.PlantsTableDragDrop(from.row() + 1, from.column(), to.row() + 1, to.column());
}

}  // namespace kep
