// Sheet and list reports as the notebook holds them, against the saved bytes in tests/data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "releve_builder.h"
#include "reports/list_report.h"
#include "reports/notebook.h"
#include "reports/sheet_report.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

using testing::PlantInput;
using testing::ReleveInput;
using testing::TempDatabase;

// Compares the notebook's saved bytes with tests/data/<name>/expected.txt. With
// KEP_UPDATE_GOLDEN=1 in the environment the file is written instead, and the test fails so
// that a rewritten file is always looked at.
void ExpectGolden(const Notebook& notebook, const std::string& name) {
    // KEP_TEST_DATA is a macro naming the test data folder; each golden case has its own subfolder
    // holding expected.txt.
    std::string path = std::string(KEP_TEST_DATA) + "/" + name + "/expected.txt";
    // Any value whose first character is '1' rewrites the file, so "10" does too; an unset or
    // other value leads to the comparison.
    if (const char* update = std::getenv("KEP_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << notebook.FileBytes();
        FAIL() << "wrote " << path;
    }
    std::string expected = testing::ReadFile(path);
    // Stops on an empty read, so a missing or blank golden file is reported by its path instead of
    // as a long byte difference.
    ASSERT_FALSE(expected.empty()) << path;
    EXPECT_EQ(notebook.FileBytes(), expected) << "as text:\n" << FromSjis(notebook.FileBytes());
    // Beyond matching the file, each stored line must be well-formed Shift-JIS, which catches a
    // character cut in two even in a freshly rewritten golden file.
    for (const SJIS& line : notebook.lines()) EXPECT_TRUE(IsValidSjis(line.view()));
}

// One relevé with seven layers, many site fields filled, a remark holding CR LF, and plant rows
// whose cells reach the seventh layer column.
ReleveInput SevenLayers() {
    ReleveInput s;
    s.layers = 7;
    s.fields = {{kRN, "KT-0701"},  {kLC, "高尾山北"},
                {kDT, "20230812"}, {kLA, "W3537300"},
                {kLO, "13914300"}, {kGR, "53391530"},
                {kEL, "560"},      {9, "N20E"},
                {10, "25"},        {11, "2"},
                {15, "400"},       {16, "22"},
                {17, "12"},        {18, "4"},
                {20, "0.8"},       {22, "0.1"},
                {23, "85"},        {24, "30"},
                {27, "60"},        {kNS, "5"},
                {kEX, "山田花子"}, {kRM, "尾根筋のモミ林\r\n北斜面"}};
    // Cell lists give layer columns in order and empty strings leave a column blank, so アオキ has
    // cover only in the fourth column and ジュウモンジシダ in the last three.
    s.plants = {
        {"モミ", {"44"}},
        {"イヌブナ", {"22", "12"}},
        // 27 bytes: the paired line keeps 20 of them and would cut コ in two.
        {"Xアオハダアカシデイヌシデコ", {"", "", "+"}},
        {"アオキ", {"", "", "", "23", "", "", ""}},
        {"ジュウモンジシダ", {"", "", "", "", "12", "r", "+"}},
    };
    return s;
}

TEST(SheetReportTest, SevenLayersFivePlants) {
    TempDatabase db("takao");
    db.Add(SevenLayers());
    // Passed by reference as the record buffer for the report call; the range 1 to 1 covers the
    // single relevé.
    auto r = std::make_unique<Releve>();
    Notebook notebook;
    notebook.Open(kSheetReportTitle, NotebookMode::Report);
    notebook.Add(NoteSheet(db.db(), ItemNames::Defaults(), SJIS::Ascii("takao"), 1, 1, *r));
    ExpectGolden(notebook, "sheet_seven_layers");
}

TEST(SheetReportTest, RangeWithDeletedAndEmptyRecordsAndLongItemName) {
    TempDatabase db("kanto");
    // Record 2 is deleted and record 3 has its plants emptied, so the range 1 to 4 shows how the
    // sheet treats both beside two ordinary relevés.
    db.Add({{{kRN, "V1"}, {kLC, "筑波"}, {kEL, "5"}}, 1, {{"ススキ", {"45"}}}});
    db.Add({{{kRN, "gone"}}, 5, {{"ススキ", {"1"}}}});
    db.Delete(2);
    db.Add({{{kRN, "empty"}}, 5, {{"ススキ", {"1"}}}});
    db.EmptyPlants(3);
    // ガマ and ｶﾞﾏ are the same word in full-width and half-width katakana, so the sheet meets both
    // byte forms of a name.
    db.Add({{{kRN, "V3"}, {kGR, "533946"}, {15, "25"}},
            3,
            {{"ヨシ", {"5", "", "+"}}, {"ガマ", {"", "1"}}, {"ｶﾞﾏ", {"r"}}}});
    ItemNames items = ItemNames::Defaults();
    // SheetLabelWidthsTest shows that a column width is the longest name in its group plus two, so
    // a longer name here moves the whole column in the golden sheet.
    items.names[20] = ToSjis("草本層の高さ（メートル）");  // widens the heights column
    auto r = std::make_unique<Releve>();
    Notebook notebook;
    notebook.Open(kSheetReportTitle, NotebookMode::Report);
    notebook.Add(NoteSheet(db.db(), items, SJIS::Ascii("kanto"), 1, 4, *r));
    ExpectGolden(notebook, "sheet_range");
}

// One range 1 to 6 with a remark holding CR LF and a tab, a six-digit grid code, a record number
// in double-byte characters, a remark padded with blanks, a deleted record 4, an emptied record 5
// and a four-digit elevation.
TEST(ListReportTest, RangeWithBandsRemarksAndGaps) {
    TempDatabase db("kanto");
    db.Add({{{kRN, "A-001"}, {kGR, "53394610"}, {kEL, "850"}, {kRM, "尾根\r\n北斜面\tモミ"}},
            5,
            {{"モミ", {"1"}}}});
    db.Add({{{kRN, "A-002"}, {kGR, "533946"}}, 5, {{"モミ", {"1"}}}});
    db.Add({{{kRN, "高尾山頂"}, {kEL, "5"}, {kRM, "  頂上付近  "}}, 5, {{"モミ", {"1"}}}});
    db.Add({{{kRN, "gone"}}, 5, {{"モミ", {"1"}}}});
    db.Delete(4);
    db.Add({{{kRN, "empty"}}, 5, {{"モミ", {"1"}}}});
    db.EmptyPlants(5);
    db.Add({{{kRN, "A-006"}, {kEL, "1234"}}, 5, {{"モミ", {"1"}}}});
    auto r = std::make_unique<Releve>();
    Notebook notebook;
    notebook.Open(kListReportTitle, NotebookMode::Report);
    notebook.Add(NoteList(db.db(), SJIS::Ascii("kanto"), 1, 6, *r));
    ExpectGolden(notebook, "list_range");
}

TEST(ListReportTest, NoRelevesLeavesHeadingAndClosingOnly) {
    TempDatabase db("kanto");
    db.Add({{{kRN, "gone"}}, 5, {{"モミ", {"1"}}}});
    db.Delete(1);
    auto r = std::make_unique<Releve>();
    std::vector<SJIS> lines = NoteList(db.db(), SJIS::Ascii("kanto"), 1, 1, *r);
    // With no relevé left the list is seven lines: heading lines, the rule at index 2 repeated at
    // index 5, and an empty last line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], lines[2]) << "closing rule";
    EXPECT_TRUE(lines[6].empty());
}

TEST(ListReportTest, SevenDigitRecordNumberShiftsTheLine) {
    auto r = testing::BuildReleve({{{kRN, "R"}, {kEL, "12"}, {kRM, "x\ny"}}, 5, {}});
    // A seven-digit record number needs more room than the usual number column, so the rest of the
    // line moves right; the LF in the remark becomes a blank both in the line and in the relevé
    // held in r.
    SJIS line = ReleveListLine(*r, 1234567);
    EXPECT_EQ(line, ToSjis("1234567 R                .00　x y"));
    EXPECT_EQ(r->site.Field(kRM).substr(0, 3), "x y") << "blanked in memory too";
}

TEST(ListReportTest, ElevationBands) {
    // The band is the thousands and hundreds digits of the four-character field: " 850" gives 08
    // and "1234" gives 12; under 100 gives 00, and an all-blank field gives two blanks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 850", "08"}, {"1234", "12"}, {"  56", "00"}, {"   5", "00"}, {"    ", "  "}};
    for (const auto& [field, band] : cases) EXPECT_EQ(ElevationBand(field), band) << field;
}

}  // namespace
}  // namespace kep
