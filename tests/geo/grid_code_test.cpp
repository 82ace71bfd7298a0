/*
 * Checks GridFromIkei, which turns latitude and longitude texts into an eight-digit third-mesh
 * code. It also checks GridToLatLong, which turns a six- to eight-digit code back into the texts
 * and degrees of a cell's corner or centre. Expected codes come from CodeByDefinition, an integer
 * version of the mesh definition, and from sample places. Further cases sit on the limits of the
 * mesh area and on single cell edges, where the 32-bit steps can disagree with exact arithmetic.
 * Round-trip tests send GridToLatLong's output back through GridFromIkei, adding a W because its
 * latitude carries no letter.
 */
#include "geo/grid_code.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kep {
namespace {

// The third-mesh code as JIS X 0410 defines it, in whole seconds, with no floating point:
// first mesh 40' by 1°, second mesh 5' by 7'30", third mesh 30" by 45".
std::string CodeByDefinition(int latitudeSeconds, int longitudeSeconds) {
    // Worked for 35°40'30", 139°45'30": latitude 128430 s gives p = 53 and a = 1230, and longitude
    // 503130 s gives u = 39 and f = 2730. Then 1230/300 = 4, 2730/450 = 6, 30/30 = 1 and 30/45 =
    // 0, so the code is 53394610.
    int p = latitudeSeconds / 2400;
    int a = latitudeSeconds % 2400;
    int u = longitudeSeconds / 3600 - 100;
    // p counts 40' rows from the equator and u counts whole degrees above 100°. a and f are the
    // remaining seconds inside the first mesh.
    int f = longitudeSeconds % 3600;
    char code[64];
    std::snprintf(code, sizeof code, "%02d%02d%d%d%d%d", p, u, a / 300, f / 450, a % 300 / 30,
                  f % 450 / 45);
    return code;
}

std::string LatitudeText(int seconds) {
    char text[64];
    // Writes whole seconds as W, then DDMMSS, then a zero tenth: 128430 becomes W3540300.
    std::snprintf(text, sizeof text, "W%02d%02d%02d0", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string LongitudeText(int seconds) {
    char text[64];
    // Same as LatitudeText, but with three degree digits and no datum letter.
    std::snprintf(text, sizeof text, "%03d%02d%02d0", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string Grid(std::string_view latitude, std::string_view longitude) {
    auto code = GridFromIkei(latitude, longitude);
    // Folds success and failure into one string, so a single EXPECT_EQ can compare either one.
    return code.ok() ? *code : "error: " + code.error();
}

struct PointCase {
    const char* latitude;
    const char* longitude;
    const char* code;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.latitude << " " << c.longitude;
}

class GridOfPoint : public testing::TestWithParam<PointCase> {};

// Takes its cases from the three instantiations that follow. At the southern limit, 20°00'00"
// gives p = 30 and 136°04' gives u = 36 with f = 240 s. The column digit is 0 and 240/45 gives 5,
// so the code is 30360005.
TEST_P(GridOfPoint, GivesTheThirdMeshCode) {
    EXPECT_EQ(Grid(GetParam().latitude, GetParam().longitude), GetParam().code)
        << GetParam().latitude << " " << GetParam().longitude;
}

// Codes worked out from the definition of the mesh.
INSTANTIATE_TEST_SUITE_P(Places, GridOfPoint,
                         testing::Values(PointCase{"W3540520", "13946010",
                                                   "53394611"},  // central Tokyo
                                         PointCase{"W4303430", "14121150", "64414278"},  // Sapporo
                                         PointCase{"W2612440", "12740450", "39272554"},  // Naha
                                         PointCase{"W3441100", "13530080", "52350420"},  // Osaka
                                         PointCase{"W4300000", "14100000", "64414000"},
                                         PointCase{"W2600000", "12730000", "39270400"},
                                         PointCase{"T3540300", "13945300", "53394610"},
                                         PointCase{"3540300", "13945300", "53394610"},
                                         PointCase{"W354030", "13945300", "53394610"},
                                         PointCase{"03540305", "1394530", "53394610"}));

// The southern, western, northern and eastern limits of the mesh area.
INSTANTIATE_TEST_SUITE_P(MeshAreaEdges, GridOfPoint,
                         testing::Values(PointCase{"W2000000", "13604000", "30360005"},
                                         PointCase{"W2426590", "12200000", "36225030"},
                                         PointCase{"W4559590", "15359590", "68537799"},
                                         PointCase{"W4531000", "14156000", "68412724"}));

// Points on the edge of a third mesh: the 32-bit steps decide the side, and stored codes
// were made that way. The exact definition is given beside each where it differs.
INSTANTIATE_TEST_SUITE_P(
    CellEdges, GridOfPoint,
    testing::Values(
        PointCase{"W3540300", "13945300", "53394610"},  // P = 53.51250076…: row 1, as exact
        PointCase{"W2417000", "13945200", "36393630"},  // exact 36393640
        PointCase{"W2001000", "13945200", "30390610"},  // exact 30390620
        PointCase{"W2417000", "15359000", "36533738"},  // exact 36533748
        PointCase{"W3540400", "15359150", "53534718"},  // exact 53534719
        PointCase{"W4000000", "13945200", "60390600"},  // first-mesh edge, exact in 32 bits
        PointCase{"W3540400", "13945450", "53394611"}));

TEST(GridFromIkei, AgreesWithTheDefinitionOffTheCellEdges) {
    // 139°45'20" lies 20" into a 45" column, so each latitude is compared at a longitude away from
    // any cell edge.
    const int longitude = 139 * 3600 + 45 * 60 + 20;
    // Steps through every whole second from 20° up to 46°, 93,600 latitudes in all.
    for (int s = 20 * 3600; s < 46 * 3600; ++s) {
        // Multiples of 30" are third-mesh row edges, where the 32-bit steps may pick the other
        // side. The CellEdges cases pin those instead.
        if (s % 30 == 0) continue;
        ASSERT_EQ(Grid(LatitudeText(s), LongitudeText(longitude)), CodeByDefinition(s, longitude))
            << LatitudeText(s);
    }
    // 35°40'40" sits 10" into its 30" row, away from a row edge.
    const int latitude = 35 * 3600 + 40 * 60 + 40;
    for (int s = 122 * 3600; s < 154 * 3600; ++s) {
        // Multiples of 45" are column edges and are skipped for the same reason.
        if (s % 45 == 0) continue;
        ASSERT_EQ(Grid(LatitudeText(latitude), LongitudeText(s)), CodeByDefinition(latitude, s))
            << LongitudeText(s);
    }
}

TEST(GridFromIkei, TenthsOfSecondsDoNotCount) {
    // 29.9" and 29.0" must give the same cell, as must 44.9" and 44.0".
    EXPECT_EQ(Grid("W3540299", "13945449"), Grid("W3540290", "13945440"));
}

TEST(GridFromIkei, FailsWithTheMessageOfTheBadField) {
    EXPECT_EQ(Grid("W35a0300", "13945300"), "error: 'W35a0300' は数値に変換できません");
    EXPECT_EQ(Grid("W3540300", ""), "error: 経度が入力されていません");
    EXPECT_EQ(Grid("", "13945300"), "error: 緯度が入力されていません");
    EXPECT_EQ(Grid("W1959599", "13945300"),
              "error: 緯度「W1959599」は地域メッシュの範囲（北緯20度～46度）の外です");
    EXPECT_EQ(Grid("W3540300", "12159599"),
              "error: 経度「12159599」は地域メッシュの範囲（東経122度～154度）の外です");
}

struct CornerCase {
    const char* code;
    const char* latitude;
    const char* longitude;
};

// Prints only the code, including any surrounding spaces, as the parameter text.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.code);
}

class GridCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(GridCorner, WritesLatitudeAndLongitude) {
    auto point = GridToLatLong(GetParam().code);
    ASSERT_TRUE(point.ok()) << GetParam().code << ": " << point.error();
    EXPECT_EQ(point->latitude, GetParam().latitude) << GetParam().code;
    EXPECT_EQ(point->longitude, GetParam().longitude) << GetParam().code;
}

// A six-digit code gives its second-mesh cell's south-west corner. A seventh digit picks a
// quarter: 2 and 4 move east by 3'45", and 3 and 4 move north by 2'30". Eight digits give the
// centre, 15" and 22.5" in from the corner. Surrounding spaces are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Codes, GridCorner,
    testing::Values(CornerCase{"533946", "3540000", "13945000"},    // second mesh: SW corner
                    CornerCase{"5339461", "3540000", "13945000"},   // quarter 1: SW
                    CornerCase{"5339462", "3540000", "13948450"},   // quarter 2: SE half
                    CornerCase{"5339463", "3542300", "13945000"},   // quarter 3: NW half
                    CornerCase{"5339464", "3542300", "13948450"},   // quarter 4
                    CornerCase{"30360000", "2000150", "13600225"},  // southern edge, centre
                    CornerCase{"36220000", "2400150", "12200225"},  // western edge, centre
                    CornerCase{" 533946 ", "3540000", "13945000"}));

TEST(GridToLatLong, ThirdMeshCentreIsExact) {
    // 35°40'45.0", 139°45'22.5": binary degrees would make it 3540449.
    for (const char* code : {"53394610", "53394610.01", "53394610N5"}) {
        auto point = GridToLatLong(code);
        ASSERT_TRUE(point.ok()) << code;
        EXPECT_EQ(point->latitude, "3540450") << code;
        EXPECT_EQ(point->longitude, "13945225") << code;
        // The degree values match 35°40'45" and 139°45'22.5" to 1e-12.
        EXPECT_NEAR(static_cast<double>(point->latitudeDegrees), 35 + 40 / 60.0 + 45.0 / 3600,
                    1e-12);
        EXPECT_NEAR(static_cast<double>(point->longitudeDegrees), 139 + 45 / 60.0 + 22.5 / 3600,
                    1e-12);
    }
    // Column 1 starts 45" further east, so its centre is 139°46'07.5".
    EXPECT_EQ(GridToLatLong("53394611.01")->longitude, "13946075");
}

TEST(GridToLatLong, RejectsWhatIsNotAGridCode) {
    struct Case {
        std::string code;
        std::string message;
    };
    for (const Case& c : {
             Case{"5339", "区画コード「5339」は6～8桁ではありません"},
             Case{"", "区画コード「」は6～8桁ではありません"},
             Case{"533946111", "区画コード「533946111」は6～8桁ではありません"},
             Case{"5339N611", "'5339N611' は数値に変換できません"},
             Case{"5339a611", "'5339a611' は数値に変換できません"},
             Case{".5339461", "'.5339461' は数値に変換できません"},
             Case{std::string(100, '5'),
                  "区画コード「" + std::string(100, '5') + "」は6～8桁ではありません"},
             Case{"53398611", "区画コード「53398611」の二次区画の番号は0～7です"},
             Case{"5339465", "区画コード「5339465」の５倍区画の番号は1～4です"},
             Case{"5339460", "区画コード「5339460」の５倍区画の番号は1～4です"},
             Case{"29390000", "区画コード「29390000」は地域メッシュの範囲の外です"},
             Case{"53210000", "区画コード「53210000」は地域メッシュの範囲の外です"},
             Case{"69390000", "区画コード「69390000」は地域メッシュの範囲の外です"},
         }) {
        // "53398611" has a column digit of 8 where second-mesh numbers run 0 to 7. "5339465" and
        // "5339460" have quarter numbers outside 1 to 4. Rows 29 and 69 put latitudes at 19°20'
        // and 46°, and 21 puts longitude at 121°, all outside the mesh area.
        auto point = GridToLatLong(c.code);
        ASSERT_FALSE(point.ok()) << c.code;
        EXPECT_EQ(point.error(), c.message);
    }
}

TEST(GridToLatLong, CornerOfEveryQuarterGivesItsCellBack) {
    for (const char* second : {"533946", "302200", "685377", "392725"}) {
        for (char quarter : {'1', '2', '3', '4'}) {
            // Builds a seven-digit quarter code such as 5339461.
            std::string code = second + std::string(1, quarter);
            auto point = GridToLatLong(code);
            ASSERT_TRUE(point.ok()) << code;
            // Only the first six digits are compared: GridFromIkei names a third mesh, whose last
            // two digits depend on the quarter.
            std::string third = Grid("W" + point->latitude, point->longitude);
            EXPECT_EQ(third.substr(0, 6), second) << code;
        }
    }
}

TEST(GridToLatLong, CentreOfEveryThirdMeshGivesItsCodeBack) {
    for (const char* second : {"533946", "302200", "685377", "392725"}) {
        // r and w run 0 to 9 as the row and column digits, covering all 100 third meshes of each
        // second mesh.
        for (int r = 0; r < 10; ++r) {
            for (int w = 0; w < 10; ++w) {
                std::string code = second + std::to_string(r) + std::to_string(w);
                auto point = GridToLatLong(code);
                ASSERT_TRUE(point.ok()) << code;
                // A centre lies 15" and 22.5" inside its cell, far from any edge, so it must map
                // back to the same eight-digit code.
                EXPECT_EQ(Grid("W" + point->latitude, point->longitude), code);
            }
        }
    }
}

}  // namespace
}  // namespace kep
