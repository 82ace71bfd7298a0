/*
 * Builds the floating extraction panel and keeps it in step with MainForm. Every edit, click and
 * key goes straight to a MainForm setter or command. MainForm's extractionPanelChanged signal
 * calls Render, which copies ExtractionPanelState into the widgets, so MainForm's state is the
 * only source. Render blocks the fields' signals while it writes, so the copy does not come back
 * as edits. The constructor builds the three plant rows, the form group and the button bar, then
 * renders once so the panel starts as the state says.
 */
#include "ui/extraction_panel_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kep {

ExtractionPanelView::ExtractionPanelView(MainForm& form, QWidget* parent)
    : QFrame(parent), form_(form) {
    setObjectName(QStringLiteral("Panel_ToExtract"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    // Each heading sits in row 0 of the grid above its column; the plant rows take grid rows 1 to
    // 3.
    auto heading = [&](const char* name, const QString& text, int at) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, 0, at);
    };
    heading("Label37", QStringLiteral("植物名"), 0);
    heading("Label47", QStringLiteral("最低値"), 1);
    heading("Label39", QStringLiteral("または　そして　 なし"), 2);
    for (int row = 1; row <= 3; ++row) BuildRow(*grid, row);
    column->addLayout(grid);
    column->addWidget(BuildForms());
    column->addWidget(BuildButtons());
    // WidgetWithChildrenShortcut lets Escape act while focus is in any of the panel's fields, but
    // not from elsewhere in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { form_.BtnExitExtrctClick(); });
    connect(&form_, &MainForm::extractionPanelChanged, this, [this] { Render(); });
    Render();
}

void ExtractionPanelView::BuildRow(QGridLayout& grid, int row) {
    const int i = row - 1;
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("EditName%1").arg(row));
    name->setMaxLength(28);
    // Wide enough for sixteen full-width katakana characters, whatever the font.
    name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QString(16, QChar(0x30A2))));
    // textEdited fires only on user edits, not on setText, so Render's writes never reach
    // SetExtractionName.
    connect(name, &QLineEdit::textEdited, this,
            [this, row](const QString& text) { form_.SetExtractionName(row, text); });
    connect(name, &QLineEdit::returnPressed, this, [this] { form_.FindDistrGrid(); });
    names_[i] = name;
    grid.addWidget(name, row, 0);

    auto* cover = new QComboBox(this);
    cover->setObjectName(QStringLiteral("EditCov%1").arg(row));
    cover->setEditable(true);
    cover->addItems({QStringLiteral("+"), QStringLiteral("1"), QStringLiteral("2"),
                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // The box is editable, so this fires both for a choice from the list and for typed text.
    connect(cover, &QComboBox::currentTextChanged, this,
            [this, row](const QString& text) { form_.SetExtractionCover(row, text); });
    covers_[i] = cover;
    grid.addWidget(cover, row, 1);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("RG_Retr%1").arg(row));
    auto* radios = new QHBoxLayout(box);
    radios->setContentsMargins(0, 0, 0, 0);
    operators_[i] = new QButtonGroup(box);
    const PlantOperator ops[] = {PlantOperator::Or, PlantOperator::And, PlantOperator::Not};
    const char* captions[] = {"OR", "AND", "NOT"};
    for (int k = 0; k < 3; ++k) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[k]), box);
        // Each radio's id is the PlantOperator value, so idClicked can cast it straight back and
        // Render can find the button from the state's operator.
        operators_[i]->addButton(radio, static_cast<int>(ops[k]));
        radios->addWidget(radio);
    }
    connect(operators_[i], &QButtonGroup::idClicked, this, [this, row](int id) {
        form_.SetExtractionOperator(row, static_cast<PlantOperator>(id));
    });
    grid.addWidget(box, row, 2);
}

QWidget* ExtractionPanelView::BuildForms() {
    auto* group = new QGroupBox(QStringLiteral("位置情報の抽出"), this);
    group->setObjectName(QStringLiteral("ExractFormGroup"));
    auto* row = new QHBoxLayout(group);
    forms_ = new QButtonGroup(group);
    const char* captions[] = {"地理区画コード", "緯度，経度，標高", "GPS POT 形式"};
    for (int k = 0; k < 3; ++k) {
        auto* radio = new QRadioButton(QString::fromUtf8(captions[k]), group);
        // Ids 0 to 2 in caption order are the form index; Render checks the button whose id equals
        // panel.form.
        forms_->addButton(radio, k);
        row->addWidget(radio);
    }
    connect(forms_, &QButtonGroup::idClicked, this,
            [this](int id) { form_.SetExtractionForm(id); });
    return group;
}

QWidget* ExtractionPanelView::BuildButtons() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // No synonym dictionary is read: the box stays, unavailable, so the layout is familiar.
    auto* synonyms = new QCheckBox(QStringLiteral("シノニム辞書"), bar);
    synonyms->setObjectName(QStringLiteral("CheckSynName"));
    synonyms->setEnabled(false);
    row->addWidget(synonyms);
    auto* start = new QPushButton(QStringLiteral("検索"), bar);
    start->setObjectName(QStringLiteral("BtnStartExtrct"));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, [this] { form_.FindDistrGrid(); });
    row->addWidget(start);
    searched_ = new QLabel(bar);
    searched_->setObjectName(QStringLiteral("LabSerachN"));
    row->addWidget(searched_);
    row->addWidget(new QLabel(QStringLiteral("Found ="), bar));
    found_ = new QLabel(bar);
    found_->setObjectName(QStringLiteral("LabFitN"));
    row->addWidget(found_);
    row->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("終了"), bar);
    exit->setObjectName(QStringLiteral("BtnExitExtrct"));
    connect(exit, &QPushButton::clicked, this, [this] { form_.BtnExitExtrctClick(); });
    row->addWidget(exit);
    return bar;
}

void ExtractionPanelView::Render() {
    const ExtractionPanelState& panel = form_.ExtractionPanel();
    // Only the change from hidden to visible counts as opening, and only then is the panel moved,
    // raised and focused, so a re-render while it shows leaves its position and focus alone.
    const bool opening = panel.visible && isHidden();
    for (int i = 0; i < 3; ++i) {
        const ExtractionRowState& row = panel.rows[static_cast<std::size_t>(i)];
        const QSignalBlocker blockName(names_[i]);
        const QSignalBlocker blockCover(covers_[i]);
        // Compared first so an unchanged text is not set again, which would reset the cursor while
        // the user types.
        if (names_[i]->text() != row.name) names_[i]->setText(row.name);
        if (covers_[i]->currentText() != row.cover) covers_[i]->setCurrentText(row.cover);
        // A value with no matching button leaves the current check as it is; the form group below
        // works the same way.
        if (auto* b = operators_[i]->button(static_cast<int>(row.op))) b->setChecked(true);
    }
    if (auto* b = forms_->button(panel.form)) b->setChecked(true);
    searched_->setText(panel.searched);
    found_->setText(panel.found);
    if (opening && parentWidget() != nullptr) {
        // Over the lower right of the plant table, so the window keeps its size.
        adjustSize();
        const QSize room = parentWidget()->size();
        // Eight pixels in from the right and bottom edges, clamped at 0 so a parent smaller than
        // the panel pins it to the top left. For example, a parent of 800 by 600 and a panel of
        // 300 by 200 give (492, 392).
        move(std::max(0, room.width() - width() - 8), std::max(0, room.height() - height() - 8));
    }
    // Shown only after the move, so an opening panel does not first appear at its old place.
    setVisible(panel.visible);
    if (opening) {
        raise();
        names_[0]->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kep
