// kep-cli search, extract, sheet and list as scripts use them: output, exit code, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "releve_builder.h"

namespace kep {
namespace {

using testing::ReleveInput;
using testing::TempDatabase;

// One run of kep-cli: its exit code, stdout and stderr.
struct CliResult {
    int code;
    std::string out;
    std::string err;
};

// Builds a four-relevé database named kanto, whose name heads every extraction, and runs kep-cli
// against it.
class SearchCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Relevé 1 in Tokyo datum decides the POT heading of an extraction without --datum.
        db_.Add({{{kRN, "T-01"},
                  {kLC, "アイ"},
                  {kLA, "T3540300"},
                  {kLO, "13945300"},
                  {kGR, "53394610"},
                  {kEL, "850"}},
                 5,
                 {{"アカマツ", {"3"}}, {"コナラ", {"+"}}}});
        // T-02 has only a 6-digit grid code and no latitude or longitude.
        db_.Add({{{kRN, "T-02"}, {kLC, "高尾A"}, {kGR, "533946"}}, 5, {{"コナラ", {"1"}}}});
        // T-03 has no position at all, and "アカマツ林" in its remark.
        db_.Add({{{kRN, "T-03"}, {kRM, "アカマツ林"}}, 5, {{"アカマツ", {"+"}}}});
        db_.Add({{{kRN, "T-04"}}, 5, {{"アカマツ", {"1"}}}});
        // T-04 is deleted, so it is never a hit, yet it still counts in the record range 1-4 that
        // errors report.
        db_.Delete(4);
    }

    CliResult Cli(const std::string& args) {
        // stderr goes to a file beside the database and is read back after the run.
        std::string errFile = db_.path() + ".stderr";
        std::string command = std::string(KEP_CLI) + " " + args + " 2>" + errFile;
        CliResult run{0, "", ""};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = testing::ReadFile(errFile);
        return run;
    }

    std::string Db() const { return db_.path(); }

    TempDatabase db_{"kanto"};
};

TEST_F(SearchCliTest, SearchPrintsEveryHitFromTheStartRecord) {
    // Hits are printed by record number, starting from record 1; T-04 also holds アカマツ but is
    // deleted.
    EXPECT_EQ(Cli("search " + Db() + " --plant アカマツ").out, "1\n3\n");
    // --from starts the scan at that record, so record 1 is skipped.
    EXPECT_EQ(Cli("search " + Db() + " --plant アカマツ --from 3").out, "3\n");
    EXPECT_EQ(Cli("search " + Db() + " --plant コナラ --from 2").out, "2\n");
    // "A" is the second byte of ア in relevé 1; only relevé 2's "高尾A" holds the letter.
    EXPECT_EQ(Cli("search " + Db() + " --place A").out, "2\n");
    // The place search also looks at the remark: only T-03, with "アカマツ林" as its remark and no
    // place, is hit.
    EXPECT_EQ(Cli("search " + Db() + " --place アカマツ").out, "3\n");
    CliResult none = Cli("search " + Db() + " --place 存在しない");
    // No hit still counts as success, with empty output.
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "");
}

TEST_F(SearchCliTest, SearchRefusesBadWords) {
    struct Case {
        std::string args;
        std::string message;
    };
    // The 29-letter place word is one over its 28-character limit. The 15 kana of the plant name
    // are 30 bytes in Shift-JIS, two over its 28-byte limit. --from 0 and 5 fall outside 1-4, a
    // range that includes deleted record 4.
    const std::vector<Case> cases = {
        {"--plant ''", "検索語を入力してください"},
        {"--place '   '", "検索語を入力してください"},
        {"--place ABCDEFGHIJKLMNOPQRSTUVWXYZabc", "検索語が長すぎます（28文字まで）"},
        {"--plant アイウエオカキクケコサシスセソ", "植物名が長すぎます（28バイトまで）"},
        {"--place 한국", "検索語に Shift-JIS で表せない文字があります: 한국"},
        {"--plant A --place B", "使い方: search DB --plant NAME|--place WORD [--from N]"},
        {"--plant A --from 0", "開始レコード 0 はデータベースの外です (1-4)"},
        {"--plant A --from 5", "開始レコード 5 はデータベースの外です (1-4)"},
    };
    // Every refusal exits 1, prints nothing on stdout and writes one line on stderr prefixed with
    // "kep-cli search: ".
    for (const Case& c : cases) {
        CliResult run = Cli("search " + Db() + " " + c.args);
        EXPECT_EQ(run.code, 1) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err, "kep-cli search: " + c.message + "\n") << c.args;
    }
}

TEST_F(SearchCliTest, ExtractDefaultsAndOperators) {
    // Detail 2, cover "+", AND; the POT heading from relevé 1's "T", no shift.
    CliResult pot = Cli("extract " + Db() + " --form pot --plant アカマツ");
    EXPECT_EQ(pot.code, 0) << pot.err;
    // T-01 becomes one point. ido and kei are its LA and LO split into degrees, minutes, seconds
    // and tenths, so 3540300 becomes 035'40'30'0, and alt is its EL. T-03 matches too but has no
    // position, so it appears only as a comment line.
    EXPECT_EQ(pot.out,
              "kanto アカマツ(+)\n; DAT=Tokyo/Tokyo/0.000/0.00000000/0/0/0 \n"
              "ORD=POI/tex=T-01/ido=035'40'30'0/kei=139'45'30'0/alt=+850/col=12\n"
              "; T-03 位置情報不正\n; end of kanto アカマツ(+)\n");
    // --datum WGS84 replaces the Tokyo heading taken from T-01.
    EXPECT_NE(Cli("extract " + Db() + " --form pot --datum WGS84 --plant アカマツ")
                  .out.find("DAT=WGS84/WGS84"),
              std::string::npos);
    CliResult grid = Cli("extract " + Db() + " --form grid --detail 1 --plant アカマツ:2 " +
                         "--plant コナラ:+:OR");
    // T-01 has アカマツ at 3, which meets the minimum 2. T-02 comes in through the OR box with コナラ.
    // T-03's アカマツ at + is below 2. So two grid lines are printed.
    EXPECT_EQ(grid.out,
              "kanto アカマツ(2)xコナラ(+)\n; 拡張地理区画(Grid Code)\n53394610.08\n533946.99\n"
              "; end of kanto アカマツ(2)xコナラ(+)\n");
    // An empty first box is a box, not an error: with AND it takes nothing, and a NOT row
    // only removes.
    CliResult notKonara = Cli("extract " + Db() + " --form grid --plant '' --plant コナラ:+:NOT");
    EXPECT_EQ(notKonara.code, 0);
    EXPECT_EQ(notKonara.out,
              "kanto (+)-コナラ(+)\n; 拡張地理区画(Grid Code), ID番号, 日付\n"
              "; end of kanto (+)-コナラ(+)\n");
}

TEST_F(SearchCliTest, ExtractWritesGeoJson) {
    std::string out = Db() + ".geojson";
    // T-02's point comes from its grid code alone: 533946 gives 35°40' and 139°45', printed as
    // [139.750000, 35.666667] with longitude first, as GeoJSON orders coordinates.
    CliResult run = Cli("extract " + Db() + " --form coords --plant コナラ --geojson " + out);
    EXPECT_EQ(run.code, 0) << run.err;
    std::string json = testing::ReadFile(out);
    // rfind at 0 checks that the file starts with the collection header, named with the
    // extraction's heading.
    EXPECT_EQ(json.rfind("{\"type\": \"FeatureCollection\", \"name\": \"kanto コナラ(+)\"", 0), 0u);
    EXPECT_NE(json.find("\"id\": \"T-02\""), std::string::npos);
    EXPECT_NE(json.find("[139.750000, 35.666667]"), std::string::npos);
}

TEST_F(SearchCliTest, ExtractRefusesBadConditions) {
    struct Case {
        std::string args;
        std::string message;
    };
    // The minimum must be +, 1, 2, 3, 4 or 5, so r and 6 are refused; --form, --detail and --datum
    // each accept only the values listed in their messages.
    const std::vector<Case> cases = {
        {"--form grid --plant '' --plant ''", "植物名を入力してください"},
        {"--form grid", "植物名を入力してください"},
        {"--form grid --plant アカマツ:r", "最低値は +, 1, 2, 3, 4, 5 のいずれかです: r"},
        {"--form grid --plant アカマツ:6", "最低値は +, 1, 2, 3, 4, 5 のいずれかです: 6"},
        {"--form grid --plant アカマツ:+:XOR", "演算子は OR, AND, NOT のいずれかです: XOR"},
        {"--form grid --plant 한국", "植物名に Shift-JIS で表せない文字があります: 한국"},
        {"--form map --plant アカマツ", "--form は grid, coords, pot のいずれかです"},
        {"--form grid --detail 4 --plant アカマツ", "--detail は 1, 2, 3 のいずれかです"},
        {"--form grid --datum JGD --plant アカマツ", "--datum は WGS84 か Tokyo です"},
    };
    for (const Case& c : cases) {
        CliResult run = Cli("extract " + Db() + " " + c.args);
        EXPECT_EQ(run.code, 1) << c.args;
        EXPECT_EQ(run.err, "kep-cli extract: " + c.message + "\n") << c.args;
    }
    CliResult four =
        Cli("extract " + Db() + " --form grid --plant A --plant B --plant C --plant D");
    EXPECT_EQ(four.code, 1);
    EXPECT_NE(four.err.find("使い方: extract"), std::string::npos);
}

TEST_F(SearchCliTest, SheetAndListCoverEveryRecordWithoutRange) {
    CliResult list = Cli("list " + Db());
    EXPECT_EQ(list.code, 0) << list.err;
    // The list header names the whole range 1 - 4 and record 3 gets a line with its ID, but
    // deleted record 4 gets no line.
    EXPECT_NE(list.out.find("Record = 1 - 4"), std::string::npos);
    EXPECT_NE(list.out.find("     3 T-03"), std::string::npos);
    EXPECT_EQ(list.out.find("     4 "), std::string::npos) << "deleted";
    // Only records 2 and 3 get a sheet.
    CliResult sheet = Cli("sheet " + Db() + " --range 2-3");
    EXPECT_EQ(sheet.code, 0);
    EXPECT_NE(sheet.out.find("植生調査票　　[kanto]   No. 2\n"), std::string::npos);
    EXPECT_NE(sheet.out.find("[kanto]   No. 3\n"), std::string::npos);
    EXPECT_EQ(sheet.out.find("No. 1\n"), std::string::npos);
    // Shift-JIS output is the saved notebook's bytes line for line.
    CliResult sjis = Cli("list " + Db() + " --range 1-1 --sjis");
    // With --sjis the output is Shift-JIS, so the list title is looked up as converted bytes.
    EXPECT_NE(sjis.out.find(ToSjis("森林植生調査データリスト").bytes()), std::string::npos);
}

TEST_F(SearchCliTest, ReportRangesOutsideOrReversed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--range 3-2", "範囲の始め (3) が終わり (2) より後ろです"},
        {"--range 0-2", "範囲 0-2 はデータベースの外です (1-4)"},
        {"--range 2-9", "範囲 2-9 はデータベースの外です (1-4)"},
        {"--range x", "範囲は A-B の形で指定してください: x"},
    };
    // Both commands must give the same message for each case.
    for (const char* command : {"sheet", "list"}) {
        for (const auto& [args, message] : cases) {
            CliResult run = Cli(std::string(command) + " " + Db() + " " + args);
            EXPECT_EQ(run.code, 1) << command << " " << args;
            EXPECT_EQ(run.err, std::string("kep-cli ") + command + ": " + message + "\n");
        }
    }
}

}  // namespace
}  // namespace kep
