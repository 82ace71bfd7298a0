/*
 * Drives the editor's main form through whole relevé workflows and checks both the screen and what
 * the store holds afterwards. The workflows are adding, finishing an add, writing while browsing,
 * deleting, merging another database and the range panel. Each test builds a database with
 * MakeDatabase, opens it through the menu and acts through the form's click handlers. It then
 * reads records back with ReadBack or InspectionLines. Questions and file dialogs are scripted on
 * platform before the command that raises them, in the order they are asked, and every shown
 * message is taken with TakeMessages or TakeMessageTexts.
 */
#include "editor/qt_text.h"
#include "editor_fixture.h"
#include "store/inspect.h"

namespace kep::test {
namespace {

// Asked when typed data is about to be left; Yes runs the whole write command first, No drops the
// typed data.
const QString kSaveQuestion = QStringLiteral("データが変更されています、保存しますか？");
// Asked by the write command itself when form.Opts().minMessage is false; Abort leaves the typed
// data unwritten.
const QString kWriteQuestion = QStringLiteral("変更されたデータを書き込みますか？");

using RecordWorkflow = EditorTest;

// With checkBoxNew set, starting an add shows an empty form for a relevé that does not exist yet.
TEST_F(RecordWorkflow, AddingAppendsAndPreparesTheNextBlankReleve) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2), Plants("A2", 2)}));
    form.Opts().checkBoxNew = true;
    form.GotoAddItemClick();
    ASSERT_EQ(form.Job(), JobType::jadd);
    // EditN is the number the new relevé will get: two stored relevés plus one.
    EXPECT_EQ(form.EditN(), 3);
    EXPECT_EQ(form.CurrentRecord(), 1);  // the add command leaves it alone

    // Type and TypePlant edit the panel and the plant table as a user would, so the form counts as
    // changed until the write.
    Type(kRN, "N1");
    Type(kLC, "高尾山");
    Type(kEL, "599");
    TypePlant(1, "ススキ", {"", "", "", "3", "+"});
    TypePlant(2, "ヨモギ", {"", "", "", "+"});
    form.WriteRelItemClick();

    EXPECT_EQ(form.RecordCount(), 3);
    const Releve r = ReadBack(3);
    EXPECT_EQ(SiteText(r, kRN), "N1");
    EXPECT_EQ(SiteText(r, kLC), "高尾山");
    // Numeric fields are stored right-aligned, so "599" becomes " 599", four characters wide.
    EXPECT_EQ(r.site.Field(kEL), " 599");
    // kCR is stamped with the platform's Today() value because this relevé is new.
    EXPECT_EQ(r.site.Field(kCR), "20240514");
    // kST stores the layer count in use, five unless the database header says otherwise.
    EXPECT_EQ(r.site.Field(kST), "5");
    // With five layers, the fourth and fifth typed cover columns land in code slots 5 and 7, each
    // right-aligned to two characters: "3" becomes " 3".
    EXPECT_EQ(r.plants[1].Code(5), " 3");
    EXPECT_EQ(r.plants[1].Code(7), " +");
    // The next blank relevé.
    EXPECT_EQ(form.Job(), JobType::jadd);
    // After the write the form stays in jadd for relevé 4, with an empty panel and plant table and
    // with the species counter and change flag reset.
    EXPECT_EQ(form.EditN(), 4);
    EXPECT_EQ(form.Panel().Text(kRN), "");
    EXPECT_EQ(form.Table().Cell(1, 1), SJIS());
    EXPECT_EQ(form.Table().PlantRows(), 22);
    EXPECT_EQ(form.SpeciesCounter(), 0);
    EXPECT_FALSE(form.Changed());
}

// Without checkBoxNew, the site fields of the relevé on screen stay as a template, with kCR and
// kED showing Today(). The plant table is still cleared and nothing counts as changed.
TEST_F(RecordWorkflow, WithoutCheckBoxNewTheShownSiteIsTheTemplate) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
    EXPECT_EQ(form.Panel().Text(kCR), "20240514");
    EXPECT_EQ(form.Panel().Text(kED), "20240514");
    EXPECT_EQ(form.Table().Cell(1, 1), SJIS());
    EXPECT_FALSE(form.Changed());
}

// Each write appends a relevé and opens the next blank one, so three writes take the count from 1
// to 4. Finishing returns to jold on the last stored relevé and widens the selector to 4.
TEST_F(RecordWorkflow, ThreeAddsThenFinishShowsTheLast) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    for (int i = 1; i <= 3; ++i) {
        Type(kRN, QString("N%1").arg(i));
        TypePlant(1, "ススキ", {"+"});
        form.WriteRelItemClick();
    }
    EXPECT_EQ(form.RecordCount(), 4);
    form.FinishAddRecordClick();
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.CurrentRecord(), 4);
    EXPECT_EQ(form.Panel().Text(kRN), "N3");
    EXPECT_EQ(form.Selector().Maximum(), 4);
}

// Finishing with nothing typed writes nothing and falls back to the last stored relevé, 2 here.
TEST_F(RecordWorkflow, FinishRightAfterStartingShowsTheLastStoredReleve) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2), Plants("A2", 3)}));
    form.GotoAddItemClick();
    form.FinishAddRecordClick();
    EXPECT_EQ(form.Panel().Text(kRN), "A2");
    EXPECT_EQ(form.CurrentRecord(), 2);
}

// With no relevé to fall back to, the panel is reset: the kRN label keeps its normal caption
// rather than "Deleted", and kRM stays empty.
TEST_F(RecordWorkflow, FinishingAnEmptyDatabaseShowsNothingDeleted) {
    OpenThroughMenu(MakeDatabase("e.kpx", {}));
    form.GotoAddItemClick();
    form.FinishAddRecordClick();
    EXPECT_EQ(form.Panel().LabelCaption(kRN), "識別記号");
    EXPECT_EQ(form.Panel().Text(kRM), "");
}

// Runs once per answer, each on a freshly opened file: Yes stores the typed kLC before moving and
// No drops it. Either way the selector still moves to relevé 2.
TEST_F(RecordWorkflow, UnsavedChangesAreAskedAboutWhenMovingAway) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        OpenThroughMenu(MakeDatabase("m.kpx", {Plants("A1", 2), Plants("A2", 2)}));
        Type(kLC, "谷");
        platform.ExpectQuestion(kSaveQuestion, answer);
        form.JumpToScrollBarEnter();
        form.JumpToScrollBarScrolled(2);

        EXPECT_EQ(form.Panel().Text(kRN), "A2");
        const Releve r = ReadBack(1);
        EXPECT_EQ(SiteText(r, kLC), answer == Answer::Yes ? "谷" : "");
        EXPECT_EQ(r.site.Field(kED), "20010514");  // this path keeps the date
    }
}

TEST_F(RecordWorkflow, WritingInBrowseMovesToTheNextReleve) {
    // From relevé 2 the write moves on to 3. At relevé 3 of 3 there is no next one, so it stays.
    // Both stored copies get kED restamped with Today().
    struct Case {
        long long from;
        long long shown;
    } cases[] = {{2, 3}, {3, 3}};
    for (const Case& c : cases) {
        OpenThroughMenu(MakeDatabase("b.kpx", {Plants("A1", 2), Plants("A2", 2), Plants("A3", 2)}));
        form.Selector().SetPosition(c.from);
        Type(kDT, "20230101");
        form.WriteRelItemClick();
        EXPECT_EQ(form.CurrentRecord(), c.shown);
        EXPECT_EQ(SiteText(ReadBack(c.from), kDT), "20230101");
        EXPECT_EQ(ReadBack(c.from).site.Field(kED), "20240514");
    }
}

// Abort leaves the typed data and the restamped kED on screen, unsaved and unmoved. A second write
// answered Yes stores it and moves on to relevé 2.
TEST_F(RecordWorkflow, TheWriteQuestionAbortLeavesEverythingOnScreen) {
    OpenThroughMenu(MakeDatabase("q.kpx", {Plants("A1", 2), Plants("A2", 2)}));
    form.Opts().minMessage = false;
    Type(kDT, "20230101");
    platform.ExpectQuestion(kWriteQuestion, Answer::Abort);
    form.WriteRelItemClick();
    EXPECT_EQ(form.Panel().Text(kED), "20240514");  // the new date stays on screen
    EXPECT_TRUE(form.Changed());
    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(SiteText(ReadBack(1), kDT), "");
    platform.ExpectQuestion(kWriteQuestion, Answer::Yes);
    form.WriteRelItemClick();
    EXPECT_EQ(SiteText(ReadBack(1), kDT), "20230101");
    EXPECT_EQ(form.CurrentRecord(), 2);
}

TEST_F(RecordWorkflow, ADeletedReleveShowsAsDeletedAndCannotBeWritten) {
    auto second = Plants("A2", 2);
    second.deleted = true;
    OpenThroughMenu(MakeDatabase("d.kpx", {Plants("A1", 2), second, Plants("A3", 2)}));
    form.Selector().SetPosition(2);
    // A deleted relevé is marked by the kRN label caption, not by a field value.
    EXPECT_EQ(form.Panel().LabelCaption(kRN), "Deleted");
    EXPECT_FALSE(form.Changed());
    // Typing over it and writing is refused by the store and said; the screen stays.
    TypePlant(1, "ススキ", {"+"});
    form.WriteRelItemClick();
    // The store's refusal comes back as one message, and the typed plant stays in the table.
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"消去されたレコードは書き換えられません"});
    EXPECT_EQ(form.CurrentRecord(), 2);
    EXPECT_EQ(form.Table().Cell(1, 1), ToSjis(QStringLiteral("ススキ")));
    int plants = 0;
    // ReadBack reports -1 plants for a deleted relevé, the same value the delete test below
    // expects.
    ReadBack(2, &plants);
    EXPECT_EQ(plants, -1);
}

// The first delete, answered No, changes nothing. The second, answered Yes, keeps the record count
// at 3 but marks relevé 2 deleted in place.
TEST_F(RecordWorkflow, DeletingMarksTheShownReleve) {
    OpenThroughMenu(MakeDatabase("x.kpx", {Plants("A1", 2), Plants("A2", 5), Plants("A3", 2)}));
    form.Selector().SetPosition(2);
    platform.ExpectQuestion("このレコードを消去して良いですか？", Answer::No);
    form.DeleteRelItemClick();
    EXPECT_EQ(form.Panel().Text(kRN), "A2");
    platform.ExpectQuestion("このレコードを消去して良いですか？", Answer::Yes);
    form.DeleteRelItemClick();

    EXPECT_EQ(form.RecordCount(), 3);
    EXPECT_EQ(form.Panel().LabelCaption(kRN), "Deleted");
    int plants = 0;
    const Releve r = ReadBack(2, &plants);
    EXPECT_EQ(plants, -1);
    // The deleted record gets a marker remark, a species count of zero right-aligned to four
    // characters, and kCR restamped with Today(). Its neighbour, relevé 3, keeps its two plants.
    EXPECT_EQ(SiteText(r, kRM), "消去されたレコード");
    EXPECT_EQ(r.site.Field(kNS), "   0");
    EXPECT_EQ(r.site.Field(kCR), "20240514");
    ReadBack(3, &plants);
    EXPECT_EQ(plants, 2);
}

// A relevé being added has no stored record yet, so delete only says so, and stored relevé 1 keeps
// its two plants.
TEST_F(RecordWorkflow, DeletingInTheAddJobActsOnNothing) {
    OpenThroughMenu(MakeDatabase("x.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    form.DeleteRelItemClick();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"新規追加中のレコードは消去できません"});
    int plants = 0;
    ReadBack(1, &plants);
    EXPECT_EQ(plants, 2);
}

// Rows 1 and 3 are named and row 2 is blank. The data check counts one blank name and one bad
// cover value, and even when told to ignore them the write is refused with a message naming row 2.
// The add and the table stay as they were.
TEST_F(RecordWorkflow, ABlankNameAboveANamedRowIsNeverStored) {
    OpenThroughMenu(MakeDatabase("b.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    TypePlant(1, "ススキ", {"+"});
    TypePlant(3, "ヨモギ", {"+"});
    platform.ExpectQuestion("植物名空白が 1 不正優占度が 1  件あります、無視しますか？",
                            Answer::Yes);
    form.WriteRelItemClick();
    EXPECT_EQ(platform.TakeMessageTexts(),
              QStringList{
                  "2 行目の植物名が空白です。名前を入れるか行を削除してから書き込んでください。"});
    // Nothing written, nothing moved on.
    EXPECT_EQ(form.RecordCount(), 1);
    EXPECT_EQ(form.Job(), JobType::jadd);
    EXPECT_EQ(form.Table().Cell(3, 1), ToSjis(QStringLiteral("ヨモギ")));
}

TEST_F(RecordWorkflow, TheLayerCountThatPlacedTheCellsIsStored) {
    // The header says 7, the selector followed it; the relevé is stored with ST "7".
    OpenThroughMenu(MakeDatabase("seven.kpx", {}, 7));
    form.GotoAddItemClick();
    // Seven layers put table columns 1 and 7 straight into code slots 1 and 7, unlike the
    // five-layer spread in the first test.
    TypePlant(1, "ブナ", {"4", "", "", "", "", "", "+"});
    form.WriteRelItemClick();
    const Releve r = ReadBack(1);
    EXPECT_EQ(r.site.Field(kST), "7");
    EXPECT_EQ(r.plants[1].Code(1), " 4");
    EXPECT_EQ(r.plants[1].Code(7), " +");
}

// A stored layer count of 4 cannot be shown, so opening says so once and falls back to five
// columns. Asking for 4 directly is refused with a message listing the usable counts.
TEST_F(RecordWorkflow, AStoredLayerCountTheTableCannotShowIsShownWithFive) {
    auto odd = Plants("A1", 2);
    odd.layer = '4';
    OpenThroughMenu(MakeDatabase("odd.kpx", {odd}));
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    EXPECT_EQ(form.LayerCount(), 5);
    EXPECT_EQ(form.Table().LayerColumns(), 5);
    EXPECT_FALSE(form.SetLayerCount(4));
    EXPECT_EQ(platform.TakeMessageTexts(),
              QStringList{"階層数 4 は使えません（0, 1, 2, 3, 5, 7 のいずれか）。"});
}

// Needs no open database: a non-numeric kNS is reported with its text quoted and replaced by "0".
TEST_F(RecordWorkflow, ANonNumberSpeciesCountNamesTheText) {
    form.Panel().SetText(kNS, "abc");
    form.NumberOfSpeciesChange();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"'abc' は数値に変換できません"});
    EXPECT_EQ(form.Panel().Text(kNS), "0");
}

// ---- the unsaved-changes guard on every command that leaves the relevé ---------------

TEST_F(RecordWorkflow, EveryCommandThatLeavesTypedDataAsksFirst) {
    // Each case is one command that leaves the relevé being added, all run against the same
    // question script.
    struct Case {
        const char* name;
        std::function<void(EditorTest&)> run;
    } cases[] = {
        {"finish add", [](EditorTest& t) { t.form.FinishAddRecordClick(); }},
        {"close", [](EditorTest& t) { t.form.CloseFileItemClick(); }},
        {"quit", [](EditorTest& t) { EXPECT_TRUE(t.form.QuitItemClick()); }},
        {"open", [](EditorTest& t) { t.OpenThroughMenu(t.form.DatabaseName()); }},
        {"drop",
         [](EditorTest& t) {
             // "open" and "drop" reload the file that is already open, so the count checked below
             // shows what the guard wrote before the reload.
             t.form.FilesDropped({QString::fromStdString(t.form.DatabaseName())});
         }},
        {"new",
         [](EditorTest& t) {
             // "new" also needs a file dialog answer, queued before the command asks for it.
             t.platform.ExpectFileDialog(
                 QString::fromStdString(t.dir.filePath("n.kpx").toStdString()));
             t.form.NewFileItemClick();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh file per case, g1.kpx to g6.kpx, keeps each expected count at one stored relevé
        // plus the one the guard writes.
        const auto path = MakeDatabase("g" + std::to_string(++n) + ".kpx", {Plants("A1", 2)});
        OpenThroughMenu(path);
        form.GotoAddItemClick();
        // "x" is not a valid cover code, so the write's data check asks about one bad value.
        TypePlant(1, "ススキ", {"x"});
        // Yes runs the whole write command, data check included.
        platform.ExpectQuestion(kSaveQuestion, Answer::Yes);
        platform.ExpectQuestion("不正優占度が 1  件あります、無視しますか？", Answer::Yes);
        c.run(*this);
        // A separate Database reads the file itself, so a count of 2 shows the write reached the
        // file whatever the form did next.
        Database db;
        ASSERT_TRUE(db.OpenDatabase(path));
        EXPECT_EQ(db.RecordCount(), 2) << c.name;
    }
}

// Declining the data check cancels both the write and the finish: the form stays in jadd with a
// count of 1 and CheckAccepted false. Declining the save question on the next try finishes without
// writing.
TEST_F(RecordWorkflow, ADeclinedDataCheckStopsTheCommand) {
    OpenThroughMenu(MakeDatabase("s.kpx", {Plants("A1", 2)}));
    form.GotoAddItemClick();
    TypePlant(1, "ススキ", {"x"});
    platform.ExpectQuestion(kSaveQuestion, Answer::Yes);
    platform.ExpectQuestion("不正優占度が 1  件あります、無視しますか？", Answer::No);
    form.FinishAddRecordClick();
    EXPECT_EQ(form.Job(), JobType::jadd);  // still adding, the plant still there
    EXPECT_EQ(form.RecordCount(), 1);
    EXPECT_FALSE(form.CheckAccepted());
    platform.ExpectQuestion(kSaveQuestion, Answer::No);
    form.FinishAddRecordClick();
    EXPECT_EQ(form.Job(), JobType::jold);
}

// ---- merge and the range panel -------------------------------------------------------

TEST_F(RecordWorkflow, ACancelledMergeLeavesNoSharedSubRecords) {
    // The merge source has 30-plant relevés, and the current relevé 1 has 13.
    const auto other = MakeDatabase("other.kpx", {Plants("O1", 30), Plants("O2", 30)});
    OpenThroughMenu(MakeDatabase("cur.kpx", {Plants("A1", 13), Plants("A2", 30)}));
    ASSERT_EQ(form.Panel().Text(kRN), "A1");
    platform.ExpectFileDialog(QString::fromStdString(other));
    form.FileCombItemClick();
    // The range panel title names the chosen file, and PresentFile reports its stem.
    ASSERT_TRUE(form.Range().visible);
    EXPECT_EQ(form.Range().title, "other.kpxから");
    EXPECT_EQ(form.PresentFile(), "other");
    form.BtnRangeCancelClick();

    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.CurrentRecord(), 1);
    // Growing relevé 1 from 13 to 14 plants after the cancelled merge must leave no "被参照" line in
    // its inspection, while relevé 2 still reads back with 30 plants.
    TypePlant(14, "ススキ", {"+"});
    form.WriteRelItemClick();
    const auto lines = InspectionLines(form.Db(), form.DatabaseName(), 1);
    for (const SJIS& line : lines) {
        EXPECT_EQ(ToQString(line).indexOf("被参照"), -1) << ToQString(line).toStdString();
    }
    int plants = 0;
    ReadBack(1, &plants);
    EXPECT_EQ(plants, 14);
    ReadBack(2, &plants);
    EXPECT_EQ(plants, 30);
}

// Range 1..3 of the other database includes its deleted O2, which is skipped, so 2 relevés are
// appended. O1 becomes relevé 2 and O3 becomes relevé 3, the one shown afterwards.
TEST_F(RecordWorkflow, MergingAppendsTheChosenRange) {
    auto gone = Plants("O2", 2);
    gone.deleted = true;
    const auto other = MakeDatabase("other.kpx", {Plants("O1", 3), gone, Plants("O3", 4)});
    OpenThroughMenu(MakeDatabase("cur.kpx", {Plants("A1", 2)}));
    platform.ExpectFileDialog(QString::fromStdString(other));
    form.FileCombItemClick();
    form.SetRangeValues(1, 3);
    form.BtnRangeOKClick();

    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"2 レコードを連結しました"});
    EXPECT_EQ(form.RecordCount(), 3);
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.Panel().Text(kRN), "O3");  // relevé rc2 = 3 of the current database
    EXPECT_EQ(SiteText(ReadBack(2), kRN), "O1");
}

TEST_F(RecordWorkflow, TheRangePanelRunsTheJobsOperationAndShowsTheLastReleve) {
    OpenThroughMenu(MakeDatabase("r.kpx", {Plants("A1", 2), Plants("A2", 2), Plants("A3", 2),
                                           Plants("A4", 2), Plants("A5", 2)}));
    std::vector<std::pair<long long, long long>> runs;
    // Registers the callback the range panel runs for jnoterec; each run records its start and
    // end.
    form.SetRangeOperation(JobType::jnoterec,
                           [&](long long a, long long b) { runs.emplace_back(a, b); });
    form.Selector().SetPosition(2);
    form.ChangeJob(JobType::jnoterec);
    // GetRange opens the panel from the current relevé, 2, to the record count, 5, and jnoterec
    // shows the this-record button.
    form.GetRange("レコード単票を出力する", form.CurrentRecord(), form.RecordCount());
    EXPECT_TRUE(form.Range().thisRecVisible);
    EXPECT_EQ(form.Range().start, 2);
    EXPECT_EQ(form.Range().end, 5);

    form.SetRangeValues(4, 3);
    form.BtnRangeOKClick();  // start after end: said, the panel stays
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    EXPECT_TRUE(form.Range().visible);
    EXPECT_TRUE(runs.empty());

    // The this-record button runs the operation once on the current relevé, as (2, 2), then
    // returns to browsing it with the busy cursor balanced.
    form.BtnThisRecClick();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(2LL, 2LL));
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.Panel().Text(kRN), "A2");
    EXPECT_EQ(platform.busyDepth, 0);

    // jwritetxt hides the this-record button; after range 3..4 the form shows the last relevé of
    // the range, A4.
    form.ChangeJob(JobType::jwritetxt);
    form.GetRange("タグ無しテキストを出力", 3, 5);
    EXPECT_FALSE(form.Range().thisRecVisible);
    form.SetRangeValues(3, 4);
    form.BtnRangeOKClick();
    EXPECT_EQ(form.Panel().Text(kRN), "A4");
}

}  // namespace
}  // namespace kep::test
