// Malformed files of every kind: the check reports them line by line, reading always ends,
// and what an accepted import stores is whole.
#include <gtest/gtest.h>

#include <random>

#include "store_fixture.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

enum class Kind { Tagged, Untagged };

std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

// A minimal tagged relevé: site tags between #S and #P, the given plant lines, then #E and a blank
// line. Extra site lines go before ST:5, so a case can add an over-long or malformed field.
std::string TaggedReleve(const std::string& plantLines, const std::string& site = "") {
    return "#S\r\nRN:A\r\nLA:T3537300\r\n" + site + "ST:5\r\nDM:2\r\n#P\r\n" + plantLines +
           "#E\r\n\r\n";
}

// An untagged site block: two dates, identifier A, two empty lines, the latitude line and 24 more
// empty lines. Then come "1", two empty lines, K=1 and D=2 before #P.
std::string TextReleve(const std::string& plantLines, const std::string& latitude = "T3537300") {
    std::string site = "#S\r\n20240501\r\n20240501\r\nA\r\n\r\n\r\n" + latitude + "\r\n";
    site += Repeat("\r\n", 24) + "1\r\n\r\n\r\nK=1\r\nD=2\r\n#P\r\n";
    return site + plantLines + "#E\r\n\r\n";
}

std::string PlantLines(Kind kind, int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
        std::string name = ToSjis("植物" + std::to_string(i)).bytes();
        // A tagged plant line gives its cover as T1:1. An untagged one puts "1" in the seventh
        // field after the name, behind six empty fields.
        out += kind == Kind::Tagged ? name + ",T1:1\r\n" : name + ",,,,,,,1\r\n";
    }
    return out;
}

std::string Binary() {
    // The fixed seed 7 makes the "random" bytes the same on every run, so the binary cases repeat
    // exactly.
    std::mt19937 random(7);
    std::string bytes(64 * 1024, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct BadCase {
    const char* name;
    Kind kind;
    std::string bytes;
    std::string finding;  // a check line holds this (UTF-8)
    long long imported;   // relevés an accepted import stores
    // The value ReadReleve must return for relevé 1: 360 when a 1000-plant list is cut at the
    // limit, 2 when an over-long plant line is still stored.
    std::size_t plantsOfFirst = 0;
};

std::vector<BadCase> Cases() {
    const std::string momiTagged = ToSjis("モミ").bytes() + ",T1:3\r\n";
    const std::string momiText = ToSjis("モミ").bytes() + ",,,,,,,3\r\n";
    // In "no end tag before next" the first relevé meets the next #S without #E. Both are stored,
    // the first with its single plant. In "no end tag untagged" the substr cuts the file after 124
    // bytes, mid-record.
    return {
        {"no end tag at end of file", Kind::Tagged, "#S\r\nRN:A\r\nST:5\r\n#P\r\n" + momiTagged,
         "ファイルがレコードの途中で終わっています", 0},
        {"no end tag before next", Kind::Tagged,
         "#S\r\nRN:A\r\nST:5\r\n#P\r\n" + momiTagged + TaggedReleve(momiTagged), "#E がありません",
         2, 1},
        {"no end tag untagged", Kind::Untagged, TextReleve(momiText).substr(0, 124),
         "ファイルがレコードの途中で終わっています", 0},
        {"1000 plants tagged", Kind::Tagged, TaggedReleve(PlantLines(Kind::Tagged, 1000)),
         "植物が 360 種を超えています", 1, 360},
        {"1000 plants untagged", Kind::Untagged, TextReleve(PlantLines(Kind::Untagged, 1000)),
         "植物が 360 種を超えています", 1, 360},
        {"100000-byte site line", Kind::Tagged,
         TaggedReleve(momiTagged, "LC:" + std::string(100000, 'x') + "\r\n"),
         "欄に入りきらない値です", 1, 1},
        {"100000-byte plant line", Kind::Untagged,
         TextReleve(momiText + std::string(100000, 'y') + ",,,,,,,1\r\n"),
         "植物名が 28 バイトを超えています", 1, 2},
        {"invalid Shift-JIS", Kind::Tagged, TaggedReleve(momiTagged, "LC:\x82\xFF\xFE\r\n"),
         "Shift-JIS でない文字があります", 1, 1},
        {"UTF-8 file", Kind::Tagged, "#S\r\nRN:A\r\nLC:高尾山\r\nST:5\r\n#P\r\nモミ,T1:3\r\n#E\r\n",
         "UTF-8 の文字です", 1, 1},
        {"UTF-8 file untagged", Kind::Untagged, TextReleve("モミ,,,,,,,3\r\n"), "UTF-8 の文字です",
         1, 1},
        {"empty file tagged", Kind::Tagged, "", "レコードがありません", 0},
        {"empty file untagged", Kind::Untagged, "", "レコードがありません", 0},
        // What a binary file shows depends on its bytes; that something is shown does not.
        {"binary tagged", Kind::Tagged, Binary(), "", 0},
        {"binary untagged", Kind::Untagged, Binary(), "", 0},
        {"binary inside a relevé", Kind::Tagged, "#S\r\nST:5\r\n#P\r\n" + Binary(), "不正行", 0},
        {"numbers out of range", Kind::Tagged,
         TaggedReleve(momiTagged, "EL:123456\r\nNS:99999\r\n"), "欄に入りきらない値です", 1, 1},
        {"layer count out of range", Kind::Tagged,
         "#S\r\nRN:A\r\nST:9\r\n#P\r\n" + momiTagged + "#E\r\n",
         "階層数は 0,1,2,3,5,7 のいずれかです", 0},
        {"dominance digits out of range", Kind::Tagged, TaggedReleve(momiTagged, "DM:7\r\n"),
         "優占度桁は 1 か 2 です", 1, 1},
        {"codes outside the alphabet", Kind::Tagged,
         TaggedReleve(momiTagged + ToSjis("ササ,M:Z\r\nシダ,M:+++\r\n").bytes()), "不正行", 1, 3},
        {"codes outside the alphabet untagged", Kind::Untagged,
         TextReleve(ToSjis("モミ,,,,,,,９\r\n").bytes()), "不正優占度", 1, 1},
    };
}

ImportFormat& FormatFor(Kind kind, TaggedReader& tagged, TextReader& text) {
    // The cast gives both branches of ?: the type ImportFormat&.
    return kind == Kind::Tagged ? static_cast<ImportFormat&>(tagged) : text;
}

TEST(BadInput, ReportedLineByLineAndNeverHalfStored) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TaggedReader tagged;
        TextReader text;
        // First pass: the check alone, run through TraceImport, whose output lines are tested
        // below.
        ImportTrace trace = TraceImport(FormatFor(c.kind, tagged, text), c.bytes);
        EXPECT_GT(trace.check.findings, 0);
        bool found = false;
        for (const std::string& line : trace.CheckLines()) {
            found = found || line.find(c.finding) != std::string::npos;
            EXPECT_LT(line.size(), 600u) << "a notebook line shows a long line by its start";
        }
        EXPECT_TRUE(found) << "no check line holds " << c.finding << "; first line "
                           << trace.CheckLines().front();
        // Even for random bytes, the check output must end with the end line.
        EXPECT_EQ(trace.check.lines.back(), ToSjis("－検査終了－"));

        // Second pass, as a real import runs: new readers, a new database, and Check followed by
        // ImportAll on the same LineReader.
        TempDir dir;
        Database db;
        ASSERT_TRUE(db.CreateDatabase(dir.Path("bad.kpx"), ItemNames::Defaults()));
        std::istringstream stream(c.bytes);
        LineReader in(stream);
        TaggedReader tagged2;
        TextReader text2;
        ImportFormat& reader = FormatFor(c.kind, tagged2, text2);
        ImportCheck check = reader.Check(in, 5);
        // The start values are layer count "5", dominance digits "2" and date 20250101.
        ImportRun run = ImportAll(reader, in, {SJIS::Ascii("5"), SJIS::Ascii("2"), "20250101"},
                                  db);
        // The run's count and the database's record count must both equal the expected number, so
        // a rejected relevé leaves no record behind.
        EXPECT_EQ(run.imported, c.imported);
        EXPECT_EQ(db.RecordCount(), c.imported);
        auto r = std::make_unique<Releve>();
        if (c.imported > 0) {
            // ReadReleve's return value is the number of plants read for the relevé.
            EXPECT_EQ(db.ReadReleve(1, *r), static_cast<int>(c.plantsOfFirst));
        }
    }
}

}  // namespace
}  // namespace kep::testing
