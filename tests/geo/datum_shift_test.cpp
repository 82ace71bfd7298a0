/*
 * Checks the move of a position from the Tokyo datum to WGS84, both on degree values and on the
 * typed latitude and longitude fields. ShiftTokyoToWgs84 returns the shifted texts with their
 * third-mesh grid code, or a single error message when a field is bad or the result leaves the
 * mesh area. It reports, through its kind, whether it shifted, whether the selector already reads
 * WGS84, or whether the latitude already carries a W. Because every result starts with W, a second
 * run leaves it alone.
 */
#include "geo/datum_shift.h"

#include <gtest/gtest.h>

#include "geo/coordinate_text.h"

namespace kep {
namespace {

TEST(TokyoToWgs84, AppliesTheLinearShiftToTheUnchangedInputs) {
    // 35.675° is 35°40'30" and 139.7583333° is 139°45'30". The shift adds about 11.6" of latitude
    // and takes about 11.6" off the longitude, checked to 5e-8 degrees.
    LatLong wgs = TokyoToWgs84({35.675L, 139.758333333333333L});
    EXPECT_NEAR(static_cast<double>(wgs.latitude), 35.6782270, 5e-8);
    EXPECT_NEAR(static_cast<double>(wgs.longitude), 139.7551250, 5e-8);
}

struct ShiftCase {
    const char* latitude;
    const char* longitude;
    const char* selector;
    const char* shiftedLatitude;
    const char* shiftedLongitude;
    const char* grid;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.latitude << " " << c.longitude << " " << c.selector;
}

class DatumShiftRuns : public testing::TestWithParam<ShiftCase> {};

TEST_P(DatumShiftRuns, GivesTheWgs84Position) {
    const ShiftCase& c = GetParam();
    auto shift = ShiftTokyoToWgs84(c.latitude, c.longitude, c.selector);
    ASSERT_TRUE(shift.ok()) << shift.error();
    ASSERT_EQ(shift->kind, DatumShiftKind::Shifted);
    // The texts keep the field formats. T3540300 becomes W3540416, which is 35°40'41.6". 13945300
    // becomes 13945184, which is 139°45'18.4".
    EXPECT_EQ(shift->position.latitude, c.shiftedLatitude);
    EXPECT_EQ(shift->position.longitude, c.shiftedLongitude);
    EXPECT_EQ(shift->position.grid, c.grid);
}

// A leading 0 or no letter counts as Tokyo, and short texts pad to the same result. An empty
// selector or a lowercase "wgs84" selector still shifts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatumShiftRuns,
    testing::Values(ShiftCase{"T3540300", "13945300", "Tokyo", "W3540416", "13945184", "53394610"},
                    ShiftCase{"T3540305", "13945123", "Tokyo", "W3540421", "13945007", "53394610"},
                    ShiftCase{"3540300", "13945300", "Tokyo", "W3540416", "13945184", "53394610"},
                    ShiftCase{"03540300", "13945300", "Tokyo", "W3540416", "13945184", "53394610"},
                    ShiftCase{"T354030", "1394530", "Tokyo", "W3540416", "13945184", "53394610"},
                    ShiftCase{"T4304000", "14121000", "Tokyo", "W4304088", "14120467", "64414287"},
                    ShiftCase{"T3540300", "13945300", "", "W3540416", "13945184", "53394610"},
                    ShiftCase{"T3540300", "13945300", "wgs84", "W3540416", "13945184",
                              "53394610"}));

TEST(DatumShift, DoesNothingWhenTheSelectorReadsWgs84) {
    for (const char* latitude : {"T3540300", "W3540300", "", "garbage"}) {
        // With the selector at kDatumWgs84, the fields are never checked, so even "garbage" or an
        // empty latitude passes.
        auto shift = ShiftTokyoToWgs84(latitude, "13945300", kDatumWgs84);
        ASSERT_TRUE(shift.ok());
        EXPECT_EQ(shift->kind, DatumShiftKind::SelectorIsWgs84);
    }
}

TEST(DatumShift, NeverShiftsALatitudeThatCarriesW) {
    // A W on the latitude stops the shift under any selector other than kDatumWgs84, including the
    // lowercase and trailing-space spellings.
    for (const char* selector : {"Tokyo", "", "wgs84", "WGS84 "}) {
        auto shift = ShiftTokyoToWgs84("W3540416", "13945184", selector);
        ASSERT_TRUE(shift.ok()) << selector;
        EXPECT_EQ(shift->kind, DatumShiftKind::AlreadyWgs84) << selector;
    }
}

TEST(DatumShift, ASecondRunOnItsOwnResultChangesNothing) {
    auto first = ShiftTokyoToWgs84("T3540300", "13945300", kDatumTokyo);
    ASSERT_TRUE(first.ok());
    // Even with the selector set back to Tokyo, the "W" in front stops a second shift.
    auto second =
        ShiftTokyoToWgs84(first->position.latitude, first->position.longitude, kDatumTokyo);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->kind, DatumShiftKind::AlreadyWgs84);
}

// Any bad field fails the whole shift with that field's message, the same text ReadLatitude and
// ReadLongitude give.
TEST(DatumShift, FailsWholeOnABadField) {
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* message;
    };
    for (Case c : {Case{"", "13945300", "緯度が入力されていません"},
                   Case{"T3540300", "", "経度が入力されていません"},
                   Case{"T35a0300", "13945300", "'T35a0300' は数値に変換できません"},
                   Case{"X3540300", "13945300", "'X3540300' は数値に変換できません"},
                   Case{"T3540300", "1394530x", "'1394530x' は数値に変換できません"},
                   Case{"T3570300", "13945300", "緯度「T3570300」の分か秒が60以上です"},
                   Case{"T1900000", "13945300",
                        "緯度「T1900000」は地域メッシュの範囲（北緯20度～46度）の外です"}}) {
        auto shift = ShiftTokyoToWgs84(c.latitude, c.longitude, kDatumTokyo);
        ASSERT_FALSE(shift.ok()) << c.latitude << " " << c.longitude;
        EXPECT_EQ(shift.error(), c.message);
    }
}

TEST(DatumShift, FailsWhenTheShiftLeavesTheMeshArea) {
    // At 122°00'03" the shift moves the point about 4" west, past the western limit.
    auto shift = ShiftTokyoToWgs84("T2430000", "12200030", kDatumTokyo);
    ASSERT_FALSE(shift.ok());
    EXPECT_NE(shift.error().find("地域メッシュの範囲"), std::string::npos) << shift.error();
}

}  // namespace
}  // namespace kep
