// Reading tagged relevés into the screen form.
#include "textio/tagged_reader.h"

#include <gtest/gtest.h>

#include "textio_fixture.h"

namespace kep::testing {
namespace {

// Builds one tagged section: "#S", the site lines, "#P", the plant lines, "#E" and a blank line.
// For example, Section({"RN:A"}, {"モミ,T1:3"}) gives six lines.
std::vector<std::string> Section(const std::vector<std::string>& site,
                                 const std::vector<std::string>& plants) {
    std::vector<std::string> lines{"#S"};
    lines.insert(lines.end(), site.begin(), site.end());
    lines.push_back("#P");
    lines.insert(lines.end(), plants.begin(), plants.end());
    lines.push_back("#E");
    lines.push_back("");
    return lines;
}

// Records a non-fatal failure unless exactly one relevé was read. With none, it returns a default
// ImportedReleve so the caller's checks fail instead of indexing an empty vector.
ImportedReleve ReadOne(const std::vector<std::string>& site,
                       const std::vector<std::string>& plants) {
    TaggedReader reader;
    auto releves = ReadReleves(reader, SjisLines(Section(site, plants)));
    EXPECT_EQ(releves.size(), 1u);
    return releves.empty() ? ImportedReleve() : releves[0];
}

// Flattens the rows into UTF-8 strings, name first and then each cell in column order, so a whole
// table compares in one EXPECT_EQ.
std::vector<std::vector<std::string>> Table(const ImportedReleve& r) {
    std::vector<std::vector<std::string>> table;
    for (const PlantRow& row : r.rows) {
        std::vector<std::string> cells{Utf8(row.name)};
        for (const SJIS& c : row.cells) cells.push_back(Utf8(c));
        table.push_back(cells);
    }
    return table;
}

using Rows = std::vector<std::vector<std::string>>;

struct LayerCase {
    const char* st;
    std::vector<std::string> plants;
    Rows table;
};

// ST:7 gives seven columns: T1 fills column 1, H1 column 5 and M column 7, and two lines of one
// name share one row. ST:5 puts S, H and M in columns 3 to 5, and ST:3 puts H1, H2 and M in
// columns 1 to 3. Under ST:1 every line lands in its one column, and ST:0 leaves only the name.
TEST(TaggedReader, PlantLinesGoToTheColumnsOfTheLayerCount) {
    const std::vector<LayerCase> cases = {
        {"ST:7",
         {"モミ,T1:3", "モミ,H1:+", "ササ,M:2"},
         {{"モミ", "3", "", "", "", "+", "", ""}, {"ササ", "", "", "", "", "", "", "2"}}},
        {"ST:5", {"アオキ,S:2", "アオキ,H:+", "アオキ,M:1"}, {{"アオキ", "", "", "2", "+", "1"}}},
        {"ST:3", {"ススキ,H1:4", "ススキ,H2:+", "ススキ,M:r"}, {{"ススキ", "4", "+", "r"}}},
        // Written for two layers as H2 and M; older files say H1 for the first one.
        {"ST:2",
         {"ススキ,H2:4", "ススキ,M:+", "ネザサ,H1:2"},
         {{"ススキ", "4", "+"}, {"ネザサ", "2", ""}}},
        {"ST:1", {"コケ,M:3", "シダ,X:+"}, {{"コケ", "3"}, {"シダ", "+"}}},
        {"ST:0", {"ツツジ,M:+"}, {{"ツツジ"}}},
        // A line naming no layer of the relevé never lands in the name column.
        {"ST:3", {"モミ,T1:3", "ササ,M:2"}, {{"ササ", "", "", "2"}}},
    };
    for (const auto& c : cases) {
        ImportedReleve r = ReadOne({"RN:A", c.st}, c.plants);
        EXPECT_EQ(Table(r), c.table) << c.st;
        // c.st[3] is the digit after "ST:", which works because every case here has a one-digit
        // count, e.g. '7' - '0' gives 7.
        EXPECT_EQ(r.layerCount, c.st[3] - '0');
    }
}

// With no LA line the field is "T". A bare value gets "T" put in front and keeps the Tokyo datum,
// while a value starting with "W" is kept as it is and the datum becomes WGS84.
TEST(TaggedReader, LatitudeAndDatum) {
    struct Case {
        std::vector<std::string> site;
        std::string latitude;
        std::string datum;
    };
    const std::vector<Case> cases = {
        {{"ST:5"}, "T", "Tokyo"},
        {{"LA:3537300", "ST:5"}, "T3537300", "Tokyo"},
        {{"LA:T3537300", "ST:5"}, "T3537300", "Tokyo"},
        {{"LA:W3537310", "ST:5"}, "W3537310", "WGS84"},
    };
    for (const auto& c : cases) {
        ImportedReleve r = ReadOne(c.site, {"モミ,T1:3"});
        EXPECT_EQ(Utf8(r.panel.fields[kLA]), c.latitude);
        EXPECT_EQ(r.datum, c.datum);
    }
}

// Blanks around a line are trimmed, the unknown XX line neither fills a field nor stops the read,
// and "$" stays in RM. CR takes the date TraceImport passes in. NS stays "0" and statedSpecies 0
// although one plant was read, and that difference sets speciesMismatch.
TEST(TaggedReader, SiteLinesFillTheirFieldsAndTheClearedPanelKeepsTheRest) {
    ImportedReleve r = ReadOne({"RN:TK-01", "  LC:高尾山  ", "EL:600", "XX:unknown", "ST:7", "DM:1",
                                "EX:山田", "RM:上部$下部"},
                               {"モミ,T1:3"});
    EXPECT_EQ(Utf8(r.panel.fields[kRN]), "TK-01");
    EXPECT_EQ(Utf8(r.panel.fields[kLC]), "高尾山");
    EXPECT_EQ(Utf8(r.panel.fields[kEL]), "600");
    EXPECT_EQ(Utf8(r.panel.fields[kST]), "7");
    EXPECT_EQ(Utf8(r.panel.fields[kDM]), "1");
    EXPECT_EQ(Utf8(r.panel.fields[kRM]), "上部$下部");
    EXPECT_EQ(Utf8(r.panel.fields[kCR]), "20250101");
    EXPECT_EQ(Utf8(r.panel.fields[kNS]), "0");
    EXPECT_TRUE(r.speciesMismatch);
    EXPECT_EQ(r.statedSpecies, 0);
}

// The second section has no ST line, so the start passed on after the first relevé gives it a
// count of 3. M then lands in column 3.
TEST(TaggedReader, ARelevéWithoutLayerCountKeepsThePreviousOne) {
    TaggedReader reader;
    std::vector<std::string> lines = Section({"RN:A", "ST:3"}, {"モミ,H1:1"});
    auto second = Section({"RN:B"}, {"ススキ,M:2"});
    lines.insert(lines.end(), second.begin(), second.end());
    auto releves = ReadReleves(reader, SjisLines(lines));
    ASSERT_EQ(releves.size(), 2u);
    EXPECT_EQ(releves[1].layerCount, 3);
    EXPECT_EQ(Table(releves[1]), (Rows{{"ススキ", "", "", "2"}}));
}

// The empty section gives a Skipped read with one note naming its RN. The next section still
// reads, so there are three reads: Skipped, Releve, End.
TEST(TaggedReader, ARelevéWithoutPlantsIsSkippedAndReadingGoesOn) {
    TaggedReader reader;
    std::vector<std::string> lines = Section({"RN:EMPTY", "ST:5"}, {});
    auto second = Section({"RN:B", "ST:5"}, {"ススキ,M:2"});
    lines.insert(lines.end(), second.begin(), second.end());
    ImportTrace trace = TraceImport(reader, SjisLines(lines));
    ASSERT_EQ(trace.reads.size(), 3u);
    EXPECT_EQ(trace.reads[0].status, ReadStatus::Skipped);
    ASSERT_EQ(trace.reads[0].notes.size(), 1u);
    EXPECT_EQ(Utf8(trace.reads[0].notes[0]),
              "　植物データのないレコードです、読み飛ばします [RN:EMPTY]");
    EXPECT_EQ(trace.reads[1].status, ReadStatus::Releve);
    EXPECT_EQ(trace.reads[2].status, ReadStatus::End);
}

// A letter, an empty value and "4" all stop the import at the first read, with the whole site line
// in brackets in the note, so the second section is never reached.
TEST(TaggedReader, ALayerCountThatIsNoNumberStopsTheImport) {
    for (std::string st : {"ST:x", "ST:", "ST:4"}) {
        TaggedReader reader;
        std::vector<std::string> lines = Section({"RN:A", st}, {"モミ,T1:3"});
        auto second = Section({"RN:B", "ST:5"}, {"ススキ,M:2"});
        lines.insert(lines.end(), second.begin(), second.end());
        ImportTrace trace = TraceImport(reader, SjisLines(lines));
        ASSERT_EQ(trace.reads.size(), 1u) << st;
        EXPECT_EQ(trace.reads[0].status, ReadStatus::Stopped) << st;
        EXPECT_NE(Utf8(trace.reads[0].notes[0]).find("[" + st + "]"), std::string::npos)
            << Utf8(trace.reads[0].notes[0]);
    }
}

TEST(TaggedReader, NamesWithBlanksAndLongCodes) {
    // Name, layer and code are trimmed at their edges, but the blanks inside the name stay. The
    // lines with an empty name or a leading "#" give no row. The code " 12x" keeps its first two
    // bytes, " 1", which trim to "1".
    ImportedReleve r = ReadOne({"ST:1"}, {" Carex sp. 1 , M : 12x", ",M:1", "#comment,M:1"});
    EXPECT_EQ(Table(r), (Rows{{"Carex sp. 1", "1"}}));  // two bytes after ":", trimmed
}

}  // namespace
}  // namespace kep::testing
