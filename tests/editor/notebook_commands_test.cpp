/*
 * Tests drive the main form's notebook commands through the EditorTest fixture and its scripted
 * platform: opening the notebook for a report or an extraction, closing it, saving its text to a
 * file, sorting, copying and printing. Each test calls the form's click handlers in order, then
 * checks the notebook lines, the panel fields and what the fake platform recorded (dialogs,
 * messages, clipboard text, print count). Every question or file dialog a click raises is queued
 * on the platform before that click.
 */
#include <QFile>

#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

class NotebookCommands : public EditorTest {};

TEST_F(NotebookCommands, OpeningForAReportReplacesTheTextAndTheMenuCloseShowsTheRelevéAgain) {
    // Record 1 is A1 with two plants, which is what closing the notebook must show again.
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2), Plants("A2", 3)}));
    form.Note().Add(SJIS::Ascii("old text"));
    // Report mode drops the line added just before, even though it was already in the notebook,
    // and takes the form name as the caption.
    form.OpenMemoForm("植生調査票", NotebookMode::Report);
    EXPECT_TRUE(form.NotebookVisible());
    EXPECT_TRUE(form.Note().lines().empty());
    EXPECT_EQ(form.Note().caption(), "植生調査票");

    form.CloseNoteClick();
    EXPECT_FALSE(form.NotebookVisible());
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
    EXPECT_EQ(form.PlantCount(), 2);
}

TEST_F(NotebookCommands, ClosingNeverReadsOverTypedData) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2)}));
    Type(kRN, "EDITED");
    // Closing redisplays the relevé without reloading it, so the typed value survives and the
    // changed flag stays set.
    form.OpenNoteClick();
    form.CloseNoteClick();
    EXPECT_EQ(form.Panel().Text(kRN), "EDITED");
    EXPECT_TRUE(form.Changed());

    // The edit is still there to be saved or dropped.
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    // Leaving for add mode raises the save question; answering No lets the test end without
    // writing the database.
    form.GotoAddItemClick();
}

TEST_F(NotebookCommands, SavingAsksBeforeReplacingAndRefusesTheOpenDatabase) {
    const std::string db = MakeDatabase("a.kpx", {Plants("A1", 2)});
    OpenThroughMenu(db);
    form.OpenMemoForm("分布データ", NotebookMode::Extraction);
    form.Note().Add(ToSjis(QStringLiteral("ブナ")));
    // The edit replaces the added line, so the file must hold the edited lines and not the earlier
    // one.
    form.NoteEdited({QStringLiteral("ブナ 編集"), QStringLiteral("ササ")});
    const QString out = QString::fromStdString(PathOf("note.txt"));

    platform.ExpectFileDialog(out);
    form.BtnSaveFileClick();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is Shift-JIS with CRLF after every line, the last included.
    EXPECT_EQ(file.readAll(),
              QByteArray(ToSjis(QStringLiteral("ブナ 編集\r\nササ\r\n")).bytes().c_str()));
    file.close();

    form.NoteEdited({QStringLiteral("other")});
    platform.ExpectFileDialog(out);
    platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", Answer::Abort);
    // Abort on the overwrite question leaves the file as first written, so it still starts with
    // the earlier text.
    form.BtnSaveFileClick();
    EXPECT_EQ(platform.Dialogs().back().fileName, out);  // the name used last is offered
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(ToSjis(QStringLiteral("ブナ")).bytes().c_str()));
    file.close();

    // Saving onto the open database file or onto its .kep companion is refused with exactly one
    // message each.
    for (const char* own : {"a.kpx", "a.kep"}) {
        platform.ExpectFileDialog(QString::fromStdString(PathOf(own)));
        form.BtnSaveFileClick();
        EXPECT_EQ(platform.TakeMessages().size(), 1u) << own;
    }
    EXPECT_EQ(ReadBack(1).plantCount, 2);  // the database is untouched
}

// The first two lines and the last line stay in place; the rest are ordered with ASCII before kana
// and letters regardless of case.
TEST_F(NotebookCommands, SortingKeepsTheHeadAndTheLastLineAndFollowsJapaneseOrder) {
    form.OpenMemoForm("分布データ", NotebookMode::Extraction);
    for (const char* line : {"見出し", "----", "b", "A", "c", "イ", "ア", "合計"})
        form.Note().Add(ToSjis(QString::fromUtf8(line)));
    form.BtnSortLineClick();
    std::vector<std::string> lines;
    for (const SJIS& line : form.Note().lines()) lines.push_back(FromSjis(line));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"見出し", "----", "A", "b", "c", "ア", "イ", "合計"}));

    // A report turns sorting off; the command then leaves the text alone.
    form.OpenMemoForm("植生調査票", NotebookMode::Report);
    EXPECT_FALSE(form.Note().sortEnabled());
    for (const char* line : {"1", "2", "z", "a", "9"}) form.Note().Add(SJIS::Ascii(line));
    form.BtnSortLineClick();
    // Index 2 still holds "z", so no reordering took place.
    EXPECT_EQ(FromSjis(form.Note().lines()[2]), "z");
}

TEST_F(NotebookCommands, CopyPutsEveryLineOnTheClipboard) {
    form.OpenMemoForm("分布データ", NotebookMode::Extraction);
    form.Note().Add(ToSjis(QStringLiteral("一行目")));
    form.Note().Add(SJIS::Ascii("second"));
    form.AllCopyBtnClick();
    // Lines are joined with LF, and the last line is followed by one too.
    EXPECT_EQ(platform.clipboard, QStringLiteral("一行目\nsecond\n"));
}

TEST_F(NotebookCommands, APrintThatFailsIsSaidAndACancelledOneIsNot) {
    form.Note().Add(SJIS::Ascii("line"));
    // Each outcome still counts as a print attempt, hence three prints; only Failed produces a
    // message.
    for (auto [outcome, messages] : {std::pair{PrintOutcome::Cancelled, 0},
                                     std::pair{PrintOutcome::Printed, 0},
                                     std::pair{PrintOutcome::Failed, 1}}) {
        platform.printOutcome = outcome;
        form.PrintMemoBtn1Click();
        EXPECT_EQ(platform.TakeMessageTexts().size(), messages);
    }
    EXPECT_EQ(platform.prints, 3);
}

}  // namespace
}  // namespace kep::test
