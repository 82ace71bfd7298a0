/*
 * Checks how latitude and longitude typed as degree, minute and second digits are read, rejected
 * with a message for the user, and given a datum letter. ReadLatitude accepts an optional
 * uppercase W or T, or a leading 0 in its place, then up to seven digits padded with zeros on the
 * right. ReadLongitude takes up to eight digits and no letter. Both require minutes and seconds
 * below 60 and a position inside the regional mesh area. DatumOfLatitude reads the leading letter,
 * and LatitudeWithDatum rewrites it to match a datum selector.
 */
#include "geo/coordinate_text.h"

#include <gtest/gtest.h>

#include "text/sjis.h"

namespace kep {
namespace {

// Each text spells 35°40'30.5" as degrees, minutes, seconds and one tenth. Surrounding spaces are
// trimmed, and a leading 0 counts as no letter.
TEST(ReadLatitude, AcceptsTheLetterTheZeroPlaceholderOrNone) {
    struct Case {
        const char* text;
        char letter;
    };
    for (Case c : {Case{"W3540305", 'W'}, Case{"T3540305", 'T'}, Case{"3540305", 0},
                   Case{"03540305", 0}, Case{"  W3540305 ", 'W'}}) {
        auto latitude = ReadLatitude(c.text);
        ASSERT_TRUE(latitude.ok()) << c.text << ": " << latitude.error();
        EXPECT_EQ(latitude->letter, c.letter) << c.text;
        EXPECT_EQ(latitude->dms.degrees, 35);
        EXPECT_EQ(latitude->dms.minutes, 40);
        EXPECT_EQ(latitude->dms.seconds, 30);
        EXPECT_EQ(latitude->dms.tenths, 5);
    }
}

TEST(ReadLatitude, FillsShortTextsWithZeros) {
    // "W354030" has only six digits, so the missing tenth reads as 0. "W35" likewise reads its
    // missing minutes as 0.
    auto latitude = ReadLatitude("W354030");
    ASSERT_TRUE(latitude.ok());
    EXPECT_EQ(latitude->dms.seconds, 30);
    EXPECT_EQ(latitude->dms.tenths, 0);
    auto degreesOnly = ReadLatitude("W35");
    ASSERT_TRUE(degreesOnly.ok());
    EXPECT_EQ(degreesOnly->dms.minutes, 0);
}

struct BadCase {
    std::string text;
    std::string message;
};

// Prints only the first twelve characters, so the 100-character case keeps a short name in test
// output.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text.substr(0, 12));
}

class BadLatitude : public testing::TestWithParam<BadCase> {};

TEST_P(BadLatitude, FailsWithItsMessage) {
    auto latitude = ReadLatitude(GetParam().text);
    ASSERT_FALSE(latitude.ok()) << GetParam().text;
    EXPECT_EQ(latitude.error(), GetParam().message);
}

// Blank or letter-only text counts as missing. A lowercase or unknown letter, a dot or a minus
// sign fails conversion, and more than seven digits is too long. Minutes or seconds of 60 fail,
// and degrees outside 20 up to but not including 46 are out of the mesh area, as "W0" reading 0°
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLatitude,
    testing::Values(
        BadCase{"", "緯度が入力されていません"}, BadCase{"   ", "緯度が入力されていません"},
        BadCase{"W", "緯度が入力されていません"},
        BadCase{"W35a0300", "'W35a0300' は数値に変換できません"},
        BadCase{"w3540300", "'w3540300' は数値に変換できません"},
        BadCase{"X3540300", "'X3540300' は数値に変換できません"},
        BadCase{"W35.4030", "'W35.4030' は数値に変換できません"},
        BadCase{"W-354030", "'W-354030' は数値に変換できません"},
        BadCase{"W35403051", "緯度「W35403051」は長すぎます（測地系の文字と数字7桁まで）"},
        BadCase{std::string(100, '3'),
                "緯度「" + std::string(100, '3') + "」は長すぎます（測地系の文字と数字7桁まで）"},
        BadCase{"W3560000", "緯度「W3560000」の分か秒が60以上です"},
        BadCase{"W3540600", "緯度「W3540600」の分か秒が60以上です"},
        BadCase{"W1959599", "緯度「W1959599」は地域メッシュの範囲（北緯20度～46度）の外です"},
        BadCase{"W4600000", "緯度「W4600000」は地域メッシュの範囲（北緯20度～46度）の外です"},
        BadCase{"W0", "緯度「W0」は地域メッシュの範囲（北緯20度～46度）の外です"}));

class BadLongitude : public testing::TestWithParam<BadCase> {};

TEST_P(BadLongitude, FailsWithItsMessage) {
    auto longitude = ReadLongitude(GetParam().text);
    ASSERT_FALSE(longitude.ok()) << GetParam().text;
    EXPECT_EQ(longitude.error(), GetParam().message);
}

// Longitude takes no datum letter, so "E1394512" fails conversion, and nine digits are too long.
// The range runs from 122° up to but not including 154°.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLongitude,
    testing::Values(
        BadCase{"", "経度が入力されていません"},
        BadCase{"E1394512", "'E1394512' は数値に変換できません"},
        BadCase{"139451234", "経度「139451234」は長すぎます（数字8桁まで）"},
        BadCase{"13960000", "経度「13960000」の分か秒が60以上です"},
        BadCase{"13945600", "経度「13945600」の分か秒が60以上です"},
        BadCase{"12159599", "経度「12159599」は地域メッシュの範囲（東経122度～154度）の外です"},
        BadCase{"15400000", "経度「15400000」は地域メッシュの範囲（東経122度～154度）の外です"}));

// "15359599" is 153°59'59.9", the last tenth below the upper bound. "139" reads as 139° with zero
// minutes.
TEST(ReadLongitude, AcceptsTheMeshEdgesAndShortTexts) {
    EXPECT_TRUE(ReadLongitude("12200000").ok());
    EXPECT_TRUE(ReadLongitude("15359599").ok());
    auto shortText = ReadLongitude("139");
    ASSERT_TRUE(shortText.ok());
    EXPECT_EQ(shortText->degrees, 139);
    EXPECT_EQ(shortText->minutes, 0);
}

TEST(ReadLatitude, NamesShiftJisTextAsTheUserSawIt) {
    // ToSjis gives Shift JIS bytes, and the error must quote them as readable text rather than as
    // raw bytes.
    SJIS typed = ToSjis("北緯35度");
    auto latitude = ReadLatitude(typed.view());
    ASSERT_FALSE(latitude.ok());
    EXPECT_EQ(latitude.error(), "'北緯35度' は数値に変換できません");
}

// Only an uppercase first letter names a datum. No letter, an empty text or a lowercase letter
// gives std::nullopt.
TEST(DatumOfLatitude, FollowsTheFirstLetter) {
    EXPECT_EQ(DatumOfLatitude("T3540300"), kDatumTokyo);
    EXPECT_EQ(DatumOfLatitude("W3540300"), kDatumWgs84);
    EXPECT_EQ(DatumOfLatitude("3540300"), std::nullopt);
    EXPECT_EQ(DatumOfLatitude(""), std::nullopt);
    EXPECT_EQ(DatumOfLatitude("w3540300"), std::nullopt);
}

struct TypedCase {
    const char* typed;
    const char* selector;
    const char* shown;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.typed) << " " << c.selector;
}

class LatitudeTyped : public testing::TestWithParam<TypedCase> {};

// LatitudeWithDatum replaces the leading letter, or the 0 placeholder, with the letter of the
// selector in force.
TEST_P(LatitudeTyped, CarriesTheLetterOfTheDatumInForce) {
    EXPECT_EQ(LatitudeWithDatum(GetParam().typed, GetParam().selector), GetParam().shown)
        << GetParam().typed << " / " << GetParam().selector;
}

// From the cases: a leading space is trimmed, and an empty selector strips the letter. Empty text
// stays empty, and a lone "W" becomes "T". "W354030512", with nine digits, is cut to its first
// eight after the letter.
INSTANTIATE_TEST_SUITE_P(Cases, LatitudeTyped,
                         testing::Values(TypedCase{"3", "WGS84", "W3"},
                                         TypedCase{"W3540300", "Tokyo", "T3540300"},
                                         TypedCase{"T3540300", "WGS84", "W3540300"},
                                         TypedCase{"03540300", "Tokyo", "T3540300"},
                                         TypedCase{"3540300", "Tokyo", "T3540300"},
                                         TypedCase{"W35403", "WGS84", "W35403"},
                                         TypedCase{" W3540300", "Tokyo", "T3540300"},
                                         TypedCase{"W3540300", "", "3540300"},
                                         TypedCase{"", "WGS84", ""}, TypedCase{"W", "Tokyo", "T"},
                                         TypedCase{"W354030512", "WGS84", "W35403051"}));

}  // namespace
}  // namespace kep
