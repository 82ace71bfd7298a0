#include "ui/name_box_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/qt_platform.h"

namespace kep {

NameBoxView::NameBoxView(MainForm& form, QWidget* parent) : QComboBox(parent), form_(form) {
    setObjectName(QStringLiteral("GetNameList"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
    setCompleter(nullptr);  // completion is the form's rule
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(12, QChar(0x30A2))));
    ApplyInputMode(*this, InputMode::Katakana);
    if (QAbstractItemModel* names = form_.NameListModel()) setModel(names);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.GetNameListChange(text); });
    connect(this, &QComboBox::activated, this,
            [this](int index) { form_.GetNameListChoose(index); });
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    Render();
}

void NameBoxView::Render() {
    setProperty("dropDown", form_.NameBoxDropDown());
}

void NameBoxView::TakeFocus(const QString& text) {
    {
        const QSignalBlocker block(this);
        const QSignalBlocker blockEdit(lineEdit());
        setEditText(text);
    }
    setFocus(Qt::OtherFocusReason);
}

bool NameBoxView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forwarded = key == Qt::Key_Return || key == Qt::Key_Enter ||
                               key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                               key == Qt::Key_Backspace;
        if (forwarded && form_.GetNameListKeyDown(key)) return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void NameBoxView::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    form_.GetNameListEnter();
}

void NameBoxView::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The list popup takes the focus for a moment; that is no leaving of the box.
    if (event->reason() != Qt::PopupFocusReason) form_.GetNameListExit();
}

}  // namespace kep
