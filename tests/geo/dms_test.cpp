/*
 * Checks FormatDms, which turns decimal degrees into the digit form DDDMMSSt, and ParseDms, which
 * reads the DDD.MMSSt form back. Degrees are unpadded, minutes and seconds take two digits each,
 * and one digit holds the tenth. Formatting truncates at each step instead of rounding, and it
 * gives an empty string for values no field can hold. Parsing rejects stray characters and minutes
 * or seconds of 60.
 */
#include "geo/dms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "extended_float.h"

namespace kep {
namespace {

TEST(FormatDms, TruncatesEveryStep) {
    EXPECT_EQ(FormatDms(35.6751389L), "3540305");
    EXPECT_EQ(FormatDms(139.0L), "13900000");
    // 139.7583333 is a hair under 139°45'30", so truncation yields 29.9" rather than 30.0".
    EXPECT_EQ(FormatDms(139.7583333L), "13945299");  // 45'29.99…" is not rounded up
    // 0.5° is 0°30'00.0". Degrees take no padding, so the text has six digits.
    EXPECT_EQ(FormatDms(0.5L), "030000");
    EXPECT_EQ(FormatDms(35.99999999L), "3559599");
}

TEST(FormatDms, GivesNothingForValuesNoFieldHolds) {
    EXPECT_EQ(FormatDms(-1.0L), "");
    EXPECT_EQ(FormatDms(1000.0L), "");
    EXPECT_EQ(FormatDms(std::numeric_limits<long double>::quiet_NaN()), "");
    EXPECT_EQ(FormatDms(std::numeric_limits<long double>::infinity()), "");
}

struct ParseCase {
    const char* text;
    long double degrees;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.text;
}

class ParseDmsValues : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDmsValues, ReadsDegreesMinutesAndTenths) {
    auto value = ParseDms(GetParam().text);
    ASSERT_TRUE(value.has_value()) << GetParam().text;
    EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(GetParam().degrees), 1e-9);
}

// The digits after the dot read as MMSSt, padded on the right: "35.4" is 35°40' and "139.4530" is
// 139°45'30".
INSTANTIATE_TEST_SUITE_P(Cases, ParseDmsValues,
                         testing::Values(ParseCase{"35.40305", 35 + 40 / 60.0L + 30.5L / 3600},
                                         ParseCase{"139", 139.0L},
                                         ParseCase{"139.4530", 139 + 45.5L / 60},
                                         ParseCase{"139.", 139.0L},
                                         ParseCase{"35.4", 35 + 40 / 60.0L},
                                         ParseCase{"35.59599", 35 + 59 / 60.0L + 59.9L / 3600}));

TEST(ParseDms, RejectsWhatIsNotDegreesMinutesSeconds) {
    // A leading space, a letter O in place of zero, a second dot, a minus sign and more than three
    // degree digits all fail.
    for (const char* text : {"", ".4030", "3a.40305", "35.4O305", "35.60000", "35.40600", "-35.4",
                             "35.40305.1", " 35.4", "1234.5"}) {
        EXPECT_FALSE(ParseDms(text).has_value()) << text;
    }
    EXPECT_FALSE(ParseDms(std::string(100, '9')).has_value());
}

TEST(ParseDms, RoundTripCanLoseOneTenth) {
    // 139°45'30" has no exact binary value. With 80-bit long double it lands just below that value
    // and formats as 45'29.9".
    auto degrees = ParseDms("139.45300");
    ASSERT_TRUE(degrees.has_value());
    std::string text = FormatDms(*degrees);
    if (kExtendedLongDouble) {
        EXPECT_EQ(text, "13945299");
    } else {
        EXPECT_TRUE(text == "13945299" || text == "13945300") << text;
    }
}

}  // namespace
}  // namespace kep
