// The import checks: what the notebook lists before anything is stored.
#include <gtest/gtest.h>

#include "text/numbers.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

using Lines = std::vector<std::string>;

// Feeds hand-built import files through TraceImport and compares the check's listing line by line.
// The files are written as UTF-8 lines and turned into Shift-JIS by SjisLines. Each relevé gets a
// heading line, and each bad line gets a message followed by the line itself in brackets. The
// listing ends with the end marker. Alongside, the tests check the counts of relevés and findings,
// the fatal flag, the header names and the reads of the import that follows. Together these show
// that a reported line does not keep its relevé from being accepted. TextSection builds untagged
// relevés of fixed length so their fields line up with the header's names.
Lines TaggedHeader() {
    return {"#T",
            "CR:作成日付",
            "ED:更新日付",
            "RN:番号",
            "LC:場所",
            "#P",
            "ショクブツメイ$階:優占度",
            "#E",
            ""};
}

Lines Join(std::vector<Lines> parts) {
    Lines all;
    // Parts are appended in the order given, so a header comes before the sections that follow it.
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(TaggedCheck, ListsRelevésAndReportsEachBadLine) {
    // A-1 carries ST:5 and A-2 carries ST:2. A-2 accepts H2 and H1 but reports T1, so which layer
    // codes pass depends on each relevé's own count.
    Lines file =
        Join({TaggedHeader(),
              {"#S", "RN:A-1", "ZZ:what", " RN:lead", "LA:3537300", "ST:5", "#P", "モミ,T1:3",
               "モミ,S2:1", "アオキ,H:x", "ササ,M", "A,B,H1:+", "K:x,H1:+", "#E", ""},
              {"#S", "RN:A-2", "ST:2", "#P", "ススキ,H2:4", "ネザサ,H1:+", "ササ,T1:1", "#E", ""}});
    TaggedReader reader;
    ImportTrace trace = TraceImport(reader, SjisLines(file));
    // Messages about site lines start with a full-width space, and messages about plant lines with
    // two ASCII spaces. A byte comparison tells them apart.
    EXPECT_EQ(trace.CheckLines(), (Lines{
                                      "RN:A-1",
                                      "　不正行 [ZZ:what]",
                                      "　不正行 [ RN:lead]",
                                      "　緯度に測地系の記号 (W か T) がありません [LA:3537300]",
                                      "  不正行 [モミ,S2:1]",
                                      "  不正行 [アオキ,H:x]",
                                      "  不正行 [ササ,M]",
                                      "  植物名に「,」か「:」があります [A,B,H1:+]",
                                      "  植物名に「,」か「:」があります [K:x,H1:+]",
                                      "RN:A-2",
                                      "  不正行 [ササ,T1:1]",
                                      "－検査終了－",
                                  }));
    EXPECT_EQ(trace.check.releves, 2);
    // The nine message lines are counted here. Headings and the end marker are not: eight findings
    // in A-1 plus one in A-2.
    EXPECT_EQ(trace.check.findings, 9);
    EXPECT_FALSE(trace.check.fatal);
    // The count ends at 2, the last relevé's ST, not at the 5 the check started with.
    EXPECT_EQ(trace.check.layerCount, 2);
    ASSERT_TRUE(trace.check.header.names[kLC].has_value());
    EXPECT_EQ(Utf8(*trace.check.header.names[kLC]), "場所");
    // Accepted, the reader takes the latitude as Tokyo datum and the first relevé's good lines.
    ASSERT_EQ(trace.reads[0].status, ReadStatus::Releve);
    // The read adds the missing datum letter: "3537300" is stored as "T3537300".
    EXPECT_EQ(Utf8(trace.reads[0].releve.panel.fields[kLA]), "T3537300");
}

TEST(TaggedCheck, AFirstLineOtherThanTheHeaderStillChecksTheRelevés) {
    TaggedReader reader;
    // Without "#T" the relevé is still listed. Its heading is a bare "RN:" because it has no RN
    // line, and nothing is reported.
    ImportTrace trace = TraceImport(reader, SjisLines({"#S", "ST:5", "#P", "モミ,T1:3", "#E"}));
    EXPECT_FALSE(trace.check.headerFound);
    EXPECT_EQ(trace.CheckLines(), (Lines{"RN:", "－検査終了－"}));
    EXPECT_EQ(trace.check.findings, 0);
}

TEST(TaggedCheck, ANonDigitLayerCountEndsTheImportBeforeItStarts) {
    TaggedReader reader;
    ImportTrace trace = TraceImport(
        reader, SjisLines(Join({TaggedHeader(), {"#S", "RN:A", "ST:K", "#P", "モミ,T1:3", "#E"}})));
    EXPECT_TRUE(trace.check.fatal);
    EXPECT_EQ(trace.CheckLines()[1], "　" + ConversionErrorMessage("K") + " [ST:K]");
}

Lines TextSection(const std::string& id, const std::string& ns, const std::string& layers,
                  const Lines& plants, const std::string& latitude = "T3537300") {
    Lines lines{"#S", "20240501", "20240502", id};
    // The site part has 33 lines: three, then 27 from this loop, then ns and two blanks. That
    // matches the header's 33 names, with ns at position 30 and the latitude fixed at position 5.
    for (int f = 3; f <= 29; ++f) lines.push_back(f == 5 ? latitude : "");
    lines.insert(lines.end(), {ns, "", "", "K=" + layers, "D=2", "#P"});
    lines.insert(lines.end(), plants.begin(), plants.end());
    lines.insert(lines.end(), {"#E", ""});
    return lines;
}

TEST(TextCheck, ListsRelevésWithSpeciesCountsAndReportsCodesAndDuplicates) {
    Lines header{"#N", "作成日付", "更新日付"};
    // Placeholders name positions 2 to 30, so 備考 falls on the last site line of each TextSection.
    for (int f = 2; f <= 30; ++f) header.push_back("名" + std::to_string(f));
    header.insert(header.end(), {"調査者", "備考", "K=5", "D=2", "#P",
                                 "ショクブツメイ,T1,T2,S1,S2,H1,H2,M", "#E", ""});
    Lines file =
        Join({header,
              TextSection("A-1", "3", "1",
                          {"モミ,,,,,,,1", "モミ,,,,,,,x", "ササ,2,,,,,,+", "モミ,,,,,,,r"}),
              TextSection("A-2", "1", "5", {"ススキ,1,2,3,,5,,R"}, "3537300")});
    TextReader reader;
    ImportTrace trace = TraceImport(reader, SjisLines(file));
    EXPECT_EQ(trace.CheckLines(), (Lines{
                                      "A-1 ns=3",
                                      "  モミに不正優占度[x]",
                                      "  階層数で使われない欄に値があります [ササ,2,,,,,,+]",
                                      " モミが重複",
                                      " モミが重複",
                                      " モミが重複",
                                      "A-2 ns=1",
                                      "　緯度に測地系の記号 (W か T) がありません [3537300]",
                                      "  ススキに不正優占度[R]",
                                      "－検査終了－",
                                  }));
    // The seven findings are: x, the unused column, three duplicates, the latitude and R.
    EXPECT_EQ(trace.check.findings, 7);
    EXPECT_TRUE(trace.check.headerFound);
    EXPECT_EQ(Utf8(*trace.check.header.names[kRM]), "備考");
    EXPECT_EQ(Utf8(*trace.check.header.layerText), "5");
    // Accepted: the surplus field is appended to the name, the latitude stays as it is.
    ASSERT_EQ(trace.reads[0].status, ReadStatus::Releve);
    EXPECT_EQ(Utf8(trace.reads[0].releve.rows[2].name), "ササ2");
    // The untagged reader keeps the latitude without a datum letter, unlike the tagged reader
    // above.
    EXPECT_EQ(Utf8(trace.reads[1].releve.panel.fields[kLA]), "3537300");
}

// Without a header section every relevé is listed, the first one too.
TEST(TextCheck, WithoutHeaderSectionEveryRelevéIsListed) {
    TextReader reader;
    Lines file = Join({TextSection("A-1", "1", "1", {"モミ,,,,,,,1"}),
                       TextSection("A-2", "1", "1", {"ササ,,,,,,,1"}),
                       TextSection("A-3", "1", "1", {"シダ,,,,,,,1"})});
    ImportTrace trace = TraceImport(reader, SjisLines(file));
    EXPECT_EQ(trace.CheckLines(), (Lines{"A-1 ns=1", "A-2 ns=1", "A-3 ns=1", "－検査終了－"}));
    EXPECT_FALSE(trace.check.headerFound);
    // There is one more read than relevés. The last read ends the import.
    EXPECT_EQ(trace.reads.size(), 4u);
}

TEST(TextCheck, ARelevéWithoutPlantLinesIsReported) {
    TextReader reader;
    Lines file =
        Join({TextSection("A-1", "0", "1", {}), TextSection("A-2", "1", "1", {"モミ,,,,,,,1"})});
    ImportTrace trace = TraceImport(reader, SjisLines(file));
    // A relevé with no plant lines is still listed under its heading, then reported and skipped.
    // The import goes on to the next one.
    EXPECT_EQ(trace.CheckLines(),
              (Lines{"A-1 ns=0", "　植物データのないレコードです、読み飛ばします [A-1]", "A-2 ns=1",
                     "－検査終了－"}));
    EXPECT_EQ(trace.reads[0].status, ReadStatus::Skipped);
    EXPECT_EQ(trace.reads[1].status, ReadStatus::Releve);
}

}  // namespace
}  // namespace kep::testing
