/*
 * Tests the plant table model together with the main form's key, edit, clipboard and row commands
 * that act on it. The fixture wraps the table in Qt's QAbstractItemModelTester and installs a
 * message handler, so any model rule the tester sees broken fails the test. The drop list option
 * starts off, so typed names land in cells rather than in the name box. Cells are addressed with
 * plant rows from 1, column 0 the number, column 1 the plant name and layer codes from column 2;
 * model indexes are 0-based, so index(0, 2) is cell (1, 2).
 */
#include <QAbstractItemModelTester>

#include "editor/plant_table_reshape.h"
#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

// Qt's model tester reports through warnings; each one fails the test.
void FailOnWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug and info output passes; warnings, criticals and fatals each become a failure carrying
    // their text.
    if (type != QtDebugMsg && type != QtInfoMsg) ADD_FAILURE() << text.toStdString();
}

class PlantTableTest : public EditorTest {
  protected:
    void SetUp() override {
        // The previous handler is kept so TearDown can restore it; without that, later tests would
        // keep failing on any warning.
        previous_ = qInstallMessageHandler(FailOnWarnings);
        // Warning mode makes the tester report through Qt warnings, which the handler above turns
        // into failures.
        tester_ = std::make_unique<QAbstractItemModelTester>(
            &form.Table(), QAbstractItemModelTester::FailureReportingMode::Warning);
        form.Opts().dropList = false;
    }
    void TearDown() override {
        // The tester goes first, while the failing handler is still installed, and only then is
        // the old handler put back.
        tester_.reset();
        qInstallMessageHandler(previous_);
    }
    PlantTable& table() { return form.Table(); }
    QString CellText(int row, int column) { return ToQString(table().Cell(row, column)); }
    void TypeKeys(const QString& keys) {
        // Characters are fed one key press at a time, as typing would deliver them.
        for (QChar c : keys) form.PlantsTableKeyPress(c);
    }

    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(PlantTableTest, ColumnsFollowTheLayerCount) {
    struct Case {
        int layers;
        QStringList titles;
    } cases[] = {
        {7, {"T1", "T2", "S1", "S2", "H1", "H2", " M"}},
        {5, {"T1", "T2", " S", " H", " M"}},
        {3, {"V1", "V2", "V3"}},
        {2, {"V1", "V2"}},
        {1, {"V1"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        table().SetNewTable(20, c.layers);
        // Two fixed columns, number and name, always come before the layer columns.
        ASSERT_EQ(table().columnCount(), c.layers + 2);
        EXPECT_EQ(table().headerData(0, Qt::Horizontal, Qt::DisplayRole), "Num.");
        EXPECT_EQ(table().headerData(1, Qt::Horizontal, Qt::DisplayRole), "　Plant name");
        for (int j = 0; j < c.titles.size(); ++j) {
            EXPECT_EQ(table().headerData(j + 2, Qt::Horizontal, Qt::DisplayRole), c.titles[j]);
        }
    }
    // The row number is right-aligned to four characters.
    EXPECT_EQ(table().data(table().index(0, 0), Qt::DisplayRole), "   1");
    EXPECT_EQ(TableGeometryFor(7).windowWidth, 800);
    EXPECT_EQ(TableGeometryFor(3).nameColumnWidth, 260);
}

TEST_F(PlantTableTest, ReshapingKeepsTheGreaterCodeOrSplitsIntoTheFirstColumns) {
    using V = std::vector<std::string>;
    struct Case {
        int from, to;
        V cells, expected;
    } cases[] = {
        {5, 3, {"1", "+", "2", "3", "r"}, {"2", "3", "r"}},
        {3, 5, {"2", "3", "r"}, {"", "", "2", "3", "r"}},
        {7, 5, {"1", "2", "+", "1", "r", "5", "3"}, {"1", "2", "1", "r", "3"}},
        {5, 7, {"1", "2", "3", "4", "5"}, {"1", "2", "3", "", "4", "", "5"}},
        {3, 2, {"+", "1", "2"}, {"1", "2"}},
        {2, 3, {"1", "2"}, {"", "1", "2"}},
        {2, 1, {"r", "c"}, {"r"}},
        {1, 2, {"+"}, {"", "+"}},
    };
    for (const Case& c : cases) {
        std::vector<SJIS> cells;
        for (const auto& s : c.cells) cells.push_back(SJIS::Ascii(s));
        // The result is optional: an absent value means the reshape is refused.
        auto got = ReshapedLayerCells(cells, c.from, c.to);
        ASSERT_TRUE(got) << c.from << "->" << c.to;
        std::vector<std::string> out;
        for (const auto& s : *got) out.push_back(s.bytes());
        EXPECT_EQ(out, c.expected) << c.from << "->" << c.to;
    }
    // Changes of two layer steps (7 to 3, 1 to 3, 3 to 7) and no change at all (5 to 5) are
    // refused.
    for (auto [from, to] : {std::pair{7, 3}, {5, 5}, {1, 3}, {3, 7}}) {
        EXPECT_FALSE(ReshapedLayerCells(std::vector<SJIS>(from), from, to)) << from << to;
    }
}

TEST_F(PlantTableTest, ReshapingTheTableKeepsItsRows) {
    table().SetNewTable(20, 5);
    TypePlant(1, "ススキ", {"1", "+", "2", "3", "r"});
    // 5 to 3 on ススキ's codes gives V1 "2" and V3 "r", matching the first reshape case above.
    ASSERT_TRUE(table().ChangeTableColum(3));
    EXPECT_EQ(table().LayerColumns(), 3);
    EXPECT_EQ(CellText(1, 2), "2");
    EXPECT_EQ(CellText(1, 4), "r");
    EXPECT_FALSE(table().ChangeTableColum(7));  // two steps: nothing changes
    EXPECT_EQ(table().LayerColumns(), 3);
}

TEST_F(PlantTableTest, TypedCharactersInLayerColumns) {
    struct Case {
        QString keys;
        int layers;
        QString cell;  // text of the starting cell afterwards
        int column;    // current column afterwards
    } cases[] = {
        {"1;", 5, "1+", 2},  {"x", 5, "", 2},          {"h", 5, "", 5}, {"m", 5, "", 6},
        {"h", 7, "", 6},     {"m", 7, "", 8},          {"s", 3, "", 4}, {"h", 3, "", 2},
        {"07９ ", 5, "", 2}, {"*+rce", 5, "*+rce", 2},
    };
    for (const Case& c : cases) {
        table().SetNewTable(20, c.layers);
        // Every case starts from a row that already has a name.
        form.PlantsTableCellEdited(1, 1, "ヨモギ");
        table().SetCurrentCell(1, 2);
        TypeKeys(c.keys);
        EXPECT_EQ(CellText(1, 2), c.cell) << c.keys.toStdString();
        EXPECT_EQ(table().CurrentColumn(), c.column) << c.keys.toStdString();
    }
}

TEST_F(PlantTableTest, PMovesToTheNextNameAndHandsOverToTheNameBox) {
    table().SetNewTable(3, 5);
    table().SetCurrentCell(1, 3);
    QStringList focus;
    QObject::connect(&form, &MainForm::focusRequested,
                     [&](int target, const QString&) { focus << QString::number(target); });
    // "p" goes to the name column of the next row and asks for the name box by emitting
    // focusRequested.
    TypeKeys("p");
    EXPECT_EQ(table().CurrentRow(), 2);
    EXPECT_EQ(table().CurrentColumn(), 1);
    EXPECT_EQ(focus, QStringList{QString::number(kFocusNameBox)});
    // PlantRows is the last row, where "p" must leave the current row as it is.
    table().SetCurrentCell(table().PlantRows(), 3);
    const int rows = table().PlantRows();
    TypeKeys("p");  // in the last row: nothing at all
    EXPECT_EQ(table().CurrentRow(), rows);
}

TEST_F(PlantTableTest, TypingANameRaisesThePlantCountAndKeepsAnEmptyRowBelow) {
    form.ChangeJob(JobType::jadd);
    table().SetNewTable(3, 5);
    table().SetCurrentCell(3, 1);
    // A name typed into the last row adds one row below it, so the table grows from 3 to 4 rows
    // while the plant and species counts become 3.
    TypeKeys("ア");
    EXPECT_EQ(table().PlantRows(), 4);
    EXPECT_EQ(form.PlantCount(), 3);
    EXPECT_EQ(form.SpeciesCounter(), 3);
    EXPECT_EQ(form.Panel().Text(kNS), "3");  // SpCount on
    EXPECT_TRUE(form.Changed());
}

TEST_F(PlantTableTest, WithTheDropListTheNameBoxTakesTheTypedName) {
    form.Opts().dropList = true;
    table().SetNewTable(20, 5);
    QString handed;
    QObject::connect(&form, &MainForm::focusRequested,
                     [&](int, const QString& text) { handed = text; });
    form.PlantsTableCellEdited(1, 1, "ヨモ");
    table().SetCurrentCell(1, 1);
    // With the drop list on, the typed character is appended to the cell's text and handed to the
    // name box through focusRequested.
    form.PlantsTableKeyPress(QChar(u'ギ'));
    EXPECT_EQ(handed, "ヨモギ");
    EXPECT_EQ(CellText(1, 1), "ヨモ");  // the box, not the cell, takes the character
}

TEST_F(PlantTableTest, EnterMovesAcrossThenToTheFirstFreeRow) {
    OpenThroughMenu(MakeDatabase("ten.kpx", {Plants("A", 10)}));
    table().SetCurrentCell(3, 1);
    // Enter in the name column moves to the first layer column.
    form.PlantsTableKeyDown(TableKey::Enter);
    EXPECT_EQ(table().CurrentColumn(), 2);
    table().SetCurrentCell(3, 6);
    form.PlantsTableCellEdited(3, 6, "+");
    // In column 6, the last layer column with 5 layers, Enter after an edit jumps to row 11, the
    // first free row after the ten plants, and beeps once.
    form.PlantsTableKeyDown(TableKey::Enter);
    EXPECT_EQ(table().CurrentRow(), 11);
    EXPECT_EQ(table().CurrentColumn(), 1);
    EXPECT_EQ(platform.beeps, 1);  // MenueOfBeep
    form.Opts().nameOnly = true;
    table().SetCurrentCell(4, 1);
    // With nameOnly set, Enter in the name column goes down one row instead of across.
    form.PlantsTableKeyDown(TableKey::Enter);
    EXPECT_EQ(table().CurrentRow(), 5);
    // An empty cell: Enter does nothing.
    table().SetCurrentCell(15, 1);
    form.PlantsTableKeyDown(TableKey::Enter);
    EXPECT_EQ(table().CurrentRow(), 15);
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    // The edits above make closing ask to save; No closes without writing.
    form.CloseFileItemClick();
}

TEST_F(PlantTableTest, EnterOnADuplicateNameGoesToTheNameBox) {
    table().SetNewTable(20, 5);
    form.PlantsTableCellEdited(2, 1, "ススキ");
    form.PlantsTableCellEdited(7, 1, "ススキ");
    table().SetCurrentCell(7, 1);
    int focus = kFocusStay;
    QObject::connect(&form, &MainForm::focusRequested,
                     [&](int target, const QString&) { focus = target; });
    // NameAlreadyExist returns 2, the row of the earlier ススキ; Enter on the later one then sends
    // focus to the name box and stays in column 1.
    EXPECT_EQ(table().NameAlreadyExist(), 2);
    form.PlantsTableKeyDown(TableKey::Enter);
    EXPECT_EQ(focus, kFocusNameBox);
    EXPECT_EQ(table().CurrentColumn(), 1);
}

TEST_F(PlantTableTest, KeysEditAndMoveTheCurrentCell) {
    table().SetNewTable(5, 5);
    form.PlantsTableCellEdited(2, 1, "ススキ");
    table().SetCurrentCell(2, 1);
    form.PlantsTableKeyDown(TableKey::Backspace);
    // Backspace removes the last double-byte character whole, not just a byte of it.
    EXPECT_EQ(CellText(2, 1), "スス");  // a whole double-byte character
    form.PlantsTableKeyDown(TableKey::PageUp);
    EXPECT_EQ(table().CurrentRow(), 1);
    // PageUp at row 1 stays at row 1.
    form.PlantsTableKeyDown(TableKey::PageUp);
    EXPECT_EQ(table().CurrentRow(), 1);
    table().SetCurrentCell(2, 1);
    form.PlantsTableKeyDown(TableKey::Delete);
    EXPECT_EQ(CellText(2, 1), "");
    int focus = kFocusStay;
    QObject::connect(&form, &MainForm::focusRequested,
                     [&](int target, const QString&) { focus = target; });
    // Tab leaves the table and asks for focus on the kRN panel field.
    form.PlantsTableKeyDown(TableKey::Tab);
    EXPECT_EQ(focus, kRN);
}

TEST_F(PlantTableTest, AShownReleveSizesTheTable) {
    struct Case {
        int plants;
        int imported;
        int rows;
    } cases[] = {{25, 0, 27}, {5, 0, 20}, {5, 30, 32}, {360, 0, 360}};
    for (const Case& c : cases) {
        auto r = std::make_unique<Releve>();
        // Every plant gets a non-empty name, "P" padded into its name field.
        for (int i = 1; i <= c.plants; ++i) PadRightTo(SJIS::Ascii("P"), r->plants[i].nam);
        r->plantCount = c.plants;
        form.SetImportedSpeciesCount(c.imported);
        // State is exposed only as const; the cast keeps the form's plant count in step with the
        // relevé being shown.
        const_cast<EditorState&>(form.State()).plantCount = c.plants;
        table().SetTableData(*r);
        EXPECT_EQ(table().PlantRows(), c.rows) << c.plants << "/" << c.imported;
    }
}

TEST_F(PlantTableTest, TheSpeciesCountConfirmationSizesTheTable) {
    OpenThroughMenu(MakeDatabase("thirty.kpx", {Plants("A", 30)}));
    form.Panel().SetText(kNS, "30");
    form.NumberOfSpeciesChange();
    // Confirming 30 species leaves 31 rows, with plant 30 still in row 30.
    EXPECT_EQ(table().PlantRows(), 31);
    EXPECT_EQ(CellText(30, 1), "Plant 30");
    form.Panel().SetText(kNS, "10");
    form.NumberOfSpeciesChange();
    EXPECT_EQ(form.PlantCount(), 10);
    EXPECT_EQ(CellText(10, 1), "Plant 10");
    EXPECT_EQ(CellText(11, 1), "");
    // Cutting to 10 species empties the names from row 11 and leaves 22 rows.
    EXPECT_EQ(table().PlantRows(), 22);
    // Beyond 0..360 or not a number: refused, said, and the previous count restored.
    for (const char* text : {"9999", "-5", "abc"}) {
        form.Panel().SetText(kNS, text);
        // Each refused entry must also leave the row count within kMaxPlants and produce exactly
        // one message.
        form.NumberOfSpeciesChange();
        EXPECT_EQ(form.PlantCount(), 10) << text;
        EXPECT_EQ(form.Panel().Text(kNS), "10");
        EXPECT_LE(table().PlantRows(), kMaxPlants);
        EXPECT_EQ(platform.TakeMessages().size(), 1u) << text;
    }
}

TEST_F(PlantTableTest, InsertAndDeleteShiftRowsAndMarkTheSpeciesField) {
    form.ChangeJob(JobType::jadd);
    table().SetNewTable(20, 5);
    for (int i = 1; i <= 5; ++i) TypePlant(i, QString("P%1").arg(i), {"+"});
    table().SetCurrentCell(3, 1);
    // Insert at row 3 leaves it empty and shifts P3 to P5 down a row, so the plant count becomes 6
    // and the table 21 rows.
    form.InsPlantLineClick();
    EXPECT_EQ(form.PlantCount(), 6);
    EXPECT_EQ(CellText(3, 1), "");
    EXPECT_EQ(CellText(4, 1), "P3");
    EXPECT_EQ(CellText(6, 1), "P5");
    EXPECT_EQ(table().PlantRows(), 21);
    EXPECT_TRUE(form.State().rowsChanged);
    EXPECT_EQ(form.Panel().Tint(kNS), FieldTint::Changed);
    // Delete at row 3 removes the empty row, bringing P3 back; the row count stays at 21.
    form.DelPlantLineClick();
    EXPECT_EQ(form.PlantCount(), 5);
    EXPECT_EQ(CellText(3, 1), "P3");
    EXPECT_EQ(table().PlantRows(), 21);
    table().SetNewTable(20, 5);
    const_cast<EditorState&>(form.State()).plantCount = 0;
    // With a plant count of zero, Delete leaves the count at zero.
    form.DelPlantLineClick();
    EXPECT_EQ(form.PlantCount(), 0);
}

TEST_F(PlantTableTest, RowsStopAt360WithAMessage) {
    form.ChangeJob(JobType::jadd);
    // A request for 400 rows is cut to kMaxPlants.
    table().SetNewTable(400, 5);
    EXPECT_EQ(table().PlantRows(), kMaxPlants);
    EXPECT_FALSE(table().AddPlantTable());
    form.InsPlantLineClick();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"1レコードの植物は360種までです"});
    EXPECT_EQ(table().PlantRows(), kMaxPlants);
    QStringList names;
    for (int i = 0; i < 365; ++i) names << QString("N%1").arg(i);
    platform.clipboard = names.join("\n");
    table().SetCurrentCell(1, 1);
    // Pasting 365 names stops at kMaxPlants and gives one message.
    form.PastePlantsItemClick();
    EXPECT_EQ(form.PlantCount(), kMaxPlants);
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
}

TEST_F(PlantTableTest, PastingAndCopyingNames) {
    form.ChangeJob(JobType::jadd);
    table().SetNewTable(20, 5);
    platform.clipboard = "ススキ\r\nヨモギ\r\nチガヤ";
    table().SetCurrentCell(1, 1);
    // CRLF-separated names fill rows 1 to 3 from the current cell and become the plant count.
    form.PastePlantsItemClick();
    EXPECT_EQ(form.PlantCount(), 3);
    EXPECT_EQ(CellText(3, 1), "チガヤ");
    platform.clipboard.clear();
    form.CopyPlantNamesClick();
    // Copy writes each name followed by CRLF, the last included.
    EXPECT_EQ(platform.clipboard, "ススキ\r\nヨモギ\r\nチガヤ\r\n");
    // Lines that end in LF alone are split too.
    platform.clipboard = "A\nB\rC\n";
    table().SetCurrentCell(5, 1);
    // Pasting at row 5 fills rows 5 to 7, so the count becomes 7.
    form.PastePlantsItemClick();
    EXPECT_EQ(CellText(7, 1), "C");
    EXPECT_EQ(form.PlantCount(), 7);
}

TEST_F(PlantTableTest, PaddingPlusFillsTheLowestLayerOfRowsWithoutCodes) {
    table().SetNewTable(20, 5);
    TypePlant(1, "A", {});
    TypePlant(2, "B", {"1"});
    form.PlantsTableCellEdited(3, 1, "C");
    table().SetCell(3, 3, SJIS::Ascii(" "));  // a cell of spaces is not empty
    // "+" goes into column 6, the last layer column with 5 layers, only for a named row with no
    // code at all.
    form.PaddingPlusItemClick();
    EXPECT_EQ(CellText(1, 6), "+");
    EXPECT_EQ(CellText(2, 6), "");
    EXPECT_EQ(CellText(3, 6), "");
}

TEST_F(PlantTableTest, ChangedCellsAreTintedWhileBrowsing) {
    OpenThroughMenu(MakeDatabase("t.kpx", {Plants("A", 3)}));
    // An unchanged cell has no tint value.
    EXPECT_FALSE(table().data(table().index(0, 2), PlantTable::TintRole).isValid());
    form.PlantsTableCellEdited(1, 2, "1");
    EXPECT_EQ(table().data(table().index(0, 2), PlantTable::TintRole), kChangedColour.Rgb());
    EXPECT_TRUE(form.State().tableChanged);
    // Setting the cell to "+" removes its tint, but tableChanged stays set.
    form.PlantsTableCellEdited(1, 2, "+");
    EXPECT_FALSE(table().data(table().index(0, 2), PlantTable::TintRole).isValid());
    EXPECT_TRUE(form.State().tableChanged);  // stays set
    // Insert keeps rows and their entries together: nothing new is tinted.
    table().SetCurrentCell(1, 1);
    // Inserting at row 1 moves Plant 1 to row 2 without marking that row changed.
    form.InsPlantLineClick();
    EXPECT_EQ(CellText(2, 1), "Plant 1");
    EXPECT_FALSE(table().CellChanged(2, 1));
    // Marks and the changed colour combine like paint over paint.
    table().SetMarks({{1, 3, kDuplicateMarkColour}});
    form.PlantsTableCellEdited(3, 1, "X");
    // The mark colour and the changed colour combine by bitwise AND.
    EXPECT_EQ(table().TintOf(3, 1), kDuplicateMarkColour & kChangedColour);
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    form.CloseFileItemClick();
}

TEST_F(PlantTableTest, DraggingMovesACodeBetweenLayerCells) {
    table().SetNewTable(20, 5);
    TypePlant(1, "A", {"1", "", "+"});
    // Dragging moves the code from (1, 2) to (2, 3) and empties the source cell.
    EXPECT_TRUE(table().DragCode(1, 2, 2, 3));
    EXPECT_EQ(CellText(2, 3), "1");
    EXPECT_EQ(CellText(1, 2), "");
    EXPECT_FALSE(table().DragCode(1, 4, 1, 4));  // onto itself
    EXPECT_EQ(CellText(1, 4), "+");
    EXPECT_FALSE(table().DragCode(1, 4, 1, 1));  // onto the name column
    EXPECT_EQ(CellText(1, 4), "+");
}

}  // namespace
}  // namespace kep::test
