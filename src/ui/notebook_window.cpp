/*
 * Shows the form's notebook as a tool window owned by the main window. The layout has a toolbar
 * for the normal view and a row of import buttons for the import view, and only one of the two is
 * shown at a time. Render rebuilds caption, font, text and visibility from the form on each
 * notebookChanged. Edits to the text go back to the form as lines, and Place sizes and positions
 * the window for the mode carried by notebookOpened. Closing from the toolbar or the close box is
 * left to the form to decide.
 */
#include "ui/notebook_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "ui/fonts.h"

namespace kep {
namespace {

QFont NoteFontFor(const FontChoice& choice) {
    QFont font = FontFor({choice.family, 0});
    // The stored default is the fixed-pitch Mincho at 12 pixels, in which a double-byte
    // character is two columns wide; a font the user picked keeps its own size.
    if (choice.family == QStringLiteral("ＭＳ 明朝") && choice.pointSize == 9) {
        font.setPixelSize(12);
        font.setFixedPitch(true);
    } else {
        font.setPointSize(std::max(1, choice.pointSize));
    }
    return font;
}

}  // namespace

NotebookWindow::NotebookWindow(MainForm& form, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), form_(form) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QString::fromUtf8(Notebook::kDefaultCaption));
    setFont(FontFor({QStringLiteral("ＭＳ Ｐゴシック"), 9}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolbar());
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memo_, 1);
    layout->addWidget(BuildImportButtons());
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { UserEdited(); });
    connect(&form_, &MainForm::notebookChanged, this, [this] { Render(); });
    connect(&form_, &MainForm::notebookOpened, this, [this](int mode) { Place(mode); });
    resize(364, 489);
    // Render runs last because it uses panelTop_, panelBot_, sortButton_ and memo_, which all
    // exist only once the toolbar, editor and import row have been built.
    Render();
}

QWidget* NotebookWindow::BuildToolbar() {
    panelTop_ = new QWidget(this);
    panelTop_->setObjectName(QStringLiteral("PanelTop"));
    panelTop_->setFixedHeight(25);
    auto* row = new QHBoxLayout(panelTop_);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);
    auto button = [&](const char* name, const QString& caption, const QString& hint, auto run) {
        auto* b = new QToolButton(panelTop_);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, run);
        row->addWidget(b);
        return b;
    };
    button("BtnSaveFile", QStringLiteral("保存"), QStringLiteral("表示データをファイル化"),
           [this] { form_.BtnSaveFileClick(); });
    QToolButton* print =
        button("PrintMemoBtn1", QStringLiteral("印刷"), QStringLiteral("表示データを印刷"),
               [this] { form_.PrintMemoBtn1Click(); });
    // The print dialog also prints to a PDF file; the preview hangs under the button.
    auto* printMenu = new QMenu(print);
    QAction* preview = printMenu->addAction(QStringLiteral("印刷プレビュー..."));
    preview->setObjectName(QStringLiteral("PrintPreview"));
    connect(preview, &QAction::triggered, this, [this] { form_.PrintPreviewClick(); });
    // With MenuButtonPopup, a click on the button body prints, and the arrow opens the menu
    // holding the preview.
    print->setMenu(printMenu);
    print->setPopupMode(QToolButton::MenuButtonPopup);
    button("BtnFontDialog", QStringLiteral("字体"), QStringLiteral("表示のフォントを変える"),
           [this] { form_.BtnFontDialogClick(); });
    button("AllCopyBtn", QStringLiteral("複写"),
           QStringLiteral("全テキストをクリップボードへコピー"),
           [this] { form_.AllCopyBtnClick(); });
    sortButton_ =
        button("BtnSortLine", QStringLiteral("整列"), QStringLiteral("表示データをソート"),
               [this] { form_.BtnSortLineClick(); });
    button("BtnUndo", QStringLiteral("戻す"), QStringLiteral("編集のやり直し"),
           [this] { memo_->undo(); });
    // The stretch pushes the close button to the far right.
    row->addStretch(1);
    button("MemoCloseBtn", QStringLiteral("閉じる"), QStringLiteral("ノートを閉じる"),
           [this] { CloseFromToolbar(); });
    return panelTop_;
}

QWidget* NotebookWindow::BuildImportButtons() {
    panelBot_ = new QWidget(this);
    panelBot_->setObjectName(QStringLiteral("PanelBot"));
    panelBot_->setFixedHeight(24);
    auto* row = new QHBoxLayout(panelBot_);
    row->setContentsMargins(2, 0, 2, 0);
    auto button = [&](const char* name, const QString& caption, const QString& hint, auto run) {
        auto* b = new QPushButton(caption, panelBot_);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, run);
        row->addWidget(b);
    };
    button("BtnConvAll", QStringLiteral("全部"), QStringLiteral("全レコードをまとめて読み込む"),
           [this] { form_.AutoConvTextClick(); });
    button("BtnConvOne", QStringLiteral("順次"), QStringLiteral("レコードを確かめながら読み込む"),
           [this] { form_.OneConvTextClick(); });
    button("BtnCancel", QStringLiteral("終了"), QStringLiteral("読み込みを中止する"),
           [this] { form_.FinishReadTextClick(); });
    // Starts hidden; Render shows this row instead of the toolbar while the note is in the import
    // layout.
    panelBot_->hide();
    return panelBot_;
}

void NotebookWindow::Render() {
    const Notebook& note = form_.Note();
    setWindowTitle(QString::fromStdString(note.caption()));
    panelTop_->setVisible(!note.importLayout());
    panelBot_->setVisible(note.importLayout());
    sortButton_->setEnabled(note.sortEnabled());
    // The font is set again only when its family or size has changed, or the first time, when
    // shownFont_ has no family yet.
    if (form_.NoteFont().family != shownFont_.family ||
        form_.NoteFont().pointSize != shownFont_.pointSize || shownFont_.family.isEmpty()) {
        shownFont_ = form_.NoteFont();
        memo_->setFont(NoteFontFor(shownFont_));
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(note.lines().size()));
    for (const SJIS& line : note.lines()) lines << ToQString(line);
    const QString text = lines.join(QLatin1Char('\n'));
    // The text is replaced only when it differs, so text the form echoes back after a user edit
    // keeps the cursor and undo history. rendering_ keeps that replacement from being reported
    // back as a user edit.
    if (text != memo_->toPlainText()) {
        rendering_ = true;
        memo_->setPlainText(text);
        rendering_ = false;
    }
    if (form_.NotebookVisible() != isVisible()) setVisible(form_.NotebookVisible());
}

// Sizes and places for a caller's mode, relative to the main window (-1: OpenNote).
void NotebookWindow::Place(int mode) {
    const QWidget* main = parentWidget();
    const QPoint origin = main != nullptr ? main->pos() : QPoint();
    switch (mode) {
        case -1:
            // OpenNote only widens the window to 400 and keeps its height and position.
            resize(400, height());
            break;
        case static_cast<int>(NotebookMode::Inspection):
            resize(600, 200);
            break;
        case static_cast<int>(NotebookMode::ImportCheck):
            resize(300, 420);
            // The other positions are offsets from the main window's top-left corner; for example,
            // the import check sits 280 pixels right of and 52 below it.
            move(origin + QPoint(280, 52));
            break;
        case static_cast<int>(NotebookMode::Report):
            resize(716, 420);
            move(origin + QPoint(80, -10));
            break;
        case static_cast<int>(NotebookMode::Extraction):
            resize(500, 420);
            move(origin + QPoint(80, -10));
            break;
        // Unknown modes leave size and position unchanged, but the window is still shown and
        // raised.
        default:
            break;
    }
    show();
    raise();
    if (mode == -1) {
        // Only OpenNote takes the keyboard focus; the other modes show the note without taking
        // focus away from the main window.
        activateWindow();
        memo_->setFocus();
    }
}

void NotebookWindow::UserEdited() {
    if (rendering_) return;
    // The text is split on line breaks; an empty editor gives a single empty line.
    form_.NoteEdited(memo_->toPlainText().split(QLatin1Char('\n')));
}

void NotebookWindow::OpenNote() {
    form_.OpenNoteClick();
}

void NotebookWindow::CloseFromToolbar() {
    form_.MemoCloseBtnClick();
    // Hands activation back to the main window once the form has handled the close.
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
        main->update();
    }
}

void NotebookWindow::closeEvent(QCloseEvent* event) {
    // The window's close box only hides it, as the toolbar's button does.
    event->ignore();
    form_.MemoCloseBtnClick();
}

}  // namespace kep
