/*
 * Drives NameEntry, the name box in front of the plant table, the way the editor does. Typed
 * characters come back as a NameBoxEdit whose cellText is copied into the current name cell. Enter
 * takes a NameTableState snapshot and returns a NameEnterResult, which MiniTable applies.
 * Completion fills in the first matching name from the shared NameList and highlights the added
 * part. Enter may add a hand-typed name to that list, beep on a name used in an earlier row, and
 * move the cursor.
 */
#include "editor/names/name_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/names/builtin_names.h"
#include "editor/names/name_list.h"
#include "printers.h"

namespace kep {
namespace {

// Just enough of the plant table to apply what the box asks, the way the editor does.
struct MiniTable {
    // Rows are numbered from 1 but stored from index 0; the table starts with 22 rows.
    std::vector<QString> names = std::vector<QString>(22);  // names[r - 1] is row r
    int row = 1;
    int column = 1;
    // Changed only by Apply, when Enter reports a new count.
    int plantCount = 0;
    int lastColumn = 7;  // five layers

    QString& Cell() { return names[static_cast<size_t>(row - 1)]; }
    // Returns the first earlier row whose name equals the current row's, or 0 when none does; rows
    // below are not looked at. With ススキ in row 4 and again in row 9 it gives 4.
    int NameAlreadyExist() const {
        for (int r = 1; r < row; ++r) {
            if (names[static_cast<size_t>(r - 1)] == names[static_cast<size_t>(row - 1)]) return r;
        }
        return 0;
    }
    // Fills the fields in the order NameTableState declares them: position, row count, last
    // column, plant count, duplicate row and the current cell text.
    NameTableState State() const {
        return {row,
                column,
                static_cast<int>(names.size()),
                lastColumn,
                plantCount,
                NameAlreadyExist(),
                names[static_cast<size_t>(row - 1)]};
    }
    // Clears before moving so the cleared cell is the one Enter was pressed in; a negative
    // plantCount leaves the count as it was.
    void Apply(const NameEnterResult& r) {
        if (r.clearNameCell) Cell().clear();
        if (r.plantCount >= 0) plantCount = r.plantCount;
        if (r.appendRow) names.emplace_back();
        row = r.row;
        column = r.column;
    }
};

class NameEntryTest : public ::testing::Test {
  public:
    // Types text one character at a time, the cell following every change.
    void TypeIn(const QString& text) {
        // Copying cellText after each character keeps the cell equal to the box, which State
        // relies on.
        for (QChar c : text) table.Cell() = entry.Type(QString(c), true).cellText;
    }
    NameEnterResult PressEnter() {
        const NameEnterResult result = entry.Enter(table.State(), options);
        table.Apply(result);
        return result;
    }

    NameList list;  // the built-in list
    NameEntry entry{list};
    MiniTable table;
    NameEntryOptions options;
};

// Each step highlights from the end of the typed text to the end of the completion. After アカ the
// box shows アカイタヤ, with 3 characters highlighted from position 2. Once the text matches nothing,
// as アカマツノ does, the highlight is empty.
TEST_F(NameEntryTest, AkaCompletesToAkaitayaThenAkamaToAkamatsuWithTheRestHighlighted) {
    const struct {
        const char* typed;
        const char* shown;
        int highlightStart;
        int highlightLength;
    } steps[] = {
        {"ア", "アオガシ", 1, 3}, {"カ", "アカイタヤ", 2, 3}, {"マ", "アカマツ", 3, 1},
        {"ツ", "アカマツ", 4, 0}, {"ノ", "アカマツノ", 5, 0},
    };
    for (const auto& s : steps) {
        const NameBoxEdit edit = entry.Type(QString::fromUtf8(s.typed), true);
        EXPECT_EQ(entry.Text(), QString::fromUtf8(s.shown)) << s.typed;
        EXPECT_EQ(edit.cellText, QString::fromUtf8(s.shown)) << s.typed;
        EXPECT_TRUE(edit.openList);
        EXPECT_EQ(entry.HighlightStart(), s.highlightStart) << s.typed;
        EXPECT_EQ(entry.HighlightLength(), s.highlightLength) << s.typed;
    }
    EXPECT_EQ(entry.SelectedIndex(), -1);  // nothing begins with アカマツノ
}

// The first Backspace drops only the completed part. Later ones remove one character each, and an
// empty box stays empty.
TEST_F(NameEntryTest, BackspaceRemovesTheHighlightThenCharacters) {
    TypeIn(QStringLiteral("アカ"));
    ASSERT_EQ(entry.Text(), QStringLiteral("アカイタヤ"));
    EXPECT_EQ(entry.Backspace().cellText, QStringLiteral("アカ"));
    EXPECT_EQ(entry.SelectedIndex(), -1);
    EXPECT_EQ(entry.Backspace().cellText, QStringLiteral("ア"));
    EXPECT_EQ(entry.Backspace().cellText, QString());
    EXPECT_EQ(entry.Backspace().cellText, QString());
    EXPECT_EQ(entry.Type(QString(), true).cellText, QString());  // an empty commit
    EXPECT_EQ(entry.SelectedIndex(), -1);
    // In the simple style completion still works but no list opens.
    EXPECT_FALSE(entry.Type(QStringLiteral("ワ"), false).openList);
    EXPECT_EQ(entry.Text(), QStringLiteral("ワサビ"));
}

// A name counts as new only if it was typed by hand and is not listed yet. Completion, full typing
// or a choice from the list add nothing. Taking the completion back leaves アカ, which is not a
// listed name, so it is added.
TEST_F(NameEntryTest, EnterAddsOnlyNewNamesTypedByHandWithAddList) {
    const struct {
        const char* what;
        std::function<void(NameEntryTest&)> input;
        bool addList;
        int count;
    } cases[] = {
        {"new name", [](NameEntryTest& t) { t.TypeIn(QStringLiteral("ミヤマハタザオ")); }, true,
         711},
        {"new name, AddList off",
         [](NameEntryTest& t) { t.TypeIn(QStringLiteral("ミヤマハタザオ")); }, false, 710},
        {"completed", [](NameEntryTest& t) { t.TypeIn(QStringLiteral("アカ")); }, true, 710},
        {"typed in full", [](NameEntryTest& t) { t.TypeIn(QStringLiteral("アカマツ")); }, true,
         710},
        {"chosen from the list",
         [](NameEntryTest& t) { t.table.Cell() = t.entry.Choose(5).cellText; }, true, 710},
        {"completion taken back",
         [](NameEntryTest& t) {
             t.TypeIn(QStringLiteral("アカ"));
             t.table.Cell() = t.entry.Backspace().cellText;
         },
         true, 711},
        {"empty box", [](NameEntryTest&) {}, true, 710},
    };
    // Each case resets the list, table and box so an addition from the previous case does not
    // carry over.
    for (const auto& c : cases) {
        list.SetNames(BuiltinNames());
        table = MiniTable();
        entry.FocusExit();
        options.addList = c.addList;
        c.input(*this);
        const QString name = table.Cell();
        const NameEnterResult result = PressEnter();
        EXPECT_EQ(list.Count(), c.count) << c.what;
        EXPECT_EQ(result.addedToList, c.count == 711) << c.what;
        if (result.addedToList) {
            EXPECT_EQ(list.CountText(), QStringLiteral("N=711")) << c.what;
            EXPECT_GE(list.Names().indexOf(name), 0) << c.what;
        }
        // Without NameOnly the codes come next: one column right, focus to the table.
        EXPECT_TRUE(result.focusTable) << c.what;
        // An empty cell keeps column 1; any name moves to column 2.
        EXPECT_EQ(table.column, name.isEmpty() ? 1 : 2) << c.what;
    }
}

// Row 9 repeats ススキ from row 4. The new cell is cleared, the cursor goes to row 4, column 2, and
// the plant count stays 8.
TEST_F(NameEntryTest, NameAlreadyInRowFourBeepsEmptiesRowNineAndJumpsToItsFirstLayer) {
    const QStringList above{"アオキ", "カヤ",   "ヒサカキ", "ススキ",
                            "ワラビ", "ヨモギ", "クズ",     "ササユリ"};
    for (int r = 0; r < above.size(); ++r) table.names[static_cast<size_t>(r)] = above[r];
    table.plantCount = 8;
    table.row = 9;
    options.addList = true;
    TypeIn(QStringLiteral("ススキ"));
    ASSERT_EQ(table.names[8], QStringLiteral("ススキ"));
    const NameEnterResult result = PressEnter();
    EXPECT_TRUE(result.beep);
    EXPECT_TRUE(result.focusTable);
    EXPECT_FALSE(result.addedToList);
    EXPECT_EQ(table.names[8], QString());
    EXPECT_EQ(table.row, 4);
    EXPECT_EQ(table.column, 2);
    EXPECT_EQ(table.plantCount, 8);
}

// With nameOnly, Enter clears the box, stays in column 1, steps down a row and counts each name.
// The 22 rows are enough, so no row is added.
TEST_F(NameEntryTest, NameOnlyFillsRowsOneToThreeWithoutLeavingTheBox) {
    options.nameOnly = true;
    const QStringList names{"ススキ", "ミヤマハタザオ", "アカマツ"};
    for (const QString& name : names) {
        TypeIn(name);
        const NameEnterResult result = PressEnter();
        EXPECT_FALSE(result.focusTable);
        EXPECT_EQ(entry.Text(), QString());
        EXPECT_EQ(table.column, 1);
    }
    EXPECT_EQ(table.plantCount, 3);
    EXPECT_EQ(table.row, 4);
    EXPECT_EQ(QStringList(table.names.begin(), table.names.begin() + 3), names);
    EXPECT_EQ(table.names.size(), 22u);
    EXPECT_EQ(table.names[3], QString());
}

// At the last of 2 rows, Enter asks for a third row, and the cursor moves into it.
TEST_F(NameEntryTest, NameOnlyInTheLastRowAppendsARow) {
    options.nameOnly = true;
    table.names.resize(2);
    table.names[0] = QStringLiteral("カヤ");
    table.plantCount = 1;
    table.row = 2;
    TypeIn(QStringLiteral("クズ"));
    const NameEnterResult result = PressEnter();
    EXPECT_TRUE(result.appendRow);
    EXPECT_EQ(table.names.size(), 3u);
    EXPECT_EQ(table.plantCount, 2);
    EXPECT_EQ(table.row, 3);
}

// PageUp on row 1 and PageDown on the last row keep the row. The first leaves the box text alone,
// while the second still loads the cell. Cell text is taken with its spaces.
TEST_F(NameEntryTest, PageKeysMoveARowAndTakeTheNameCellUntrimmed) {
    table.names = {QStringLiteral("アオキ  "), QStringLiteral(" カヤ"), QStringLiteral("ワラビ")};
    const auto cell = [this](int r) { return table.names[static_cast<size_t>(r - 1)]; };
    const struct {
        const char* key;
        int from;
        int to;
        const char* text;  // nullptr: the box text stays
    } cases[] = {
        {"PageUp", 2, 1, "アオキ  "},
        {"PageUp", 1, 1, nullptr},
        {"PageDown", 1, 2, " カヤ"},
        {"PageDown", 3, 3, "ワラビ"},
    };
    for (const auto& c : cases) {
        entry.SetText(QStringLiteral("before"));
        const bool up = QByteArray(c.key) == "PageUp";
        const int row = up ? entry.PageUp(c.from, cell) : entry.PageDown(c.from, 3, cell);
        EXPECT_EQ(row, c.to) << c.key << c.from;
        EXPECT_EQ(entry.Text(), c.text ? QString::fromUtf8(c.text) : QStringLiteral("before"))
            << c.key << c.from;
    }
}

// With 1 as the first argument focus stays in the box; with 3 it returns to the table. Only the
// box text is trimmed, and FocusExit clears text, highlight and selection.
TEST_F(NameEntryTest, FocusEnterTakesTheTrimmedNameCellAndExitEmptiesTheBox) {
    EXPECT_EQ(entry.FocusEnter(1, QStringLiteral("  アカマツ \t")), NameFocus::StayInBox);
    EXPECT_EQ(entry.Text(), QStringLiteral("アカマツ"));
    EXPECT_EQ(entry.SelectedIndex(), -1);
    EXPECT_EQ(entry.FocusEnter(3, QStringLiteral("+")), NameFocus::BackToTable);
    TypeIn(QStringLiteral("アカ"));
    entry.FocusExit();
    EXPECT_EQ(entry.Text(), QString());
    EXPECT_EQ(entry.HighlightLength(), 0);
    EXPECT_EQ(entry.SelectedIndex(), -1);
}

}  // namespace
}  // namespace kep
