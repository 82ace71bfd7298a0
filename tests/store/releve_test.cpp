/*
 * Checks how GetDataFromPanel turns panel field texts and plant rows into a Releve: site fields
 * are aligned and cut to the widths of the fixed site layout, plant names are cut to 28 bytes, and
 * layer cells are right-aligned into two-byte slots chosen by the layer count, with the panel
 * cells rewritten in that stored form. It also checks the field code table behind FieldCodeIndex
 * and FieldInfo, and PlotDataOf, which reads a Releve back into screen form with repaired layer
 * values and a datum from the LA field.
 */
#include "store/releve.h"

#include <gtest/gtest.h>

#include "store/panel_data.h"
#include "store/plot_data.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

// Panel texts with ST set to the layer count and DM to 2, the only fields most of these tests
// need.
PanelTexts Panel(int layerCount) {
    PanelTexts p;
    p.fields[kST] = SJIS::Ascii(std::to_string(layerCount));
    p.fields[kDM] = SJIS::Ascii("2");
    return p;
}

std::vector<SJIS> Cells(std::initializer_list<const char*> texts) {
    std::vector<SJIS> cells;
    for (const char* t : texts) cells.push_back(ToSjis(t));
    return cells;
}

// The 14 layer-code bytes of one plant entry, seven slots of two bytes.
std::string Codes(const Onesp& p) {
    return std::string(p.dom.begin(), p.dom.end());
}

TEST(GetDataFromPanel, StoresFieldsByAlignmentAndWidth) {
    PanelTexts p = Panel(5);
    p.fields[kRN] = SJIS::Ascii("A1");
    p.fields[kEL] = SJIS::Ascii("12");
    p.fields[kLC] = ToSjis("高尾山国有林");  // 12 bytes into 8
    p.fields[kEX] = ToSjis("山田");
    p.fields[kRM] = ToSjis("消去されたレコード");
    p.fields[kST] = SJIS::Ascii(" 7 ");
    std::vector<PlantRow> rows;
    Releve r;
    GetDataFromPanel(p, rows, 5, r);
    // RN is left-aligned and EL right-aligned; LC keeps the first eight bytes, four double-byte
    // characters; RM keeps its 18 bytes and pads to 80; ST " 7 " is trimmed to its one-byte field.
    EXPECT_EQ(r.site.Field(kRN), "A1      ");
    EXPECT_EQ(r.site.Field(kEL), "  12");
    EXPECT_EQ(r.site.Field(kLC), ToSjis("高尾山国").bytes());
    EXPECT_EQ(r.site.Field(kEX), ToSjis("山田").bytes() + "      ");
    EXPECT_EQ(r.site.Field(kRM).substr(18), std::string(62, ' '));
    EXPECT_EQ(r.site.Field(kST), "7");
    EXPECT_EQ(r.site.Field(kDM), "2");
    EXPECT_EQ(r.plantCount, 0);
}

struct LayerCase {
    int layerCount;
    std::vector<const char*> cells;
    std::string stored;              // seven 2-byte positions
    std::vector<std::string> shown;  // cells written back
};

TEST(GetDataFromPanel, StoresLayerCellsByLayerSet) {
    // Fewer layers use the last slots: three layers fill slots 5..7, two fill 6..7 and one fills
    // slot 7. Cells are right-aligned and cut to two bytes, so "123" becomes "12"; with no layers
    // the last slot holds "+".
    const LayerCase cases[] = {
        {5, {"+", "", "1", "2", "r"}, " +   1   2   r", {" +", "  ", " 1", " 2", " r"}},
        {3, {"1", "+", "2"}, "         1 + 2", {" 1", " +", " 2"}},
        {7,
         {"33", "+2", "1", "", "", "", "r"},
         "33+2 1       r",
         {"33", "+2", " 1", "  ", "  ", "  ", " r"}},
        {2, {"1", "+"}, "           1 +", {" 1", " +"}},
        {1, {"123"}, "            12", {"12"}},
        {0, {}, "             +", {}},
    };
    for (const auto& c : cases) {
        std::vector<PlantRow> rows{{ToSjis("アカマツ"), Cells({})}};
        for (const char* t : c.cells) rows[0].cells.push_back(ToSjis(t));
        Releve r;
        GetDataFromPanel(Panel(c.layerCount), rows, c.layerCount, r);
        ASSERT_EQ(r.plantCount, 1);
        EXPECT_EQ(Codes(r.plants[1]), c.stored) << "layers " << c.layerCount;
        for (std::size_t j = 0; j < c.shown.size(); ++j) {
            EXPECT_EQ(rows[0].cells[j].bytes(), c.shown[j]) << "layers " << c.layerCount;
        }
    }
}

TEST(GetDataFromPanel, PlantCountEndsAtLastNamedRow) {
    // plantCount runs to the last named row, 3, and the blank second row is stored as a blank
    // entry, where CountPlants stops.
    std::vector<PlantRow> rows{
        {ToSjis("アカマツ"), {}}, {SJIS(), {}}, {ToSjis("コナラ"), {}}, {SJIS(), {}}, {SJIS(), {}}};
    Releve r;
    GetDataFromPanel(Panel(5), rows, 5, r);
    EXPECT_EQ(r.plantCount, 3);
    EXPECT_TRUE(r.plants[2].IsBlankName());
    // Read back, the plant list would stop at the blank name.
    EXPECT_EQ(r.CountPlants(), 1);

    // A name of only spaces is not empty while rows are counted.
    std::vector<PlantRow> spaces{{ToSjis("アカマツ"), {}}, {SJIS::Ascii("  "), {}}};
    GetDataFromPanel(Panel(5), spaces, 5, r);
    EXPECT_EQ(r.plantCount, 2);
}

TEST(GetDataFromPanel, NamesAreCutAtTwentyEightBytes) {
    std::vector<PlantRow> rows{{SJIS::Ascii(std::string(30, 'x')), {}}};
    Releve r;
    GetDataFromPanel(Panel(5), rows, 5, r);
    EXPECT_EQ(r.plants[1].Name(), std::string(28, 'x'));
}

TEST(FieldCodes, IndexIsPositionDividedByThree) {
    // CR is the first code and RM the 35th; "$" maps to 35 and an unknown code to -1. RM ends at
    // byte 248, the end of the site block, and NS starts at 152, where MarkDeleted writes its
    // digits.
    EXPECT_EQ(FieldCodeIndex("CR"), 0);
    EXPECT_EQ(FieldCodeIndex("RM"), 34);
    EXPECT_EQ(FieldCodeIndex("$"), 35);
    EXPECT_EQ(FieldCodeIndex("XX"), -1);
    EXPECT_EQ(FieldInfo(kRM).offset + FieldInfo(kRM).width, 248);
    EXPECT_EQ(FieldInfo(kNS).offset, 152);
}

}  // namespace
}  // namespace kep

namespace kep {
namespace {

TEST(PlotData, ScreenFormOfAReadRelevé) {
    PanelTexts p;
    p.fields[kLA] = SJIS::Ascii("T3540123");
    p.fields[kST] = SJIS::Ascii("3");
    p.fields[kDM] = SJIS::Ascii("1");
    p.fields[kEL] = SJIS::Ascii("12");
    std::vector<PlantRow> rows{{ToSjis("ブナ"), {SJIS::Ascii("3"), SJIS(), SJIS::Ascii("+")}}};
    Releve r;
    GetDataFromPanel(p, rows, 3, r);
    // LA starting with T gives datum Tokyo; ST 3 and DM 1 come back unrepaired, and the row's
    // three cells return as entered, empty middle cell included.
    PlotData plot = PlotDataOf(r);
    EXPECT_TRUE(plot.hasPlants);
    EXPECT_EQ(plot.layerCount, 3);
    EXPECT_EQ(plot.domDigits, 1);
    EXPECT_FALSE(plot.layerCountRepaired);
    EXPECT_EQ(plot.datum, "Tokyo");
    EXPECT_EQ(plot.fields[kEL], SJIS::Ascii("12"));
    ASSERT_EQ(plot.rows.size(), 1u);
    EXPECT_EQ(plot.rows[0].name, ToSjis("ブナ"));
    EXPECT_EQ(plot.rows[0].cells, (std::vector<SJIS>{SJIS::Ascii("3"), SJIS(), SJIS::Ascii("+")}));
}

TEST(PlotData, UnusableLayerDigitsAndDatumLetters) {
    const struct {
        const char* st;
        const char* dm;
        const char* la;
        int layers, dom;
        bool repaired;
        std::optional<std::string> datum;
    } cases[] = {
        {"x", "2", "W3540123", 5, 2, true, "WGS84"},
        {"7", "?", "", 7, 2, true, std::nullopt},
        {"4", "1", "3540123", 5, 1, true, std::nullopt},
        {" ", " ", "t3540123", 5, 2, true, std::nullopt},
        {"0", "2", "T", 0, 2, false, "Tokyo"},
    };
    // An unusable ST falls back to 5 and an unusable DM to 2, setting layerCountRepaired; ST 4 is
    // replaced too, while ST 0 is kept. A leading W gives WGS84 and T gives Tokyo; lowercase t or
    // digits alone give no datum.
    for (const auto& c : cases) {
        Releve r;
        r.site.SetField(kST, SJIS::Ascii(c.st));
        r.site.SetField(kDM, SJIS::Ascii(c.dm));
        r.site.SetField(kLA, SJIS::Ascii(c.la));
        PlotData plot = PlotDataOf(r);
        EXPECT_FALSE(plot.hasPlants);
        EXPECT_EQ(plot.layerCount, c.layers) << c.st;
        EXPECT_EQ(plot.domDigits, c.dom) << c.dm;
        EXPECT_EQ(plot.layerCountRepaired, c.repaired) << c.st << c.dm;
        EXPECT_EQ(plot.datum, c.datum) << c.la;
    }
}

}  // namespace
}  // namespace kep
