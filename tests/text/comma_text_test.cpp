/*
 * Checks SplitCommaText against a table. Blanks, tabs and any line break separate values like
 * commas do, and blanks around a comma merge with it. Empty values between commas or after a
 * trailing comma survive. Quoted values may hold blanks and doubled quotes, and an unclosed quote
 * runs to the end. Also checks the wording ConversionErrorMessage gives for non-numeric text.
 */
#include "text/comma_text.h"

#include <gtest/gtest.h>

#include "text/numbers.h"

namespace kep {
namespace {

using Values = std::vector<std::string>;

struct CommaCase {
    const char* text;
    Values values;
};

// Gives each case its input text as a printed name, so a failing case shows which string it was.
void PrintTo(const CommaCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class CommaTextSplit : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextSplit, GivesTheValues) {
    EXPECT_EQ(SplitCommaText(GetParam().text), GetParam().values) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextSplit,
    testing::Values(CommaCase{"", {}}, CommaCase{"  \r\n", {}}, CommaCase{"a,b,c", {"a", "b", "c"}},
                    CommaCase{"a,,b", {"a", "", "b"}}, CommaCase{"a,b,", {"a", "b", ""}},
                    CommaCase{"a,b,\r\n", {"a", "b", ""}}, CommaCase{",a", {"", "a"}},
                    CommaCase{"a b\tc", {"a", "b", "c"}},
                    CommaCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, CommaCase{"a , b", {"a", "b"}},
                    CommaCase{"a,\r\nb", {"a", "b"}},
                    CommaCase{"\"x y\",\"say \"\"hi\"\"\"", {"x y", "say \"hi\""}},
                    CommaCase{"\"\",a", {"", "a"}}, CommaCase{"\"open", {"open"}}));

TEST(ConversionError, NamesTheText) {
    EXPECT_EQ(ConversionErrorMessage("W35a"), "'W35a' は数値に変換できません");
}

}  // namespace
}  // namespace kep
