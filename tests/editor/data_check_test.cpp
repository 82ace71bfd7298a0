/*
 * Tests the editor's plant-data check. It checks the counts of blank names, repeated names and
 * invalid dominance codes, the cell marks left in the table, the question asked, and how the
 * answer decides whether a write goes ahead. Cases either fill the table directly through Fill or
 * open databases built by the fixture. The fake platform answers the questions.
 */
#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

// Adds a way to load the table directly, without typing through the editor.
class DataCheckTest : public EditorTest {
  public:
    // Rows of "name|code|code..." in a 5-layer table; the plant count is the last row.
    void Fill(const QStringList& rows) {
        // The add job and a fresh 30-row, 5-layer table give each case an empty start. Names go in
        // column 1 and codes in column 2 onwards.
        form.ChangeJob(JobType::jadd);
        form.Table().SetNewTable(30, 5);
        for (int r = 0; r < rows.size(); ++r) {
            QStringList parts = rows[r].split('|');
            const QString name = parts.takeFirst();
            form.Table().SetCell(r + 1, 1, ToSjis(name));
            for (int j = 0; j < parts.size(); ++j) {
                form.Table().SetCell(r + 1, j + 2, ToSjis(parts[j]));
            }
        }
        // The plant count is written straight into the state through const_cast, so the check
        // covers exactly the rows given.
        const_cast<EditorState&>(form.State()).plantCount = static_cast<int>(rows.size());
    }
};

TEST_F(DataCheckTest, CountsBlankAndDuplicateNamesAndBadCodes) {
    struct Case {
        QStringList rows;
        int blank, duplicate, invalid;
    } cases[] = {
        {{"A|+", "B|1"}, 0, 0, 0},
        {{"A|+", "B|1", "|+", "|+"}, 2, 1, 0},           // two empty names are equal
        {{"A|+", "B|1", "C|1", "D|1", "B|+"}, 0, 1, 0},  // anywhere in the list
        {{"A|3+", "B|x3"}, 0, 0, 0},                     // only the second byte is tested
        {{"A|x", "B|R", "C|１"}, 0, 0, 3},               // case-sensitive; full-width
        {{"A", "|"}, 1, 0, 2},                           // rows without any code
        {{"A|+|1|2|3|4"}, 0, 0, 0},
        {{"A|||||+", " B|+"}, 0, 0, 0},
    };
    // "A" and "|" show that a row with no code counts as an invalid dominance. " B" with a leading
    // space is a name, not a blank one, and a code in the fifth layer alone is accepted.
    for (const Case& c : cases) {
        Fill(c.rows);
        form.RunDataCheck();
        const DataCheck& check = form.Check();
        EXPECT_EQ(check.BlankNameCount(), c.blank) << c.rows.join(",").toStdString();
        EXPECT_EQ(check.DuplicateNameCount(), c.duplicate) << c.rows.join(",").toStdString();
        EXPECT_EQ(check.InvalidDominanceCount(), c.invalid) << c.rows.join(",").toStdString();
    }
}

TEST_F(DataCheckTest, MarksFaultyCellsVisiblyAndAtMostTwenty) {
    Fill({"A|+", "A|1", "B"});
    form.RunDataCheck();
    const auto& marks = form.Table().Marks();
    // The two A rows are duplicates, marked on rows 1 and 2. B has no code, so it gets a fault
    // mark.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].row, 1);
    EXPECT_EQ(marks[0].colour, kDuplicateMarkColour);
    EXPECT_EQ(marks[1].row, 2);
    // The row without codes is marked on its first layer cell, which the table shows.
    EXPECT_EQ(marks[2].column, 2);
    EXPECT_EQ(marks[2].row, 3);
    EXPECT_EQ(marks[2].colour, kFaultMarkColour);
    // The model returns the fault colour through TintRole for that cell, which is how the view
    // paints the mark.
    EXPECT_EQ(form.Table().data(form.Table().index(2, 2), PlantTable::TintRole),
              kFaultMarkColour.Rgb());

    QStringList many;
    for (int i = 0; i < 25; ++i) many << QString("P%1|x").arg(i);
    Fill(many);
    form.RunDataCheck();
    EXPECT_EQ(form.Check().InvalidDominanceCount(), 25);
    // Every invalid code is counted, but only 20 are marked.
    EXPECT_EQ(form.Table().Marks().size(), 20u);
}

TEST_F(DataCheckTest, TheQuestionListsTheCountsAndRecordsTheAnswer) {
    Fill({"|x", "|y", "A|z"});
    form.SetWindowPosition(10, 20);
    // Two empty names give 2 blanks and 1 duplicate, and x, y and z give 3 bad codes; each kind
    // with a count is named in the question.
    platform.ExpectQuestion(
        "植物名空白が 2 植物名重複が 1 不正優占度が 3  件あります、無視しますか？", Answer::No);
    form.CheckVegDataClick();
    EXPECT_FALSE(form.CheckAccepted());
    // The box is placed from the window position: (10, 20) gives (250, 360).
    EXPECT_EQ(platform.AskedQuestions().back().at, (BoxPosition{250, 360}));
    Fill({"|+", "|+", "A|+", "B|x"});
    platform.ExpectQuestion(
        "植物名空白が 2 植物名重複が 1 不正優占度が 1  件あります、無視しますか？", Answer::Yes);
    form.CheckVegDataClick();
    // Answering Yes records the check as accepted.
    EXPECT_TRUE(form.CheckAccepted());
}

TEST_F(DataCheckTest, OnlyTheCommandSaysThatNothingWasFound) {
    Fill({});
    form.CheckVegDataClick();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"植物名の重複・不正な優占度はありません"});
    Fill({"A|+"});
    form.RunDataCheck();
    // Queried from the write path, a clean check is accepted without a message box.
    form.QueryDataCheck(CheckSender::WritePath);
    EXPECT_TRUE(form.CheckAccepted());
}

TEST_F(DataCheckTest, ShownRelevesAreCheckedWhenTheOptionIsOn) {
    auto bad = Plants("A1", 2);
    bad.plants[1].codes = {"x"};
    const auto path = MakeDatabase("c.kpx", {bad});
    // With checkAtRead on, opening runs the check on the shown relevé, so its one bad code is
    // counted and marked.
    form.Opts().checkAtRead = true;
    OpenThroughMenu(path);
    EXPECT_EQ(form.Check().InvalidDominanceCount(), 1);
    EXPECT_EQ(form.Table().Marks().size(), 1u);
}

TEST_F(DataCheckTest, ARefusedCheckWritesNothing) {
    OpenThroughMenu(MakeDatabase("w.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    TypePlant(1, "ススキ", {"x"});
    // Only the kind that has a count appears in the question.
    platform.ExpectQuestion("不正優占度が 1  件あります、無視しますか？", Answer::No);
    form.WriteRelItemClick();
    // The refused check stops the write: the count stays 1 and the editor stays in the add job.
    EXPECT_EQ(form.RecordCount(), 1);
    EXPECT_EQ(form.Job(), JobType::jadd);
    EXPECT_EQ(form.Table().Marks().size(), 1u);  // the marks stay to show what is wrong
    // Closing with unsaved changes asks whether to save, and answering No drops the typed relevé.
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    form.CloseFileItemClick();
}

}  // namespace
}  // namespace kep::test
