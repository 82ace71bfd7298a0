/*
 * Tests the notebook tool window of the real main window through the editor fixture's form and
 * scripted platform. The tests check, for each mode, the window's size, its offset from the main
 * window, its title, which panel is shown and whether sorting is enabled. They also check that
 * typing and undo keep the memo and the note model equal, that closing only hides the window, and
 * that saving asks before it replaces an existing file. The last group prints straight to PDF
 * through a fresh QtPlatform and counts the pages in the file. The fixture places the main window
 * first, so notebook positions can be checked as offsets.
 */
#include "ui/notebook_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../editor/editor_fixture.h"
#include "editor/qt_text.h"
#include "ui/main_menus.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

namespace kep::test {
namespace {

// Given the real main window at a known place; the notebook is its tool window.
class NotebookWindowTest : public EditorTest {
  public:
    // The window is moved before it is shown and the test waits for it to be exposed, so
    // window.pos() is settled before any test compares the notebook's position with it.
    void SetUp() override {
        window.move(100, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The notebook is reached through the main window, so tests see the same instance that
    // form.OpenMemoForm shows.
    NotebookWindow* Note() { return window.Notebook(); }
    template <typename T>
    T* Find(const char* name) {
        // Searches the notebook's descendants by object name; a missing child is reported with its
        // name, but the test goes on with the null result.
        T* w = Note()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // isVisible is true only when the widget and all its ancestors are shown, so a panel counts as
    // shown only inside a visible notebook.
    bool Shown(const char* name) { return Find<QWidget>(name)->isVisible(); }

    // Built on the fixture's form and platform, so calls on form reach this window's notebook and
    // menus.
    MainWindow window{form, platform};
};

TEST_F(NotebookWindowTest, EachModeSizesAndPlacesTheWindowAndSetsItsLayout) {
    // Each case gives one mode's expected size and its offset from window.pos(). For example,
    // Report puts the notebook at window.pos() + (80, -10), above the main window's top edge.
    // importLayout chooses PanelBot over PanelTop.
    struct Case {
        NotebookMode mode;
        const char* title;
        QSize size;
        QPoint offset;  // from the main window's corner
        bool importLayout;
        bool sortable;
    } cases[] = {
        {NotebookMode::ImportCheck, "タグ付き、変換", {300, 420}, {280, 52}, true, true},
        {NotebookMode::Report, "植生調査票", {716, 420}, {80, -10}, false, false},
        {NotebookMode::Extraction, "分布データ", {500, 420}, {80, -10}, false, true},
    };
    for (const Case& c : cases) {
        // The three modes share one loop, so the trace labels any failure with the case's title.
        SCOPED_TRACE(c.title);
        form.OpenMemoForm(c.title, c.mode);
        EXPECT_TRUE(Note()->isVisible());
        EXPECT_EQ(Note()->size(), c.size);
        EXPECT_EQ(Note()->pos(), window.pos() + c.offset);
        EXPECT_EQ(Note()->windowTitle(), QString::fromUtf8(c.title));
        // PanelBot and PanelTop are checked as opposites, so exactly one of the two layouts shows
        // in each mode.
        EXPECT_EQ(Shown("PanelBot"), c.importLayout);
        EXPECT_EQ(Shown("PanelTop"), !c.importLayout);
        EXPECT_EQ(Find<QToolButton>("BtnSortLine")->isEnabled(), c.sortable);
        // The SortNote menu action must follow the sort button's enabled state in every mode.
        EXPECT_EQ(window.Menus()->Action(QStringLiteral("SortNote"))->isEnabled(), c.sortable);
    }
    // These are checked after the loop, so they hold with the last mode, Extraction, still open.
    EXPECT_EQ(Find<QPushButton>("BtnConvAll")->text(), QStringLiteral("全部"));
    EXPECT_EQ(Find<QPushButton>("BtnConvOne")->toolTip(),
              QStringLiteral("レコードを確かめながら読み込む"));
    EXPECT_EQ(Find<QToolButton>("BtnSaveFile")->toolTip(),
              QStringLiteral("表示データをファイル化"));

    // The inspection keeps caption and text; OpenNote only widens the window.
    form.Note().Add(SJIS::Ascii("kept"));
    // Inspection mode sets its own size, but the checks below show that it keeps the Extraction
    // title and the line the note already held.
    form.OpenMemoForm("データファイルの検査", NotebookMode::Inspection);
    EXPECT_EQ(Note()->size(), QSize(600, 200));
    EXPECT_EQ(Note()->windowTitle(), QStringLiteral("分布データ"));
    // Triggering OpenNote after the inspection changes the size to 400x200 and leaves the memo's
    // text alone.
    window.Menus()->Action(QStringLiteral("OpenNote"))->trigger();
    EXPECT_EQ(Note()->size(), QSize(400, 200));
    EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("kept"));
}

TEST_F(NotebookWindowTest, TheUsersEditsReachTheModelAndClosingOnlyHides) {
    form.OpenMemoForm("分布データ", NotebookMode::Extraction);
    // The model is changed directly, and NoteLinesChanged then tells the window, before the memo
    // is read.
    form.Note().Add(ToSjis(QStringLiteral("一行目")));
    form.NoteLinesChanged();
    auto* memo = Find<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("一行目"));
    // The cursor goes to the end, so Return starts a second line after 一行目 instead of splitting
    // it.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "abc");
    // The model follows each keystroke without any further call: Return plus "abc" gives two
    // lines, the second being "abc".
    ASSERT_EQ(form.Note().lines().size(), 2u);
    EXPECT_EQ(FromSjis(form.Note().lines()[1]), "abc");
    // Undo takes the typing back, in the window and in the model alike.
    const QString typed = memo->toPlainText();
    QTest::mouseClick(Find<QToolButton>("BtnUndo"), Qt::LeftButton);
    EXPECT_NE(memo->toPlainText(), typed);
    // After undo, the model's lines converted one by one must equal the memo's text split on
    // newlines.
    QStringList model;
    for (const SJIS& line : form.Note().lines()) model << ToQString(line);
    EXPECT_EQ(model, memo->toPlainText().split(QLatin1Char('\n')));

    // Closing the notebook, by close() or by MemoCloseBtn, only hides it; OpenNoteClick can show
    // it again.
    Note()->close();
    EXPECT_FALSE(Note()->isVisible());
    EXPECT_FALSE(form.NotebookVisible());
    form.OpenNoteClick();
    EXPECT_TRUE(Note()->isVisible());
    QTest::mouseClick(Find<QToolButton>("MemoCloseBtn"), Qt::LeftButton);
    EXPECT_FALSE(Note()->isVisible());
}

TEST_F(NotebookWindowTest, TheSaveButtonAsksBeforeReplacingAFile) {
    form.OpenMemoForm("分布データ", NotebookMode::Extraction);
    form.Note().Add(ToSjis(QStringLiteral("ブナ")));
    form.NoteLinesChanged();
    const QString out = QString::fromStdString(PathOf("note.txt"));
    // A file named note.txt that already holds "old" forces the overwrite question.
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // The dialog and the question are asked during the click, so their scripted answers must be
    // queued before it.
    platform.ExpectFileDialog(out);
    platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", Answer::Yes);
    QTest::mouseClick(Find<QToolButton>("BtnSaveFile"), Qt::LeftButton);
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The expected bytes are exactly the Shift-JIS line plus CRLF, so nothing of "old" may remain
    // in the file.
    EXPECT_EQ(saved.readAll(),
              QByteArray((ToSjis(QStringLiteral("ブナ")).bytes() + "\r\n").c_str()));
}

// Pages of a PDF file: one page object each.
int PdfPages(const QByteArray& pdf) {
    // Counts "/Type /Page" followed by a newline, CR, space, slash or '>', so the page tree's
    // "/Type /Pages" is never counted: its next character is 's'.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
                            pdf.count("/Type /Page>"));
}

// Builds a PDF request at the given path with ＭＳ 明朝 at 10 points; the other fields keep their
// defaults.
PrintRequest PdfRequest(const QString& path) {
    PrintRequest request;
    request.target = PrintRequest::Target::Pdf;
    request.pdfPath = path;
    request.font = {QStringLiteral("ＭＳ 明朝"), 10};
    return request;
}

QByteArray PrintToPdf(const QStringList& lines) {
    // QTemporaryDir removes its folder when it goes out of scope, so the PDF is read into memory
    // before returning.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    QtPlatform platform;
    // A real QtPlatform is used, not the scripted one. A failed print is only recorded, and the
    // function then returns whatever bytes can be read.
    EXPECT_EQ(platform.PrintLines(lines, PdfRequest(pdf)), PrintOutcome::Printed);
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(NotebookPrint, AKnownTextGivesAValidPdfOfTheExpectedPages) {
    // Form feeds start pages: three short pages exactly.
    const QByteArray three =
        PrintToPdf({QStringLiteral("植生調査票 1"), QStringLiteral("\f植生調査票 2"),
                    QStringLiteral("\f植生調査票 3")});
    // A valid PDF starts with the "%PDF-" header and ends with the "%%EOF" trailer, possibly
    // followed by whitespace.
    EXPECT_TRUE(three.startsWith("%PDF-"));
    EXPECT_TRUE(three.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(PdfPages(three), 3);

    // One page holds a few dozen lines of 10 points: 100 lines need more than one page and
    // fewer than one per line.
    QStringList hundred;
    // There are one hundred numbered lines, each with a tab, followed by one line of 400 katakana
    // characters.
    for (int i = 1; i <= 100; ++i) hundred << QStringLiteral("%1 植生調査 ブナ林 \tFagus").arg(i);
    hundred << QString(400, QChar(0x30A2));  // longer than the page: continued below
    const QByteArray long_ = PrintToPdf(hundred);
    EXPECT_TRUE(long_.startsWith("%PDF-"));
    // The bounds allow for font metrics to vary: there must be more than one page, but far fewer
    // than one page per line.
    EXPECT_GE(PdfPages(long_), 2);
    EXPECT_LE(PdfPages(long_), 5);
}

// A file that cannot be written is a failure, not a print.
TEST(NotebookPrint, AnUnwritablePdfIsAFailure) {
    // The PDF path lies in a subfolder that does not exist, so PrintLines must report Failed.
    QTemporaryDir dir;
    QtPlatform platform;
    EXPECT_EQ(
        platform.PrintLines({QStringLiteral("ブナ林")},
                            PdfRequest(dir.filePath(QStringLiteral("no-such-folder/note.pdf")))),
        PrintOutcome::Failed);
}

}  // namespace
}  // namespace kep::test
