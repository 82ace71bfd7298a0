#include "ui/name_box_view.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QListView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/qt_platform.h"

namespace kep {
namespace {

std::optional<NameBoxKey> BoxKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return NameBoxKey::Enter;
        case Qt::Key_Backspace:
            return NameBoxKey::Backspace;
        case Qt::Key_PageUp:
            return NameBoxKey::PageUp;
        case Qt::Key_PageDown:
            return NameBoxKey::PageDown;
        default:
            return std::nullopt;
    }
}

// A key that types text (not a control or a shortcut).
bool TypesText(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

NameBoxView::NameBoxView(MainForm& form, QWidget* parent) : QComboBox(parent), form_(form) {
    setObjectName(QStringLiteral("GetNameList"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
    setCompleter(nullptr);  // completion is the form's rule
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(12, QChar(0x30A2))));
    ApplyInputMode(*this, form_.NameBoxInputMode());
    setModel(&form_.Names());
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.GetNameListEdit(text); });
    connect(this, &QComboBox::activated, this,
            [this](int index) { form_.GetNameListChoose(index); });
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    connect(&form_, &MainForm::nameBoxChanged, this, [this](bool openList) {
        Render();
        if (openList) OpenList();
    });
    Render();
}

// The box shows the form's text with the completed rest highlighted.
void NameBoxView::Render() {
    setProperty("dropDown", form_.NameBoxDropDown());
    const NameEntry& box = form_.NameBox();
    const QSignalBlocker block(this);
    const QSignalBlocker blockEdit(lineEdit());
    if (lineEdit()->text() != box.Text()) lineEdit()->setText(box.Text());
    if (box.HighlightLength() > 0) {
        lineEdit()->setSelection(box.HighlightStart(), box.HighlightLength());
    } else {
        lineEdit()->setCursorPosition(static_cast<int>(box.Text().size()));
    }
}

// The drop-down style: the list opens by itself when the user starts typing, on the entry
// the text was completed from. It is a window that never takes the focus, so the typing goes
// on in the box; a click on an entry chooses it.
void NameBoxView::OpenList() {
    if (!typingList_) {
        typingList_ = new QListView(this);
        typingList_->setObjectName(QStringLiteral("NameTypingList"));
        typingList_->setWindowFlags(Qt::ToolTip);
        typingList_->setAttribute(Qt::WA_ShowWithoutActivating);
        typingList_->setFocusPolicy(Qt::NoFocus);
        typingList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        typingList_->setUniformItemSizes(true);
        typingList_->setModel(model());
        connect(typingList_, &QListView::clicked, this, [this](const QModelIndex& entry) {
            CloseList();
            form_.GetNameListChoose(entry.row());
        });
    }
    const int rows = std::min(maxVisibleItems(), std::max(1, model()->rowCount()));
    const int frame = 2 * typingList_->frameWidth();
    typingList_->resize(width(), rows * typingList_->sizeHintForRow(0) + frame);
    typingList_->move(mapToGlobal(QPoint(0, height())));
    typingList_->show();
    const QModelIndex entry = model()->index(form_.NameBox().SelectedIndex(), 0);
    if (entry.isValid()) {
        typingList_->setCurrentIndex(entry);
        typingList_->scrollTo(entry, QAbstractItemView::PositionAtTop);
    } else {
        typingList_->clearSelection();
    }
}

void NameBoxView::CloseList() {
    if (typingList_) typingList_->hide();
}

// A rule of the table sends the user here. When the box has the focus already there is no
// focus event, so the form hears of the entry directly.
void NameBoxView::TakeFocus(const QString&) {
    if (hasFocus()) {
        form_.GetNameListEnter();
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

// The keyboard sends keys to the box, which has the focus; its line edit may still get
// some directly. Either way the form's rule handles them.
bool NameBoxView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && HandleForm(event)) return true;
    return QComboBox::eventFilter(watched, event);
}

void NameBoxView::keyPressEvent(QKeyEvent* event) {
    if (!HandleForm(event)) QComboBox::keyPressEvent(event);
}

void NameBoxView::inputMethodEvent(QInputMethodEvent* event) {
    if (!HandleForm(event)) QComboBox::inputMethodEvent(event);
}

bool NameBoxView::HandleForm(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && typingList_ && typingList_->isVisible()) {
            CloseList();
            return true;
        }
        if (auto boxKey = BoxKey(key->key())) {
            if (*boxKey != NameBoxKey::Backspace) CloseList();
            form_.GetNameListKeyDown(*boxKey);
            return true;
        }
        if (TypesText(*key)) {
            form_.GetNameListChange(key->text());
            return true;
        }
    }
    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        if (!im->commitString().isEmpty()) {
            form_.GetNameListChange(im->commitString());
            return true;
        }
    }
    return false;
}

void NameBoxView::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    form_.GetNameListEnter();
}

void NameBoxView::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    CloseList();
    // The list popup takes the focus for a moment; that is no leaving of the box.
    if (event->reason() != Qt::PopupFocusReason) form_.GetNameListExit();
}

}  // namespace kep
