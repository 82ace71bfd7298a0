/*
 * Exercises the editor's report commands by reading the lines the form writes into its notebook:
 * the relevé sheet, the relevé list and the file inspection, plus merge edge cases. ReportWorkflow
 * adds helpers that convert the notebook's SJIS lines to QString and filter them by prefix.
 * OpenFive builds five relevés with A4 stored deleted, so range output can be checked for skipping
 * it. The sheet and list tests go through the range panel and then expect the form back in jold on
 * the last relevé handled.
 */
#include <QRegularExpression>

#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

class ReportWorkflow : public EditorTest {
  public:
    // Reads the notebook again on each call, so it reflects the latest output.
    QStringList NoteLines() const {
        QStringList out;
        for (const SJIS& line : form.Note().lines()) out << ToQString(line);
        return out;
    }
    QStringList LinesStartingWith(const QString& prefix) const {
        QStringList out;
        for (const QString& line : NoteLines()) {
            if (line.startsWith(prefix)) out << line;
        }
        return out;
    }
    // Relevés 1 to 5 hold 2, 3, 1, 2 and 2 plants.
    void OpenFive() {
        auto gone = Plants("A4", 2);
        gone.deleted = true;
        OpenThroughMenu(MakeDatabase(
            "r.kpx", {Plants("A1", 2), Plants("A2", 3), Plants("A3", 1), gone, Plants("A5", 2)}));
    }
};

// The sheet command opens the range panel from the current relevé, 2, to the last, 5. The
// this-page button outputs only relevé 2, framed by blank lines, and leaves it shown with its 3
// plants.
TEST_F(ReportWorkflow, TheSheetOfTheCurrentReleveThroughTheThisPageButton) {
    OpenFive();
    form.Selector().SetPosition(2);
    form.NoteSheetItemClick();
    EXPECT_EQ(form.Job(), JobType::jnoterec);
    EXPECT_EQ(form.Range().title, "レコード単票を出力する");
    EXPECT_EQ(form.Range().start, 2);
    EXPECT_EQ(form.Range().end, 5);
    EXPECT_TRUE(form.Range().thisRecVisible);

    form.BtnThisRecClick();
    EXPECT_TRUE(form.NotebookVisible());
    EXPECT_EQ(form.Note().caption(), "植生調査票");
    EXPECT_FALSE(form.Note().sortEnabled());
    EXPECT_EQ(LinesStartingWith("植生調査票"), QStringList{"植生調査票　　[r]   No. 2"});
    EXPECT_EQ(NoteLines().first(), "");
    EXPECT_EQ(NoteLines().last(), "");
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.CurrentRecord(), 2);
    EXPECT_EQ(form.Panel().Text(kRN), "A2");
    EXPECT_EQ(form.PlantCount(), 3);
}

// Range 3..5 yields sheets for 3 and 5 only, because 4 is deleted, and ends showing 5.
TEST_F(ReportWorkflow, SheetsOfARangeSkipTheDeletedReleveAndShowTheLast) {
    OpenFive();
    form.NoteSheetItemClick();
    form.SetRangeValues(3, 5);
    form.BtnRangeOKClick();
    EXPECT_EQ(LinesStartingWith("植生調査票"),
              (QStringList{"植生調査票　　[r]   No. 3", "植生調査票　　[r]   No. 5"}));
    EXPECT_EQ(form.Panel().Text(kRN), "A5");
    EXPECT_EQ(form.CurrentRecord(), 5);
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(ReportWorkflow, TheListOfARangeHasOneLinePerReleveWithPlants) {
    OpenFive();
    form.NoteListItemClick();
    EXPECT_EQ(form.Job(), JobType::jnotelst);
    EXPECT_EQ(form.Range().title, "レコードのＩＤと備考をリスト化");
    EXPECT_FALSE(form.Range().thisRecVisible);
    form.SetRangeValues(1, 5);
    form.BtnRangeOKClick();
    EXPECT_EQ(form.Note().caption(), "森林植生調査レコード一覧");
    const QStringList lines = NoteLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], "森林植生調査データリスト　　　File = r    Record = 1 - 5");
    // Matches one line per listed relevé: leading spaces, its number, then the A name. Only four
    // of the five match, because A4 is deleted.
    EXPECT_EQ(lines.filter(QRegularExpression("^ +\\d+ A\\d")).size(), 4);
    EXPECT_EQ(form.Panel().Text(kRN), "A5");
}

// The panel's range falls outside an empty database, so OK gives one message, opens no notebook
// and returns to jold.
TEST_F(ReportWorkflow, AnEmptyDatabaseSaysTheRangeIsOutside) {
    OpenThroughMenu(MakeDatabase("e.kpx", {}));
    form.NoteListItemClick();
    form.BtnRangeOKClick();
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    EXPECT_FALSE(form.NotebookVisible());
    EXPECT_EQ(form.Job(), JobType::jold);
}

TEST_F(ReportWorkflow, TheInspectionListsTheDeletedReleveAndTheCurrentChain) {
    OpenFive();
    // A report already open with its own caption and one line shows that the inspection replaces
    // the lines but keeps the caption.
    form.OpenMemoForm("前の見出し", NotebookMode::Report);
    form.Note().Add(SJIS::Ascii("old"));
    form.FileInspectItemClick();
    EXPECT_EQ(form.Note().mode(), NotebookMode::Inspection);
    EXPECT_EQ(form.Note().caption(), "前の見出し");  // mode 0 keeps the caption
    const QStringList lines = NoteLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "メインデータファイル");
    EXPECT_FALSE(lines.contains("old"));
    EXPECT_TRUE(lines.contains("メインレコード(kpx)数 = 5"));
    EXPECT_TRUE(lines.contains("消去されたレコード番号 4"));
    // Exactly one sub-record is reported as unreferenced in this database.
    EXPECT_EQ(lines.filter("参照の無いサブレコード No.").size(), 1);
    EXPECT_TRUE(lines.contains("メインレコード No.1 の参照関係"));
    EXPECT_EQ(lines.last(), " end");
}

TEST_F(ReportWorkflow, NoInspectionWithoutReleves) {
    OpenThroughMenu(MakeDatabase("e.kpx", {}));
    form.FileInspectItemClick();
    EXPECT_FALSE(form.NotebookVisible());
}

// An unopenable merge source yields two messages and no range panel. The current file, its count
// and relevé 3 stay as they were.
TEST_F(ReportWorkflow, AMergeWhoseOtherDatabaseCannotBeOpenedReturnsToBrowsing) {
    OpenFive();
    form.Selector().SetPosition(3);
    platform.ExpectFileDialog(QString::fromStdString(PathOf("missing.kpx")));
    form.FileCombItemClick();
    EXPECT_EQ(platform.TakeMessageTexts(),
              (QStringList{"Can not open data files", "読込むファイルが開けません"}));
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_FALSE(form.Range().visible);
    EXPECT_EQ(form.PresentFile(), "r");
    EXPECT_EQ(form.RecordCount(), 5);
    EXPECT_EQ(form.CurrentRecord(), 3);
    EXPECT_EQ(form.Panel().Text(kRN), "A3");
}

// Merging a file into itself appends copies of relevés 1 and 2, and the copy of A2 keeps its 13
// plants. The inspection afterwards shows no "被参照" line.
TEST_F(ReportWorkflow, MergingADatabaseIntoItselfAppendsCopies) {
    OpenThroughMenu(MakeDatabase("self.kpx", {Plants("A1", 2), Plants("A2", 13)}));
    platform.ExpectFileDialog(QString::fromStdString(form.DatabaseName()));
    form.FileCombItemClick();
    form.SetRangeValues(1, 2);
    form.BtnRangeOKClick();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"2 レコードを連結しました"});
    EXPECT_EQ(form.RecordCount(), 4);
    int plants = 0;
    EXPECT_EQ(SiteText(ReadBack(4, &plants), kRN), "A2");
    EXPECT_EQ(plants, 13);
    form.FileInspectItemClick();
    EXPECT_TRUE(NoteLines().filter("被参照").isEmpty());
}

}  // namespace
}  // namespace kep::test
