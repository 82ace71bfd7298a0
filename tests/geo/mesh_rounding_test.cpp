/*
 * Checks the two ways a position is coarsened. RoundTo2ndMesh drops the last two characters of
 * latitude, longitude and grid code. RoundTo5baiMesh cuts latitude and longitude the same way and
 * turns an eight-digit grid code into a seven-digit one ending in a quarter number. Both take the
 * strings and return the rounded strings or an error.
 */
#include "geo/mesh_rounding.h"

#include <gtest/gtest.h>

namespace kep {
namespace {

TEST(RoundTo2ndMesh, CutsCodeLatitudeAndLongitude) {
    auto rounded = RoundTo2ndMesh({"W3540305", "13945123", "53394610"});
    ASSERT_TRUE(rounded.ok()) << rounded.error();
    EXPECT_EQ(rounded->latitude, "W35403");
    EXPECT_EQ(rounded->longitude, "139451");
    EXPECT_EQ(rounded->grid, "533946");
}

TEST(RoundTo2ndMesh, KeepsTheSamePrecisionWithOrWithoutTheLetter) {
    // 3540375 becomes 35403: the last two digits are cut, not rounded, whether or not a datum
    // letter leads.
    EXPECT_EQ(RoundTo2ndMesh({"3540375", "13945123", "53394610"})->latitude, "35403");
    EXPECT_EQ(RoundTo2ndMesh({"T3540375", "13945123", "53394610"})->latitude, "T35403");
}

TEST(RoundTo2ndMesh, AcceptsFiveTimesAndSecondMeshCodes) {
    // Seven-digit and six-digit codes both come back as their first six digits.
    EXPECT_EQ(RoundTo2ndMesh({"", "", "5339461"})->grid, "533946");
    EXPECT_EQ(RoundTo2ndMesh({"", "", "533946"})->grid, "533946");
}

TEST(RoundTo2ndMesh, RefusesACodeWithoutSixDigits) {
    for (const char* grid : {"", "5339", "53394a10", " "}) {
        auto rounded = RoundTo2ndMesh({"W3540305", "13945123", grid});
        ASSERT_FALSE(rounded.ok()) << grid;
        EXPECT_NE(rounded.error().find("二次区画に丸められません"), std::string::npos);
    }
}

struct QuarterCase {
    const char* grid;
    const char* rounded;
};

void PrintTo(const QuarterCase& c, std::ostream* os) {
    *os << c.grid;
}

class RoundTo5bai : public testing::TestWithParam<QuarterCase> {};

TEST_P(RoundTo5bai, PicksTheQuarterOfTheThirdMesh) {
    auto rounded = RoundTo5baiMesh({"W3540305", "13945123", GetParam().grid});
    ASSERT_TRUE(rounded.ok()) << rounded.error();
    EXPECT_EQ(rounded->grid, GetParam().rounded);
    EXPECT_EQ(rounded->latitude, "W35403");
    EXPECT_EQ(rounded->longitude, "139451");
}

// The cases agree with taking the seventh and eighth digits as a pair. Both under 5 gives 1, only
// the eighth at 5 or more gives 2, only the seventh gives 3, and both gives 4. So 53394645 gives
// 5339462.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTo5bai,
    testing::Values(QuarterCase{"53394687", "5339464"}, QuarterCase{"53394655", "5339464"},
                    QuarterCase{"53394644", "5339461"}, QuarterCase{"53394645", "5339462"},
                    QuarterCase{"53394654", "5339463"}, QuarterCase{"53394600", "5339461"},
                    QuarterCase{"53394699", "5339464"}));

TEST(RoundTo5baiMesh, RefusesAnythingButEightDigits) {
    for (const char* grid : {"5339461", "533946", "533946a7", "533946 7", "", "533946871"}) {
        auto rounded = RoundTo5baiMesh({"W3540305", "13945123", grid});
        ASSERT_FALSE(rounded.ok()) << grid;
        // The message quotes at most nine characters of the code, which shows the nine-digit case
        // whole.
        EXPECT_EQ(rounded.error(), "区画コード「" + std::string(grid).substr(0, 9) +
                                       "」は５倍区画に丸められません（8桁の数字）");
    }
}

}  // namespace
}  // namespace kep
