/*
 * Shows MainForm's search state as a caption, a word box and three buttons, and sends the user's
 * typing, Enter, Escape and clicks back to MainForm. MainForm's searchPanelChanged and
 * stateChanged signals bring the model back through Render, the only place the caption, the word
 * and the panel's visibility are set. Render writes the word with the box's signals blocked, so a
 * word set by the program never comes back as an edit.
 */
#include "ui/search_panel_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <functional>

namespace kep {

SearchPanelView::SearchPanelView(MainForm& form, QWidget* parent) : QFrame(parent), form_(form) {
    setObjectName(QStringLiteral("SearchPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LabelSearchWord"));
    row->addWidget(label_);
    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("EditSearchWord"));
    word_->setMaxLength(SearchPanelState::kMaxWordChars);
    // Wide enough for fourteen copies of a single wide character, measured in the box's own font.
    word_->setMinimumWidth(word_->fontMetrics().horizontalAdvance(QString(14, QChar(0x30A2))));
    // textEdited fires only for the user's typing, so the setText in Render never reaches
    // EditSearchWordChange.
    connect(word_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.EditSearchWordChange(text); });
    connect(word_, &QLineEdit::returnPressed, this, [this] { form_.BtnToSearchClick(); });
    row->addWidget(word_, 1);
    auto button = [&](const char* name, const QString& caption, const QString& hint,
                      void (MainForm::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this,
                [form = &form_, handler] { std::invoke(handler, *form); });
        row->addWidget(b);
        return b;
    };
    button("BtnToSearch", QStringLiteral("次へ"), QStringLiteral("次のレコードから検索"),
           &MainForm::BtnToSearchClick)
        ->setDefault(true);
    button("BtnToTop", QStringLiteral("先頭から"), QStringLiteral("最初のレコードから検索"),
           &MainForm::BtnSearchTopClick);
    button("BtnCanceSearch", QStringLiteral("終"), QStringLiteral("検索終了"),
           &MainForm::BtnCanceSearchClick);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape fires only while focus is inside the panel, so Escape elsewhere in the window is left
    // alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { form_.BtnCanceSearchClick(); });
    connect(&form_, &MainForm::searchPanelChanged, this, [this] { Render(); });
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    Render();
}

void SearchPanelView::Render() {
    const bool show = form_.SearchPanelVisible();
    // Taken before setVisible, after which isHidden no longer tells; true only on the
    // hidden-to-shown step, so renders while the panel is open leave the user's cursor and
    // selection alone.
    const bool opening = show && isHidden();
    label_->setText(form_.SearchPanel().label);
    // Compared first so an unchanged word keeps its cursor position.
    if (word_->text() != form_.SearchPanel().word) {
        const QSignalBlocker block(word_);
        word_->setText(form_.SearchPanel().word);
    }
    setVisible(show);
    if (opening) {
        // Ready for a new word or Enter at once.
        word_->selectAll();
        word_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace kep
