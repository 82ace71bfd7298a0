// Byte columns of the reports, the range check and the dominance display.
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include "reports/sheet_report.h"

namespace kep {
namespace {

// One FitBytes case: UTF-8 text that is converted to Shift-JIS, the byte width to fit, and the
// expected result in UTF-8.
struct FitCase {
    std::string text;  // UTF-8
    std::size_t width;
    std::string expected;  // UTF-8
};

class FitBytesTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitBytesTest, CutsAndPadsByBytesKeepingWholeCharacters) {
    const FitCase& c = GetParam();
    // Width counts bytes, so full-width katakana take two and half-width one; "Xアイ" at 4 keeps X
    // (1) and ア (2), and イ would need bytes 4 and 5, so a blank fills byte 4.
    std::string fitted = FitBytes(ToSjis(c.text).view(), c.width);
    EXPECT_EQ(fitted.size(), c.width);
    EXPECT_EQ(fitted, ToSjis(c.expected).bytes());
    EXPECT_TRUE(IsValidSjis(fitted));
}

INSTANTIATE_TEST_SUITE_P(Widths, FitBytesTest,
                         ::testing::Values(FitCase{"AB", 4, "AB  "}, FitCase{"ABCDEF", 4, "ABCD"},
                                           FitCase{"アイウ", 4, "アイ"},
                                           // The cut would split ウ: a blank takes its place.
                                           FitCase{"アイウ", 5, "アイ "},
                                           FitCase{"Xアイ", 4, "Xア "}, FitCase{"", 3, "   "},
                                           FitCase{"ｱｲｳ", 2, "ｱｲ"}));

TEST(FitBytesTest, StoredSplitCharacterBecomesABlank) {
    // A field cut at its width inside ア: 41 83.
    std::string stored = "A\x83";
    // A lead byte left alone at the end is a broken character: FitBytes pads "A" to 4 with blanks,
    // and WholeCharacters keeps the length 2 by turning the stray byte into one blank.
    EXPECT_EQ(FitBytes(stored, 4), "A   ");
    EXPECT_EQ(WholeCharacters(stored), "A ");
}

TEST(RuleTest, HalfAsManyDoubleByteCharacters) {
    // Rule divides the byte width by the character's size: ━ is two bytes in Shift-JIS, so 6 bytes
    // give three of them, and the full-width blank fills exactly 60 bytes.
    EXPECT_EQ(Rule("━", 6), ToSjis("━━━").bytes());
    EXPECT_EQ(Rule("　", 60).size(), 60u);
}

struct RangeCase {
    long long first, last, count;
    const char* message;  // start of the message, nullptr when the range is fine
};

class ReportRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ReportRangeTest, RefusesRangesOutsideOrReversed) {
    const RangeCase& c = GetParam();
    // CheckReportRange returns an empty optional for an accepted range and a message otherwise;
    // each case checks only a fixed part of that message.
    auto message = CheckReportRange(c.first, c.last, c.count);
    if (!c.message) {
        EXPECT_FALSE(message) << *message;
    } else {
        ASSERT_TRUE(message);
        EXPECT_NE(message->find(c.message), std::string::npos) << *message;
    }
}

// A range is accepted when 1 <= first <= last <= count: first 0 or last 6 of 5 lies outside, first
// after last is reversed, and a count of 0 refuses even 1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ReportRangeTest,
    ::testing::Values(RangeCase{1, 5, 5, nullptr}, RangeCase{3, 3, 5, nullptr},
                      RangeCase{0, 2, 5, "はデータベースの外です (1-5)"},
                      RangeCase{2, 6, 5, "はデータベースの外です (1-5)"},
                      RangeCase{4, 2, 5, "より後ろです"}, RangeCase{9, 7, 5, "より後ろです"},
                      RangeCase{1, 1, 0, "データベースにレコードがありません"}));

TEST(DominanceDisplayTest, ThreeBytesForEveryCode) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  ", " ･ "}, {" +", " + "}, {"33", "3.3"}, {"+2", "+.2"}, {" r", " r "}, {"3 ", " 3 "}};
    for (const auto& [code, shown] : cases) {
        // Each two-character code becomes three bytes: all blanks give a centred dot, a digit pair
        // such as 33 gives 3.3, and a single sign or digit is centred between blanks whichever
        // side it was stored on.
        std::string display = DominanceDisplay(code);
        EXPECT_EQ(display, ToSjis(shown).bytes()) << code;
        EXPECT_EQ(display.size(), 3u);
    }
    // The middle dot is the one-byte katakana dot.
    EXPECT_EQ(DominanceDisplay("  "), std::string(" \xA5 "));
}

TEST(SheetLabelWidthsTest, LongestItemNamePlusTwo) {
    ItemNames items = ItemNames::Defaults();
    // Label widths for the default item names; w3 grows from 17 to 21 once name 21 takes 19 bytes,
    // which is 19 plus two.
    SheetWidths w = SheetLabelWidths(items);
    EXPECT_EQ(w.w1, 10u);
    EXPECT_EQ(w.w2, 10u);
    EXPECT_EQ(w.w3, 17u);
    EXPECT_EQ(w.w4, 19u);
    items.names[21] = ToSjis("草本第二層の高さ(m)");  // 19 bytes
    EXPECT_EQ(SheetLabelWidths(items).w3, 21u);
}

}  // namespace
}  // namespace kep
