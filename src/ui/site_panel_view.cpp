/*
 * Builds the site data panel as a four-column grid (caption, control, caption, control) from the
 * two column tables, with the remark spanning all four columns below, then keeps it in step with
 * the SitePanel model and MainForm. The user's edits go through ConnectEdits and UserEdited to
 * MainForm; model signals come back through Render, RenderOne, RenderLabels, RenderChoices and
 * RenderState. shown_ holds the text each control last showed, from either side, so a repeat of
 * the same text is dropped. Return, Enter, arrows and Tab in the navigating fields are caught by
 * eventFilter and handed to MainForm::FieldKeyDown, which names the field to focus next.
 */
#include "ui/site_panel_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "editor/focus.h"
#include "editor/site_fields.h"
#include "ui/clickable_label.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/qt_platform.h"

namespace kep {
namespace {

// Left and right column of the panel, top to bottom. 0: record number, -1: transfer button,
// -2: CheckBoxNew with Cls.
constexpr int kLeftColumn[] = {0, 2, 3, 4, 5, 6, 7, 8, -1, kEX, kST, 16, 17, 18, 19, 20, 21, 22};
// Both tables hold 18 entries, so entry i of each lands on grid row i and Build's remark rows
// start at row 18.
constexpr int kRightColumn[] = {9,  10,  11, 12, 13, 14, 15, kNS, kDatumField,
                                -2, kDM, 23, 24, 25, 26, 27, 28,  29};

// Keys with Ctrl or Alt are left to shortcuts. Shift is not checked, but Shift+Tab arrives as
// Key_Backtab and so maps to nothing.
std::optional<NavKey> NavKeyOf(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return NavKey::Enter;
        case Qt::Key_Up:
            return NavKey::Up;
        case Qt::Key_Down:
            return NavKey::Down;
        case Qt::Key_Left:
            return NavKey::Left;
        case Qt::Key_Right:
            return NavKey::Right;
        case Qt::Key_Tab:
            return NavKey::Tab;
        default:
            return std::nullopt;
    }
}

// Fields whose keys the model navigates (the selectors and the remark keep their own).
bool Navigates(int field) {
    return (field >= kFirstEdit && field <= kLastEdit) || field == kEX;
}

void SetBase(QWidget* w, const QColor& colour) {
    // Setting a palette, even the same one, restyles the control: costly while a long job
    // shows relevé after relevé.
    if (w->palette().color(QPalette::Base) == colour) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

}  // namespace

// Build runs first: the render calls below use editN_, speciesCounter_, remCount_ and
// checkBoxNew_, which only Build creates.
SitePanelView::SitePanelView(MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("SitePanel"));
    Build();
    SitePanel& panel = form_.Panel();
    connect(&panel, &SitePanel::fieldChanged, this, [this](int field) { Render(field); });
    connect(&panel, &SitePanel::labelsChanged, this, [this] { RenderLabels(); });
    connect(&panel, &SitePanel::choicesChanged, this, [this](int field) { RenderChoices(field); });
    connect(&form_, &MainForm::stateChanged, this, [this] { RenderState(); });
    // Fields 11 to 14 get the model's choice lists; RenderChoices skips any of them that is not a
    // combo box.
    for (int f = 11; f <= 14; ++f) RenderChoices(f);
    RenderLabels();
    Render(-1);
    RenderState();
}

QWidget* SitePanelView::MakeControl(const SiteFieldView& view) {
    QWidget* w = nullptr;
    if (view.field == kRM) {
        auto* memo = new QPlainTextEdit(this);
        memo->setTabChangesFocus(true);
        // Two text lines tall plus 12 pixels of frame and margin.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 12);
        w = memo;
    } else if (view.hasList) {
        auto* box = new QComboBox(this);
        box->setEditable(true);
        // Enter in the box does not add the typed text to the list, so the list stays as the model
        // or the built-in choices give it.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(BuiltInChoices(view.field));
        // Without a completer, typing is not auto-completed from the items.
        if (!view.completes) box->setCompleter(nullptr);
        // A selector's entry is taken whole ("WGS84"); typing is limited in the item fields.
        if (view.maxChars > 0 && view.field < kST) box->lineEdit()->setMaxLength(view.maxChars);
        w = box;
    } else {
        auto* edit = new QLineEdit(this);
        if (view.maxChars > 0) edit->setMaxLength(view.maxChars);
        w = edit;
    }
    w->setObjectName(QString::fromLatin1(view.objectName));
    w->setToolTip(QString::fromUtf8(view.fieldHint));
    w->setAutoFillBackground(true);
    if (view.input) ApplyInputMode(*w, *view.input);
    // Registered under its field so Control, FocusField and the render methods find it.
    controls_[view.field] = w;
    ConnectEdits(view.field, w);
    return w;
}

QLabel* SitePanelView::MakeLabel(int field, const QString& caption) {
    // Only the grid code's caption is clickable; for field 12 the object name below becomes
    // "Label12".
    QLabel* label = field == kGR ? GridLabel(caption) : new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label%1").arg(field));
    // A field without a view entry gets its caption but no tooltip.
    if (const SiteFieldView* v = SiteFieldViewOf(field))
        label->setToolTip(QString::fromUtf8(v->labelHint));
    labels_[field] = label;
    return label;
}

// The grid code's caption: a click computes the code from latitude and longitude, its
// context menu rounds the code to the second mesh or the 5-times mesh.
QLabel* SitePanelView::GridLabel(const QString& caption) {
    auto* label = new ClickableLabel(caption, this);
    connect(label, &ClickableLabel::clicked, this, [this] { form_.Label7Click(); });
    // A right-click shows exactly the actions added to the label below.
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* second = new QAction(QStringLiteral("丸めて二次区画コードに"), label);
    auto* fivefold = new QAction(QStringLiteral("丸めて５倍区画コードに"), label);
    second->setObjectName(QStringLiteral("PmenuTo2nd"));
    fivefold->setObjectName(QStringLiteral("PmenuTo5bai"));
    connect(second, &QAction::triggered, this, [this] { form_.PmenuTo2ndClick(); });
    connect(fivefold, &QAction::triggered, this, [this] { form_.PmenuTo5baiClick(); });
    label->addAction(second);
    label->addAction(fivefold);
    return label;
}

void SitePanelView::AddRow(QGridLayout* grid, int row, int column, int field) {
    // The record number box is read-only and takes no focus, so navigation never lands on it; it
    // is not in controls_, so only RenderState writes its text.
    if (field == 0) {
        grid->addWidget(new QLabel(QStringLiteral("Record No."), this), row, column);
        editN_ = new QLineEdit(this);
        editN_->setObjectName(QStringLiteral("EditN"));
        editN_->setReadOnly(true);
        editN_->setFocusPolicy(Qt::NoFocus);
        editN_->setToolTip(QStringLiteral("自動設定"));
        grid->addWidget(editN_, row, column + 1);
    } else if (field == -1) {
        // The KASHMIR 3D transfer; the position commands connect it.
        auto* kashmir = new QPushButton(QStringLiteral("KASHMIR 3D"), this);
        kashmir->setObjectName(QStringLiteral("Kashmir"));
        kashmir->setToolTip(QStringLiteral("KASHMIR 3D より転記"));
        connect(kashmir, &QPushButton::clicked, this, [this] { form_.KashmirClick(); });
        grid->addWidget(kashmir, row, column + 1);
    } else if (field == -2) {
        checkBoxNew_ = new QCheckBox(this);
        checkBoxNew_->setObjectName(QStringLiteral("CheckBoxNew"));
        checkBoxNew_->setToolTip(QStringLiteral("白紙で追加するときにチェック入れる"));
        connect(checkBoxNew_, &QCheckBox::clicked, this,
                [this](bool on) { form_.CheckBoxNewClick(on); });
        auto* cls = new QPushButton(QStringLiteral("Cls"), this);
        cls->setObjectName(QStringLiteral("BtnCls"));
        cls->setToolTip(QStringLiteral("地点情報をクリア"));
        connect(cls, &QPushButton::clicked, this, [this] { form_.BtnClsClick(); });
        grid->addWidget(checkBoxNew_, row, column, Qt::AlignRight);
        grid->addWidget(cls, row, column + 1);
    } else if (field == kNS) {
        auto* box = new QHBoxLayout;
        auto* caption = new ClickableLabel(QStringLiteral("出現種数"), this);
        caption->setObjectName(QStringLiteral("Label30"));
        // Put into labels_ directly, since this caption is not built by MakeLabel, so RenderLabels
        // still reaches it.
        labels_[kNS] = caption;
        speciesCounter_ = new ClickableLabel(QStringLiteral("0"), this);
        speciesCounter_->setObjectName(QStringLiteral("LabelSpN"));
        speciesCounter_->setToolTip(QStringLiteral("入力された種数"));
        speciesCounter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A click on either the caption or the count calls the same handler.
        for (ClickableLabel* l : {caption, speciesCounter_})
            connect(l, &ClickableLabel::clicked, this, [this] { form_.LabelSpNClick(); });
        box->addWidget(caption);
        box->addWidget(speciesCounter_, 1);
        grid->addLayout(box, row, column);
        // Every field named in the column tables needs a view, since the pointer is dereferenced
        // directly.
        grid->addWidget(MakeControl(*SiteFieldViewOf(kNS)), row, column + 1);
    } else {
        // Captions start empty, except the datum's fixed one, until RenderLabels fills them from
        // the model.
        const QString caption = field == kDatumField ? QStringLiteral("Datum") : QString();
        grid->addWidget(MakeLabel(field, caption), row, column);
        grid->addWidget(MakeControl(*SiteFieldViewOf(field)), row, column + 1);
    }
}

void SitePanelView::Build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    int row = 0;
    // row++ moves one grid row per entry; columns 0 and 1 take the left table, and columns 2 and 3
    // the right table.
    for (int field : kLeftColumn) AddRow(grid, row++, 0, field);
    row = 0;
    // After this loop row is 18, so the remark caption line takes row 18 and the remark box row
    // 19, both across four columns.
    for (int field : kRightColumn) AddRow(grid, row++, 2, field);
    auto* remLine = new QHBoxLayout;
    remLine->addWidget(MakeLabel(kRM, QString()));
    remLine->addWidget(new QLabel(QStringLiteral("（残）"), this));
    // A placeholder until RenderOne or RenderState writes the model's remaining byte count.
    remCount_ = new QLabel(QStringLiteral("80"), this);
    remCount_->setObjectName(QStringLiteral("LabelRemCount"));
    remCount_->setToolTip(QStringLiteral("入力可能バイト数"));
    remLine->addWidget(remCount_);
    remLine->addStretch(1);
    grid->addLayout(remLine, row++, 0, 1, 4);
    grid->addWidget(MakeControl(*SiteFieldViewOf(kRM)), row++, 0, 1, 4);
    // The empty row below the remark takes any spare height, so the rows stay packed at the top.
    grid->setRowStretch(row, 1);
    // Spare width goes to the two control columns, not the captions.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void SitePanelView::ConnectEdits(int field, QWidget* control) {
    // For line edits and combo boxes only the user's typing or a list choice is reported, never
    // program text.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { UserEdited(field, text); });
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, field](const QString& text) { UserEdited(field, text); });
        connect(box, &QComboBox::textActivated, this,
                [this, field](const QString& text) { UserEdited(field, text); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        // textChanged fires for program text as well; the signal blocker in RenderOne keeps that
        // out of UserEdited.
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, field, memo] { UserEdited(field, memo->toPlainText()); });
    }
    // Selectors and the remark return here and keep their own key handling.
    if (!Navigates(field)) return;
    fieldOf_[control] = field;
    control->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        // A focused combo box delivers keys to its line edit, so that edit is filtered too and
        // mapped to the same field.
        fieldOf_[box->lineEdit()] = field;
        box->lineEdit()->installEventFilter(this);
    }
}

void SitePanelView::UserEdited(int field, const QString& text) {
    // Choosing the entry a list already shows changes nothing.
    if (shown_[field] == text) return;
    // Recorded before forwarding, so the same text arriving again through textActivated is
    // dropped.
    shown_[field] = text;
    if (field == kDatumField) {
        form_.EditDatumChange(text);
    } else {
        form_.FieldEdited(field, text);
    }
    // Rewrites the field from the model, so any change the model made to the text, its tint or the
    // remaining byte count shows at once; the write is signal-blocked and does not re-enter here.
    RenderOne(field);
}

bool SitePanelView::eventFilter(QObject* watched, QEvent* event) {
    // Other events, and keys of fields without navigation, take the normal path.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto it = fieldOf_.find(watched);
    const auto key = NavKeyOf(*static_cast<QKeyEvent*>(event));
    if (!key || it == fieldOf_.end()) return QWidget::eventFilter(watched, event);
    const int field = it->second;
    const int target = form_.FieldKeyDown(field, *key);
    // When focus stays, Enter and Tab are swallowed so they neither submit nor move focus, while
    // arrows pass on and move the cursor inside the text.
    if (target == kFocusStay) return *key == NavKey::Enter || *key == NavKey::Tab;
    if (Control(target) != nullptr) {
        FocusField(target);
    } else {
        // The target is outside the panel, such as the plant table; the window moves focus there.
        emit focusTargetRequested(target);
    }
    // The key is consumed whether focus moved here or was handed on.
    return true;
}

QWidget* SitePanelView::Control(int field) const {
    auto it = controls_.find(field);
    return it == controls_.end() ? nullptr : it->second;
}

void SitePanelView::FocusField(int field) {
    QWidget* w = Control(field);
    // An unknown or disabled field leaves focus where it was.
    if (w == nullptr || !w->isEnabled()) return;
    w->setFocus(Qt::OtherFocusReason);
    // Selecting all lets the next keystroke replace the old value.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    if (auto* box = qobject_cast<QComboBox*>(w)) box->lineEdit()->selectAll();
}

void SitePanelView::SetFonts(const WindowFonts& fonts) {
    // Only the kRN control and the remark take the window fonts; the other controls keep the
    // panel's font.
    if (QWidget* w = Control(kRN)) w->setFont(FontFor(fonts.field));
    if (QWidget* w = Control(kRM)) w->setFont(FontFor(fonts.remark));
}

void SitePanelView::Render(int field) {
    // A field number renders that one control; -1 renders every control and then the counters and
    // the check box.
    if (field >= 0) return RenderOne(field);
    for (const auto& [f, w] : controls_) RenderOne(f);
    RenderState();
}

void SitePanelView::RenderOne(int field) {
    QWidget* w = Control(field);
    if (w == nullptr) return;
    const SitePanel& panel = form_.Panel();
    // The datum has its own accessor; every other field reads its text by number.
    const QString text = field == kDatumField ? panel.Datum() : panel.Text(field);
    const QSignalBlocker block(w);
    // The model's text becomes the reference, so the user typing that same text back is not
    // forwarded.
    shown_[field] = text;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Compared first so an unchanged value keeps its cursor and selection.
        if (edit->text() != text) edit->setText(text);
        SetBase(edit, FieldColour(panel.Tint(field)));
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        // The combo box's line edit has its own connected textEdited signal, so it is blocked
        // separately.
        const QSignalBlocker blockEdit(box->lineEdit());
        if (box->currentText() != text) box->setEditText(text);
        // Fields numbered kFieldCount or above, such as the datum, have no tint in the model and
        // show the normal colour.
        SetBase(box->lineEdit(),
                FieldColour(field < kFieldCount ? panel.Tint(field) : FieldTint::Normal));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (memo->toPlainText() != text) memo->setPlainText(text);
        SetBase(memo, FieldColour(panel.Tint(field)));
    }
    if (field < kFieldCount) w->setEnabled(panel.FieldEnabled(field));
    // Every remark render also refreshes the remaining byte count beside it.
    if (field == kRM) remCount_->setText(QString::number(panel.RemainingRemarkBytes()));
}

void SitePanelView::RenderLabels() {
    const SitePanel& panel = form_.Panel();
    for (const auto& [field, label] : labels_) {
        // Captions of fields at or beyond kFieldCount keep the text they were built with.
        if (field < kFieldCount) {
            label->setText(panel.LabelCaption(field));
            label->setEnabled(panel.LabelEnabled(field));
        }
    }
    // Enabled states are refreshed together with the captions, so a captions change that turns
    // fields on or off shows without a per-field signal.
    for (const auto& [field, w] : controls_) {
        if (field < kFieldCount) w->setEnabled(panel.FieldEnabled(field));
    }
}

void SitePanelView::RenderChoices(int field) {
    auto* box = qobject_cast<QComboBox*>(Control(field));
    if (box == nullptr) return;
    // Both blockers keep the clear and refill from being reported as the user's edits.
    const QSignalBlocker block(box);
    const QSignalBlocker blockEdit(box->lineEdit());
    // Saved because clear() empties the edit text; it is put back after the new items go in.
    const QString text = box->currentText();
    box->clear();
    box->addItems(form_.Panel().Choices(field));
    box->setEditText(text);
}

void SitePanelView::RenderState() {
    editN_->setText(QString::number(form_.EditN()));
    speciesCounter_->setText(QString::number(form_.SpeciesCounter()));
    remCount_->setText(QString::number(form_.Panel().RemainingRemarkBytes()));
    // Blocked so setting the box from the model does not reach any listener of the check box.
    const QSignalBlocker block(checkBoxNew_);
    checkBoxNew_->setChecked(form_.Opts().checkBoxNew);
}

}  // namespace kep
