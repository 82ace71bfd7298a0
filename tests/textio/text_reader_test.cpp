// Reading untagged relevés into the screen form, in both layouts.
#include "text/numbers.h"
#include "textio/text_reader.h"

#include <gtest/gtest.h>

#include "textio_fixture.h"

namespace kep::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds one untagged section: "#S", two dates, the id, lines for fields 3 to 30 with only field 5
// filled, the investigator, a two-part remark, "K=" with the layer count, "D=2", then "#P", the
// plants, "#E" and a blank line.
std::vector<std::string> Section(const std::string& id, const std::string& layers,
                                 const std::vector<std::string>& plants) {
    std::vector<std::string> lines{"#S", "20240501", "20240502", id};
    for (int f = 3; f <= 30; ++f) lines.push_back(f == 5 ? "T3537300" : "");
    lines.push_back("山田");
    lines.push_back("備考$二行目");
    lines.push_back("K=" + layers);
    lines.push_back("D=2");
    lines.push_back("#P");
    lines.insert(lines.end(), plants.begin(), plants.end());
    lines.push_back("#E");
    lines.push_back("");
    return lines;
}

Rows Table(const ImportedReleve& r) {
    Rows table;
    for (const PlantRow& row : r.rows) {
        std::vector<std::string> cells{Utf8(row.name)};
        for (const SJIS& c : row.cells) cells.push_back(Utf8(c));
        table.push_back(cells);
    }
    return table;
}

struct LayerCase {
    std::string layers;
    std::string line;
    Rows table;
};

// A plant line holds the name and seven code positions, and the layer count picks which of them
// are read. K=5 reads positions 1, 2, 3, 5 and 7, so "1,2,3,x,5,y,r" gives 1, 2, 3, 5, r. K=3
// reads positions 5 to 7, K=2 positions 6 and 7, K=1 position 7, and K=0 none.
TEST(TextReader, FieldsByLayerPosition) {
    const std::vector<LayerCase> cases = {
        {"7", "モミ,1,2,3,4,5,+,r", {{"モミ", "1", "2", "3", "4", "5", "+", "r"}}},
        {"5", "モミ,1,2,3,x,5,y,r", {{"モミ", "1", "2", "3", "5", "r"}}},
        {"3", "ススキ,,,,,4,+,r", {{"ススキ", "4", "+", "r"}}},
        {"2", "ススキ,,,,,,4,+", {{"ススキ", "4", "+"}}},
        {"1", "コケ,,,,,,,3", {{"コケ", "3"}}},
        {"0", "ツツジ,,,,,,,+", {{"ツツジ"}}},
        // Fields the layer count leaves unused are appended to the name, unchanged.
        {"3", "ススキ,3,,,,4,+,r", {{"ススキ3", "4", "+", "r"}}},
        // Blanks inside names survive; "~" in a name reads as a blank.
        {"1", "Carex sp. 1,,,,,,,+", {{"Carex sp. 1", "+"}}},
        {"1", "Carex~sp.,,,,,,,+", {{"Carex sp.", "+"}}},
        // A short line reads its missing fields as empty.
        {"7", "モミ,1", {{"モミ", "1", "", "", "", "", "", ""}}},
    };
    for (const auto& c : cases) {
        TextReader reader;
        auto releves = ReadReleves(reader, SjisLines(Section("A", c.layers, {c.line})));
        ASSERT_EQ(releves.size(), 1u) << c.line;
        EXPECT_EQ(Table(releves[0]), c.table) << c.line;
        // The "$" in the remark is kept, and an untagged section never sets a datum.
        EXPECT_EQ(Utf8(releves[0].panel.fields[kRM]), "備考$二行目");
        EXPECT_FALSE(releves[0].datum.has_value());
    }
}

// Two lines with one name stay two rows here, where the tagged reader merges them into one.
TEST(TextReader, DuplicateNamesGiveTwoRows) {
    TextReader reader;
    auto releves =
        ReadReleves(reader, SjisLines(Section("A", "1", {"モミ,,,,,,,1", "モミ,,,,,,,2"})));
    ASSERT_EQ(releves.size(), 1u);
    EXPECT_EQ(Table(releves[0]), (Rows{{"モミ", "1"}, {"モミ", "2"}}));
}

// The optional header is "#T", two blanks, the labels 項目2 to 項目32 and a "#P K=3 D=2" line. The
// section after it has 28 blank field lines, two more blanks, free text, and a "#P" line that
// carries K=3 and D=1 itself. Its plant line gives three codes with no empty positions.
std::vector<std::string> OldLayoutFile(bool withHeader) {
    std::vector<std::string> lines;
    if (withHeader) {
        lines = {"#T", "", ""};
        for (int f = 2; f <= 32; ++f) lines.push_back("項目" + std::to_string(f));
        lines.insert(lines.end(), {"#P K=3 D=2", "#E", ""});
    }
    std::vector<std::string> section{"#S", "19980801", "19980801", "OLD"};
    for (int f = 3; f <= 30; ++f) section.push_back("");
    section.insert(section.end(), {"", "", "free text", "#P K=3 D=1", "モミ,1,+,r", "#E", ""});
    lines.insert(lines.end(), section.begin(), section.end());
    return lines;
}

// The header switches the reader to the old layout, where "1,+,r" fill the three columns in order
// and D=1 on the "#P" line sets DM. The layout stays with the reader object, so the second file,
// which has no header, is still read the old way.
TEST(TextReader, OlderLayoutTakesCodesByColumnAndKeepsItsFlag) {
    TextReader reader;
    auto releves = ReadReleves(reader, SjisLines(OldLayoutFile(true)));
    ASSERT_EQ(releves.size(), 1u);
    EXPECT_EQ(reader.layout(), UntaggedLayout::Old);
    EXPECT_EQ(Table(releves[0]), (Rows{{"モミ", "1", "+", "r"}}));
    EXPECT_EQ(Utf8(releves[0].panel.fields[kDM]), "1");

    // The next file has no header section: it is read in the layout of the previous one.
    auto again = ReadReleves(reader, SjisLines(OldLayoutFile(false)));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Table(again[0]), (Rows{{"モミ", "1", "+", "r"}}));

    // A fresh reader starts in the current layout.
    TextReader fresh;
    EXPECT_EQ(fresh.layout(), UntaggedLayout::Current);
}

// The note is a full-width blank, the conversion message for "x" and the line in brackets. The
// check run before the reads already marks the import fatal, and the second section is never read.
TEST(TextReader, ALayerCountThatIsNoNumberStopsTheImport) {
    TextReader reader;
    std::vector<std::string> lines = Section("A", "x", {"モミ,,,,,,,1"});
    auto second = Section("B", "1", {"モミ,,,,,,,1"});
    lines.insert(lines.end(), second.begin(), second.end());
    ImportTrace trace = TraceImport(reader, SjisLines(lines));
    ASSERT_EQ(trace.reads.size(), 1u);
    EXPECT_EQ(trace.reads[0].status, ReadStatus::Stopped);
    EXPECT_EQ(Utf8(trace.reads[0].notes[0]), "　" + ConversionErrorMessage("x") + " [K=x]");
    EXPECT_TRUE(trace.check.fatal);
}

// The first section goes from the id straight to "#P". It is skipped whole, so the next section's
// id still lands in RN as "B" instead of its lines shifting into other fields.
TEST(TextReader, AShortSiteBlockIsSkippedNotShifted) {
    TextReader reader;
    std::vector<std::string> lines{"#S", "20240501",     "20240501", "SHORT",
                                   "#P", "モミ,,,,,,,1", "#E"};
    auto second = Section("B", "1", {"ササ,,,,,,,1"});
    lines.insert(lines.end(), second.begin(), second.end());
    ImportTrace trace = TraceImport(reader, SjisLines(lines));
    ASSERT_EQ(trace.reads.size(), 3u);
    EXPECT_EQ(trace.reads[0].status, ReadStatus::Skipped);
    EXPECT_EQ(trace.reads[1].status, ReadStatus::Releve);
    EXPECT_EQ(Utf8(trace.reads[1].releve.panel.fields[kRN]), "B");
}

}  // namespace
}  // namespace kep::testing
