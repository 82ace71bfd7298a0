/*
 * Checks how ReadKashmirPosition turns one pasted position (a label, latitude, longitude,
 * elevation and datum, split by commas, tabs or line breaks, quoted or not) into the strings a
 * position holds, and how RoundHalfEven reads an elevation. Accepted text fills the datum, a
 * latitude led by the datum's letter (W for WGS84, T for Tokyo), an eight-digit longitude, a grid
 * code and an optional elevation in whole metres. Refused text gives a message naming the bad
 * value and no position.
 */
#include "geo/kashmir_position.h"

#include <gtest/gtest.h>

namespace kep {
namespace {

TEST(ReadKashmirPosition, FillsDatumLatitudeLongitudeGridAndElevation) {
    // Here 120.5 must give 120 because the elevation is rounded half to even. 35.40305 becomes
    // W3540305, which is its digits without the point, behind the WGS84 letter.
    auto position = ReadKashmirPosition("P12, 35.40305, 139.45123, 120.5, WGS84");
    ASSERT_TRUE(position.ok()) << position.error();
    EXPECT_EQ(position->datum, "WGS84");
    EXPECT_EQ(position->latitude, "W3540305");
    EXPECT_EQ(position->longitude, "13945123");
    EXPECT_EQ(position->grid, "53394610");
    EXPECT_EQ(position->elevation, "120");
}

TEST(ReadKashmirPosition, TokyoFiguresKeepTheirDatumWithoutConversion) {
    // The Tokyo datum only changes the letter in front of the latitude; the figures and the grid
    // code match the WGS84 case.
    auto position = ReadKashmirPosition("P12, 35.40305, 139.45123, 120.5, Tokyo");
    ASSERT_TRUE(position.ok()) << position.error();
    EXPECT_EQ(position->datum, "Tokyo");
    EXPECT_EQ(position->latitude, "T3540305");
    EXPECT_EQ(position->longitude, "13945123");
    EXPECT_EQ(position->grid, "53394610");
}

struct TextCase {
    const char* text;
    const char* latitude;
    const char* longitude;
    const char* elevation;  // nullptr: the elevation box keeps what it has
};

// Prints only the input text, so a failing case is named by what was pasted.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class KashmirText : public testing::TestWithParam<TextCase> {};

TEST_P(KashmirText, IsAccepted) {
    auto position = ReadKashmirPosition(GetParam().text);
    ASSERT_TRUE(position.ok()) << position.error();
    EXPECT_EQ(position->latitude, GetParam().latitude);
    EXPECT_EQ(position->longitude, GetParam().longitude);
    if (GetParam().elevation) {
        EXPECT_EQ(position->elevation, GetParam().elevation);
    } else {
        EXPECT_EQ(position->elevation, std::nullopt);
    }
}

// An extra empty field before the datum is tolerated. Halves go to the even metre (121.5 to 122,
// 1250.5 to 1250, -0.5 to 0). An unreadable, empty or too large elevation leaves the elevation
// empty without refusing the position. Digits past the fifth decimal are cut, not rounded:
// 139.451239 gives 13945123.
INSTANTIATE_TEST_SUITE_P(
    Cases, KashmirText,
    testing::Values(
        TextCase{"P1,35.40305,139.45123,120,,WGS84", "W3540305", "13945123", "120"},
        TextCase{"P1\r\n35.40305\r\n139.45123\r\n120\r\nWGS84\r\n", "W3540305", "13945123", "120"},
        TextCase{"P1\n35.40305\n139.45123,\n121.5\nWGS84", "W3540305", "13945123", "122"},
        TextCase{"P1\t35.40305\t139.45123\t-0.5\tWGS84", "W3540305", "13945123", "0"},
        TextCase{"\"P 1\",\"35.40305\",\"139.45123\",\"1250.5\",\"WGS84\"", "W3540305", "13945123",
                 "1250"},
        TextCase{"P1,35.40305,139.45123,1251.5,WGS84", "W3540305", "13945123", "1252"},
        TextCase{"P1,35.40305,139.45123,abc,WGS84", "W3540305", "13945123", nullptr},
        TextCase{"P1,35.40305,139.45123,,WGS84,x", "W3540305", "13945123", nullptr},
        TextCase{"P1,35.40305,139.45123,12000,WGS84", "W3540305", "13945123", nullptr},
        TextCase{"P1,35°40305N,139°45123E,3776.49,WGS84", "W3540305", "13945123", "3776"},
        TextCase{"P1,35.4030512,139.451239,0,WGS84", "W3540305", "13945123", "0"}));

// Digits are compared as text. 0.5000000000000000001 must give 1, though a double could not tell
// it from 0.5, and twenty nines must fail because they exceed long long. Exponents, decimal
// commas, a second point or no digits at all give nullopt.
TEST(RoundHalfEven, RoundsTheDecimalDigits) {
    struct Case {
        const char* text;
        std::optional<long long> metres;
    };
    for (Case c : {Case{"120.5", 120}, Case{"121.5", 122}, Case{"120.50001", 121},
                   Case{"120.4999999999999999999", 120}, Case{"-120.5", -120}, Case{"-121.5", -122},
                   Case{"+7", 7}, Case{".5", 0}, Case{"1.", 1}, Case{"0.5000000000000000001", 1},
                   Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{".", std::nullopt},
                   Case{"-", std::nullopt}, Case{"1e3", std::nullopt}, Case{"1,5", std::nullopt},
                   Case{"12.3.4", std::nullopt}, Case{"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(RoundHalfEven(c.text), c.metres) << c.text;
    }
}

struct BadCase {
    std::string text;
    std::string message;
};

// Cuts the printed text to 30 characters so the hundred-digit longitude case stays readable.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text.substr(0, 30));
}

class KashmirRefused : public testing::TestWithParam<BadCase> {};

TEST_P(KashmirRefused, SaysWhyAndFillsNothing) {
    auto position = ReadKashmirPosition(GetParam().text);
    ASSERT_FALSE(position.ok());
    EXPECT_EQ(position.error(), GetParam().message);
}

// Empty, blank, four-value and plain-text input all get this same message; a trailing comma does
// not supply the fifth value.
const char* const kTooFew = "クリップボードに位置情報がありません（値が足りません）";

// The datum must be exactly Tokyo or WGS84, case included. Latitude needs two degree digits and
// five after the point, longitude three and five. A hundred ones are cut to eight digits before
// the range check. Minutes of 70 fail the under-60 check, and the range messages quote the
// latitude already carrying its datum letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, KashmirRefused,
    testing::Values(BadCase{"", kTooFew}, BadCase{"\r\n", kTooFew},
                    BadCase{"P1,35.40305,139.45123,120", kTooFew},
                    BadCase{"P1,35.40305,139.45123,120,", kTooFew},
                    BadCase{"ただの文章です", kTooFew},
                    BadCase{"P1,35.40305,139.45123,120,JGD2000",
                            "クリップボードの測地系「JGD2000」は Tokyo でも WGS84 でもありません"},
                    BadCase{"P1,35.40305,139.45123,120,wgs84",
                            "クリップボードの測地系「wgs84」は Tokyo でも WGS84 でもありません"},
                    BadCase{"P1,,139.45123,120,WGS84",
                            "クリップボードの緯度「」が正しくありません（dd.mmsss）"},
                    BadCase{"P1,35.4030,139.45123,120,WGS84",
                            "クリップボードの緯度「35.4030」が正しくありません（dd.mmsss）"},
                    BadCase{"P1,35.4a305,139.45123,120,WGS84",
                            "クリップボードの緯度「35.4a305」が正しくありません（dd.mmsss）"},
                    BadCase{"P1,N35.40305,139.45123,120,WGS84",
                            "クリップボードの緯度「N35.40305」が正しくありません（dd.mmsss）"},
                    BadCase{"P1,35.40305,39.45123,120,WGS84",
                            "クリップボードの経度「39.45123」が正しくありません（ddd.mmsss）"},
                    BadCase{"P1,35.40305," + std::string(100, '1') + ",120,WGS84",
                            "経度「11111111」は地域メッシュの範囲（東経122度～154度）の外です"},
                    BadCase{"P1,35.70305,139.45123,120,WGS84",
                            "緯度「W3570305」の分か秒が60以上です"},
                    BadCase{"P1,48.40305,139.45123,120,WGS84",
                            "緯度「W4840305」は地域メッシュの範囲（北緯20度～46度）の外です"},
                    BadCase{"P1,35.40305,121.45123,120,WGS84",
                            "経度「12145123」は地域メッシュの範囲（東経122度～154度）の外です"}));

}  // namespace
}  // namespace kep
