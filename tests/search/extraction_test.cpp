// The distribution extraction: line forms and detail levels as saved text, counting, datum.
#include "search/extraction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "geo/datum_shift.h"
#include "geo/dms.h"
#include "releve_builder.h"
#include "reports/notebook.h"
#include "search/geojson.h"
#include "text/numbers.h"

namespace kep {
namespace {

using testing::ReleveInput;
using testing::TempDatabase;

// A five-layer relevé whose site fields are given, with コナラ at "1" in the first column and the
// searched plant at the given cover in the fourth.
ReleveInput Site(std::map<int, std::string> fields, const std::string& plant = "アカマツ",
                 const std::string& cover = "2") {
    return {std::move(fields), 5, {{"コナラ", {"1"}}, {plant, {"", "", "", cover}}}};
}

// One relevé for each way a position can be held.
class ExtractionTest : public ::testing::Test {
  protected:
    // Nine relevés in record order; A006 fails the minimum of 2 and A009 is deleted, which leaves
    // the seven matches the golden tests expect.
    void SetUp() override {
        db_.Add(Site({{kRN, "A001"},
                      {kDT, "20230812"},
                      {kLA, "W3540305"},
                      {kLO, "13945123"},
                      {kGR, "53394610"},
                      {kEL, "850"},
                      {kRM, "尾根筋"}}));
        // No latitude: coordinates come from the grid code's third mesh.
        db_.Add(Site({{kRN, "A002"}, {kDT, "20230813"}, {kGR, "53394610"}}));
        // A bare datum letter and a 5-times mesh code.
        db_.Add(Site({{kRN, "A003"}, {kLA, "T"}, {kGR, "5339461"}, {kEL, "120"}}));
        // No position at all.
        db_.Add(Site({{kRN, "A004"}, {kDT, "20230815"}, {kRM, "位置なし"}}));
        // Tokyo datum; a remark over two lines; a negative elevation.
        db_.Add(Site({{kRN, "A005"},
                      {kLA, "T3540300"},
                      {kLO, "13945300"},
                      {kGR, "53394610"},
                      {kEL, "-150"},
                      {kRM, "谷\r\n沢沿い"}}));
        // A second mesh code only; the plant below the minimum cover in A006.
        db_.Add(Site({{kRN, "A006"}, {kGR, "533946"}}, "アカマツ", "1"));
        // A007 has the same six-digit mesh code as A006 but the full cover, so the short-code case
        // still reaches the output.
        db_.Add(Site({{kRN, "A007"}, {kGR, "533946"}}));
        // A grid code that is no code, and a deleted relevé holding the plant.
        db_.Add(Site({{kRN, "A008"}, {kGR, "5339X610"}}));
        db_.Add(Site({{kRN, "A009"}, {kGR, "53394610"}}));
        // Delete takes the record position: 9 is A009.
        db_.Delete(9);
    }

    // アカマツ at minimum 2 goes in the first condition row, other rows stay default; r_ is the record
    // buffer FindDistrGrid reads into.
    ExtractionResult Run(ExtractionKind kind, int detail, bool tokyo = false) {
        ExtractionRequest request;
        request.condition[0] = MakePlantCondition("アカマツ", "2", PlantOperator::And).row;
        request.kind = kind;
        request.detail = detail;
        request.tokyoDatum = tokyo;
        request.databaseName = SJIS::Ascii("kanto");
        return FindDistrGrid(db_.db(), request, *r_);
    }

    // Every detail level of one form, as the saved notebook files would hold them one after
    // another.
    std::string AllDetails(ExtractionKind kind) {
        std::string out;
        // Levels 1 to 3, each saved through a fresh notebook in Extraction mode, so the golden
        // file holds three complete saved texts back to back.
        for (int detail = 1; detail <= 3; ++detail) {
            Notebook notebook;
            notebook.Open("分布データ", NotebookMode::Extraction);
            ExtractionResult result = Run(kind, detail);
            EXPECT_TRUE(result.ok()) << result.error;
            EXPECT_EQ(result.matchCount, 7) << "A006 lacks the cover, A009 is deleted";
            notebook.Add(result.lines);
            out += notebook.FileBytes();
        }
        return out;
    }

    // Any value starting with '1' writes the file and fails the test; otherwise the bytes must
    // equal the file, shown decoded from Shift-JIS on a mismatch.
    void ExpectGolden(const std::string& bytes, const std::string& name) {
        std::string path = std::string(KEP_TEST_DATA) + "/" + name + "/expected.txt";
        if (const char* update = std::getenv("KEP_UPDATE_GOLDEN"); update && *update == '1') {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            FAIL() << "wrote " << path;
        }
        EXPECT_EQ(bytes, testing::ReadFile(path)) << "as text:\n" << FromSjis(bytes);
    }

    TempDatabase db_;
    // Record buffer kept on the heap and reused by every Run call.
    std::unique_ptr<Releve> r_ = std::make_unique<Releve>();
};

TEST_F(ExtractionTest, GridCodesWithElevationClass) {
    ExpectGolden(AllDetails(ExtractionKind::Grid), "extract_grid");
}

TEST_F(ExtractionTest, Coordinates) {
    ExpectGolden(AllDetails(ExtractionKind::Coords), "extract_coords");
}

TEST_F(ExtractionTest, GpsPot) {
    ExpectGolden(AllDetails(ExtractionKind::Pot), "extract_pot");
}

TEST_F(ExtractionTest, PotHeadingFollowsTheSelectorAndShiftsNothing) {
    ExtractionResult wgs = Run(ExtractionKind::Pot, 2, false);
    ExtractionResult tokyo = Run(ExtractionKind::Pot, 2, true);
    // The selector changes only the datum heading in the second line; from the third line on both
    // runs give the same bytes, so POT output shifts no coordinate.
    EXPECT_EQ(tokyo.lines[1], SJIS::Ascii("; DAT=Tokyo/Tokyo/0.000/0.00000000/0/0/0 "));
    EXPECT_EQ(std::vector<SJIS>(wgs.lines.begin() + 2, wgs.lines.end()),
              std::vector<SJIS>(tokyo.lines.begin() + 2, tokyo.lines.end()));
}

TEST_F(ExtractionTest, NoPointAtZeroDegrees) {
    // A relevé with no usable position must not turn into a point at 0 degrees in either form:
    // neither the degree-minute text nor a line starting with 0.000000 may appear.
    for (auto kind : {ExtractionKind::Coords, ExtractionKind::Pot}) {
        for (const SJIS& line : Run(kind, 1).lines) {
            std::string text = FromSjis(line);
            EXPECT_EQ(text.find("ido=000'00'"), std::string::npos) << text;
            EXPECT_NE(text.rfind("0.000000,", 0), 0u) << text;
        }
    }
}

TEST_F(ExtractionTest, ProgressCancelsAndLayerCountErrorStops) {
    ExtractionRequest request;
    request.condition[0] = MakePlantCondition("アカマツ", "+", PlantOperator::And).row;
    // The callback refuses once its argument reaches 3; the run then reports cancelled, with the
    // two matches found so far.
    auto stop = [](long long n) { return n < 3; };
    ExtractionResult cancelled = FindDistrGrid(db_.db(), request, *r_, stop);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.matchCount, 2);

    auto broken = std::make_unique<Releve>();
    ASSERT_GE(db_.db().ReadReleve(3, *broken), 0);
    // A non-numeric layer count in record 3 makes the cover check fail there, as in
    // ReleveHasPlantTest, and the run ends with the conversion message for that text.
    broken->site.SetField(kST, SJIS::Ascii("x"));
    ASSERT_EQ(db_.db().WriteReleve(3, *broken), StoreError::None);
    ExtractionResult stopped = Run(ExtractionKind::Grid, 1);
    EXPECT_EQ(stopped.error, ConversionErrorMessage("x"));
    EXPECT_EQ(stopped.matchCount, 2) << "lines before the damaged relevé stay";
}

TEST_F(ExtractionTest, GeoJsonPointsInWgs84) {
    GeoJsonText json = ExtractionGeoJson(Run(ExtractionKind::Coords, 1));
    EXPECT_EQ(json.points, 5);
    EXPECT_EQ(json.skipped, 2) << "A004 without position, A008 with a broken grid code";
    // A001's fields after the leading letter read as degrees, minutes and seconds: 35°40'30.5" is
    // 35.675139 and 139°45'12.3" is 139.753417, longitude first.
    EXPECT_NE(json.text.find("\"coordinates\": [139.753417, 35.675139]"), std::string::npos);
    // A005 is in Tokyo datum: shifted, not written as typed.
    EXPECT_EQ(json.text.find("[139.758333, 35.675000]"), std::string::npos);
    // A005's fields without the T as decimal degrees, shifted the same way the extraction shifts
    // them; 35°40'30" and 139°45'30" as typed would be 35.675000 and 139.758333.
    LatLong shifted = TokyoToWgs84({*ParseDms("35.40300"), *ParseDms("139.45300")});
    std::string expected = "[" + FixedSix(shifted.longitude) + ", " + FixedSix(shifted.latitude);
    EXPECT_NE(json.text.find(expected), std::string::npos) << json.text;
    EXPECT_NE(json.text.find("\"remarks\": \"谷\\u000d\\u000a沢沿い\""), std::string::npos);
}

TEST(ExtractionLineTest, FixedSixRoundsHalvesAwayFromZero) {
    // Halves round away from zero, so 0.0000005 becomes 0.000001, and zeros fill out six places.
    EXPECT_EQ(FixedSix(35.675L), "35.675000");
    EXPECT_EQ(FixedSix(139.7583333333L), "139.758333");
    EXPECT_EQ(FixedSix(0.0000005L), "0.000001");
    EXPECT_EQ(FixedSix(-1.5L), "-1.500000");
}

TEST(ExtractionLineTest, ElevationClasses) {
    // Unlike ElevationBand, a blank field or one with a decimal point gives 99, a negative one
    // keeps its sign (-150 gives -1), and 9999 gives 99 from its own digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 850", "08"}, {"1234", "12"}, {"   5", "00"}, {"    ", "99"},
        {" 1.5", "99"}, {"-150", "-1"}, {"9999", "99"}};
    for (const auto& [field, cls] : cases) EXPECT_EQ(ElevationClass(field), cls) << field;
}

TEST(ExtractionLineTest, ShortGridLinesOnlyWithoutAPosition) {
    struct Case {
        std::string grid;
        bool added;
    };
    // Without latitude and longitude a grid code adds a line only when it has at least six digits;
    // shorter or empty codes add none.
    for (const Case& c : std::vector<Case>{
             {"533946", true}, {"5339461", true}, {"", false}, {"5339", false}, {"53394", false}}) {
        auto r = testing::BuildReleve({{{kGR, c.grid}, {kEL, "10"}}, 5, {}});
        EXPECT_EQ(ExtractionLine(r->site, ExtractionKind::Grid, 1).added, c.added) << c.grid;
    }
}

}  // namespace
}  // namespace kep
