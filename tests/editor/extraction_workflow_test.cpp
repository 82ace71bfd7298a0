/*
 * Drives the distribution-extraction workflow of the main form against a four-relevé database
 * opened in SetUp. A menu command opens an extraction panel, rows of plant name, cover and
 * operator are filled, and FindDistrGrid searches the relevés and writes a title, a heading, one
 * line per match and an end line into the notebook. The save commands then write the notebook's
 * bytes or a GeoJSON file through the scripted file dialog. The tests check the matching rules,
 * the panel's found and searched counters, the detail radio items, the rejection of incomplete
 * conditions and a search cancelled at the first progress step.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

// Given four relevés of "kanto": アカマツ with cover 2 in relevé 1, コナラ alone in 2,
// アカマツ + in 3 (a second-mesh grid code, no elevation), and a deleted relevé 4.
class ExtractionWorkflow : public EditorTest {
  public:
    // The deleted relevé is built apart because only its deleted flag differs; the brace-built
    // ones must spell out layer '5' and false so their field maps can follow in position.
    void SetUp() override {
        ReleveSpec gone{"R4", {{"アカマツ", {"5"}}}};
        gone.deleted = true;
        OpenThroughMenu(MakeDatabase(
            "kanto.kpx",
            {{"R1",
              {{"アカマツ", {"2"}}, {"コナラ", {"+"}}},
              '5',
              false,
              {{kGR, "53394610"},
               {kEL, "850"},
               {kDT, "20230501"},
               {kLA, "W3540300"},
               {kLO, "13945300"}}},
             {"R2", {{"コナラ", {"3"}}}, '5', false, {{kGR, "53394620"}, {kDT, "20230502"}}},
             {"R3", {{"アカマツ", {"+"}}}, '5', false, {{kGR, "533946"}, {kDT, "20230503"}}},
             gone}));
    }
    // Converts each Shift-JIS notebook line with ToQString so whole notes compare against Japanese
    // literals.
    QStringList NoteLines() const {
        QStringList out;
        for (const SJIS& line : form.Note().lines()) out << ToQString(line);
        return out;
    }
    // Fills one condition row as name, cover, operator; row 1's operator never shows in the
    // expected titles, so the tests pass And for it.
    void Row(int row, const QString& name, const QString& cover, PlantOperator op) {
        form.SetExtractionName(row, name);
        form.SetExtractionCover(row, cover);
        form.SetExtractionOperator(row, op);
    }
};

// R1 (cover 2) and R3 (cover +) hold アカマツ at + or more, R2 lacks it and deleted R4 does not match,
// so found is 2 while searched counts all 4 relevés.
TEST_F(ExtractionWorkflow, GridCodesOfTheMatchingRelevesFillTheNotebook) {
    form.MeshCodeItemClick();
    ASSERT_TRUE(form.ExtractionPanel().visible);
    EXPECT_EQ(form.ExtractionPanel().form, 0);
    EXPECT_EQ(platform.inputModes["EditName1"], InputMode::Katakana);
    Row(1, "アカマツ", "+", PlantOperator::And);
    form.FindDistrGrid();

    // Each match line is the grid code with a suffix, a semicolon, the relevé ID and the date;
    // R3's six-digit code gets a different suffix from R1's eight-digit one.
    EXPECT_EQ(NoteLines(),
              (QStringList{"kanto アカマツ(+)", "; 拡張地理区画(Grid Code), ID番号, 日付",
                           "53394610.08; R1, 20230501", "533946.99; R3, 20230503",
                           "; end of kanto アカマツ(+)"}));
    EXPECT_TRUE(form.NotebookVisible());
    EXPECT_EQ(form.Note().caption(), "分布データ");
    EXPECT_TRUE(form.Note().sortEnabled());
    EXPECT_FALSE(form.ExtractionPanel().visible);
    EXPECT_EQ(form.ExtractionPanel().found, "2");
    EXPECT_EQ(form.ExtractionPanel().searched, "4");
    EXPECT_EQ(form.Panel().Text(kRN), "R1");  // the relevé on screen was not read over
    // Every busy state entered during the search has been left again.
    EXPECT_EQ(platform.busyDepth, 0);
}

// The title joins rows with x for Or, + for And and - for Not. With cover 2 on アカマツ, R3 (cover +)
// drops out, so Or gives R1 and R2; with cover +, And with コナラ gives R1 only, and Not gives R3,
// the one relevé holding アカマツ without コナラ.
TEST_F(ExtractionWorkflow, RowsCombineLeftToRightWithTheirCovers) {
    struct Case {
        QString cover1;
        PlantOperator op2;
        QString title;
        QStringList ids;
    };
    const Case cases[] = {
        {"2", PlantOperator::Or, "kanto アカマツ(2)xコナラ(+)", {"R1", "R2"}},
        {"+", PlantOperator::And, "kanto アカマツ(+)+コナラ(+)", {"R1"}},
        {"+", PlantOperator::Not, "kanto アカマツ(+)-コナラ(+)", {"R3"}},
    };
    for (const Case& c : cases) {
        form.IdoKeidoItemClick();
        Row(1, "アカマツ", c.cover1, PlantOperator::And);
        Row(2, "コナラ", "+", c.op2);
        form.Extract1Click();  // positions only
        form.FindDistrGrid();
        form.Extract2Click();
        const QStringList lines = NoteLines();
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), c.title);
        EXPECT_EQ(lines.at(1), "; 緯度dd.dddddd,経度ddd.dddddd,標高m");
        EXPECT_EQ(form.ExtractionPanel().found, QString::number(c.ids.size()));
        // Besides one line per match the note holds the title, the heading and the end line.
        EXPECT_EQ(lines.size(), c.ids.size() + 3) << c.title.toStdString();
    }
}

// Level 2 is the default; clicking the checked item again clears all three, and Level then reports
// 1.
TEST_F(ExtractionWorkflow, DetailItemsAreARadioGroupThatCanBeAllOff) {
    EXPECT_EQ(form.Detail().Level(), 2);
    form.Extract3Click();
    EXPECT_EQ(form.Detail().Level(), 3);
    EXPECT_FALSE(form.Detail().extract2);
    form.Extract3Click();
    EXPECT_FALSE(form.Detail().extract1 || form.Detail().extract2 || form.Detail().extract3);
    EXPECT_EQ(form.Detail().Level(), 1);
}

// Each panel kind offers its own filter with GeoJSON second, and the proposed name is the note
// title plus that kind's extension. Choosing a .geojson path writes a FeatureCollection with one
// feature per found relevé, here R1 and R3, instead of the notebook's bytes.
TEST_F(ExtractionWorkflow, SavingOffersTheFormsFileAndGeoJson) {
    struct Case {
        void (MainForm::*open)();
        QString filter;
        QString fileName;
    };
    const Case cases[] = {
        {&MainForm::MeshCodeItemClick, "メッシュ分布ファイル (*.grd)", "kanto アカマツ(+).grd"},
        {&MainForm::IdoKeidoItemClick, "分布データファイル (*.csv)", "kanto アカマツ(+).csv"},
        {&MainForm::GPSPOTItemClick, "GPS　POTファイル (*.POT)", "kanto アカマツ(+).pot"},
    };
    EXPECT_FALSE(form.HasExtractionToSave());
    for (const Case& c : cases) {
        (form.*c.open)();
        Row(1, "アカマツ", "+", PlantOperator::And);
        form.FindDistrGrid();
        ASSERT_TRUE(form.HasExtractionToSave());
        const QString path = QString::fromStdString(PathOf(c.fileName.toStdString()));
        platform.ExpectFileDialog(path);
        form.SaveExtractionItemClick();
        const FileDialogRequest& asked = platform.Dialogs().back();
        EXPECT_EQ(asked.filters, (QStringList{c.filter, "GeoJSON (*.geojson)"}));
        EXPECT_EQ(asked.fileName, c.fileName);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toStdString(), form.Note().FileBytes());
    }

    const QString json = QString::fromStdString(PathOf("kanto.geojson"));
    platform.ExpectFileDialog(json);
    form.SaveExtractionItemClick();
    QFile saved(json);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject doc = QJsonDocument::fromJson(saved.readAll()).object();
    EXPECT_EQ(doc["type"].toString(), "FeatureCollection");
    const QJsonArray features = doc["features"].toArray();
    ASSERT_EQ(features.size(), 2);
    EXPECT_EQ(features[0].toObject()["properties"].toObject()["id"].toString(), "R1");
    // GeoJSON lists longitude first, so index 1 is R1's latitude.
    const QJsonArray at = features[0].toObject()["geometry"].toObject()["coordinates"].toArray();
    EXPECT_NEAR(at[1].toDouble(), 35.675, 1e-6);

    form.NoteListItemClick();  // another caller takes the notebook: nothing left to save
    form.BtnRangeOKClick();
    EXPECT_FALSE(form.HasExtractionToSave());
}

// The notebook's own save button proposes the extraction's file name; saving again to the same
// path asks before overwriting, and the Abort answer ends that save.
TEST_F(ExtractionWorkflow, TheNotebooksSaveButtonOffersTheExtractionFileAndAsksBeforeOverwriting) {
    form.MeshCodeItemClick();
    Row(1, "アカマツ", "+", PlantOperator::And);
    form.FindDistrGrid();
    const QString path = QString::fromStdString(PathOf("kanto.grd"));
    platform.ExpectFileDialog(path);
    form.BtnSaveFileClick();
    EXPECT_EQ(platform.Dialogs().back().fileName, "kanto アカマツ(+).grd");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), form.Note().FileBytes());

    platform.ExpectFileDialog(path);
    platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", Answer::Abort);
    form.BtnSaveFileClick();
}

// Conditions are checked before the notebook is touched: empty names and a cover outside the items
// each give one message, keep the existing note and leave the panel open.
TEST_F(ExtractionWorkflow, ConditionsThatCannotRunSayWhyAndLeaveTheNotebookAlone) {
    form.Note().Add(SJIS::Ascii("kept"));
    form.MeshCodeItemClick();
    form.FindDistrGrid();  // three empty name boxes
    Row(1, "アカマツ", "7", PlantOperator::And);
    form.FindDistrGrid();  // a cover that is not an item
    EXPECT_EQ(platform.TakeMessages().size(), 2u);
    EXPECT_EQ(NoteLines(), QStringList{"kept"});
    EXPECT_TRUE(form.ExtractionPanel().visible);

    // Row 3 takes no part while row 2 is empty, so what it holds does not matter.
    Row(1, "アカマツ", "+", PlantOperator::And);
    Row(3, "コナラ", "x", PlantOperator::Or);
    form.FindDistrGrid();
    EXPECT_EQ(form.ExtractionPanel().found, "2");
}

// Cancelling at the first progress step stops before any relevé is counted: the note keeps only
// title and heading, both counters read 0 and the busy state is left.
TEST_F(ExtractionWorkflow, ACancelledExtractionKeepsWhatItFound) {
    form.MeshCodeItemClick();
    Row(1, "アカマツ", "+", PlantOperator::And);
    platform.cancelAtProgress = 1;
    form.FindDistrGrid();
    EXPECT_EQ(NoteLines().size(), 2);  // title and heading, no end line
    EXPECT_EQ(form.ExtractionPanel().found, "0");
    EXPECT_EQ(form.ExtractionPanel().searched, "0");
    EXPECT_EQ(platform.busyDepth, 0);
}

}  // namespace
}  // namespace kep::test
