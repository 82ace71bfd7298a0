// Which relevés an extraction takes: names, minimum covers and the three operators.
#include "search/extraction_condition.h"

#include <gtest/gtest.h>

#include "releve_builder.h"

namespace kep {
namespace {

using testing::BuildReleve;
using testing::ReleveInput;

// Builds a row through the same check used for typed input and fails the test if the name or cover
// is refused; cover "+" and AND are the defaults.
PlantCondition Row(const std::string& name, const std::string& cover = "+",
                   PlantOperator op = PlantOperator::And) {
    PlantConditionInput in = MakePlantCondition(name, cover, op);
    EXPECT_EQ(in.error, "");
    return in.row;
}

// A plant's layer cells, the minimum cover to test, and whether ReleveHasPlant should report the
// plant as present.
struct CoverCase {
    int layers;
    std::vector<std::string> cells;  // the plant's layer columns
    std::string minimum;
    bool expected;
};

class MinimumCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(MinimumCoverTest, OnlyCoverDigitsMeetAMinimum) {
    const CoverCase& c = GetParam();
    // コナラ comes first, so the searched plant is never the first plant row.
    auto r = BuildReleve({{}, c.layers, {{"コナラ", {"1"}}, {"アカマツ", c.cells}}});
    // Dereferences the result of CoverIndex, so every minimum listed must be one it accepts.
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("アカマツ"), *CoverIndex(c.minimum)), c.expected);
}

// With minimum "+" any presence counts, even "r" or no cells at all; above "+" only a digit in a
// cover position decides, so "23" meets 2 but not 3.
INSTANTIATE_TEST_SUITE_P(
    Covers, MinimumCoverTest,
    ::testing::Values(CoverCase{5, {"r"}, "+", true}, CoverCase{5, {}, "+", true},
                      // Cover class is the first character of a two-character code.
                      CoverCase{5, {"", "", "", "23"}, "2", true},
                      CoverCase{5, {"", "", "", "23"}, "3", false},
                      // Three layers: the first column is layer position 5.
                      CoverCase{3, {"4", "", ""}, "3", true},
                      CoverCase{3, {"", "", "+"}, "1", false},
                      // One dominance digit: "3" is stored after a blank.
                      CoverCase{5, {"", "3"}, "2", true}, CoverCase{5, {"6"}, "5", true},
                      // Letters, "+" and "*" meet no minimum above "+".
                      CoverCase{5, {"r", "c", "e", "+", "*"}, "1", false},
                      CoverCase{5, {"rr", "ee", "cc"}, "1", false},
                      CoverCase{7, {"", "", "", "", "", "", "5"}, "5", true},
                      CoverCase{7, {"", "", "", "", "", "", "4"}, "5", false}));

TEST(ReleveHasPlantTest, LaterRowOfTheSameNameCounts) {
    // The first アカマツ row has only "+", the second has 3 in the fourth column; the search goes past
    // the first row, so a minimum of 3 is met.
    auto r = BuildReleve({{}, 5, {{"アカマツ", {"+"}}, {"アカマツ", {"", "", "", "3"}}}});
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("アカマツ"), 3), true);
}

TEST(ReleveHasPlantTest, LayerCountThatIsNoNumberStopsOnlyWhenCoversAreNeeded) {
    // kST is set to a letter: with minimum 0 the plant is found without reading covers, while
    // minimum 1 needs the layer count and reports the failure as nullopt, not false.
    auto r = BuildReleve({{}, 5, {{"アカマツ", {"3"}}}});
    r->site.SetField(kST, SJIS::Ascii("X"));
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("アカマツ"), 0), true);
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("アカマツ"), 1), std::nullopt);
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("コナラ"), 1), false) << "no such plant, no covers read";
}

TEST(ReleveHasPlantTest, NameBoxIsTakenUntrimmed) {
    auto r = BuildReleve({{}, 5, {{"アカマツ", {"3"}}}});
    // A trailing blank makes the name differ from the stored bytes, so it is not found; an empty
    // name matches no row either.
    EXPECT_EQ(ReleveHasPlant(*r, ToSjis("アカマツ "), 0), false);
    EXPECT_EQ(ReleveHasPlant(*r, SJIS(), 0), false);
}

// Relevés with アカマツ only, コナラ only, both, neither.
struct FoldCase {
    ExtractionCondition condition;
    // expected[i] is what ConditionMet should give for relevé i, in the order listed above the
    // struct.
    std::array<bool, 4> expected;
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, RowsFoldLeftToRight) {
    // Each relevé holds its plants with "1" in the first column, so the minimum "+" is met
    // whenever the name is present.
    const std::vector<std::vector<std::string>> holdings = {
        {"アカマツ"}, {"コナラ"}, {"アカマツ", "コナラ"}, {"ミズナラ"}};
    for (std::size_t i = 0; i < holdings.size(); ++i) {
        ReleveInput input;
        for (const auto& name : holdings[i]) input.plants.push_back({name, {"1"}});
        auto r = BuildReleve(input);
        EXPECT_EQ(ConditionMet(*r, GetParam().condition), GetParam().expected[i]) << "relevé " << i;
    }
}

constexpr auto kOr = PlantOperator::Or;
constexpr auto kAnd = PlantOperator::And;
constexpr auto kNot = PlantOperator::Not;

// Row 1 sets the result, inverted when its operator is NOT, while OR there acts like AND; each
// later non-empty row joins the running result with its own operator, NOT meaning AND NOT, and an
// empty row 2 ends the chain.
INSTANTIATE_TEST_SUITE_P(
    Operators, FoldTest,
    ::testing::Values(
        FoldCase{{Row("アカマツ"), Row(""), Row("")}, {true, false, true, false}},
        FoldCase{{Row("アカマツ", "+", kOr), Row(""), Row("")}, {true, false, true, false}},
        FoldCase{{Row("アカマツ", "+", kNot), Row(""), Row("")}, {false, true, false, true}},
        FoldCase{{Row("アカマツ"), Row("コナラ", "+", kOr), Row("")}, {true, true, true, false}},
        FoldCase{{Row("アカマツ"), Row("コナラ", "+", kAnd), Row("")}, {false, false, true, false}},
        FoldCase{{Row("アカマツ"), Row("コナラ", "+", kNot), Row("")}, {true, false, false, false}},
        // Empty row 1 with AND takes nothing; OR in row 2 adds.
        FoldCase{{Row(""), Row(""), Row("")}, {false, false, false, false}},
        FoldCase{{Row(""), Row("コナラ", "+", kOr), Row("")}, {false, true, true, false}},
        // Row 3 without row 2 is ignored.
        FoldCase{{Row("アカマツ"), Row(""), Row("コナラ", "+", kAnd)}, {true, false, true, false}},
        // No precedence: (アカマツ OR ミズナラ) AND コナラ, not アカマツ OR (ミズナラ AND コナラ).
        FoldCase{{Row("アカマツ"), Row("ミズナラ", "+", kOr), Row("コナラ", "+", kAnd)},
                 {false, false, true, false}},
        // (アカマツ AND コナラ) OR ミズナラ.
        FoldCase{{Row("アカマツ"), Row("コナラ", "+", kAnd), Row("ミズナラ", "+", kOr)},
                 {false, false, true, true}},
        FoldCase{{Row("アカマツ", "+", kNot), Row("コナラ", "+", kNot), Row("")},
                 {false, false, false, true}}));

TEST(ConditionInputTest, CoverItemsOnly) {
    // Refused: letters, digits outside 1 to 5, a negative number, an empty box, a doubled "+" and
    // a full-width digit.
    for (const char* bad : {"r", "6", "0", "-1", "", "++", "１", "c"}) {
        PlantConditionInput in = MakePlantCondition("アカマツ", bad, kAnd);
        EXPECT_NE(in.error.find("最低値は +, 1, 2, 3, 4, 5 のいずれかです"), std::string::npos)
            << bad;
    }
    // Blanks around the digit are trimmed; "+" maps to 0, so each digit keeps its own value as
    // minCover.
    EXPECT_EQ(MakePlantCondition("アカマツ", " 3 ", kAnd).row.minCover, 3);
    EXPECT_EQ(MakePlantCondition("アカマツ", "+", kAnd).row.minCover, 0);
}

TEST(ConditionInputTest, NamesInShiftJisUpTo28Bytes) {
    // The emoji has no Shift-JIS form; 15 full-width katakana are 30 bytes, over the limit, while
    // 14 are exactly 28 and pass.
    EXPECT_NE(MakePlantCondition("モミ😀", "+", kAnd).error, "");
    EXPECT_NE(MakePlantCondition("アイウエオカキクケコサシスセソ", "+", kAnd).error, "");
    EXPECT_EQ(MakePlantCondition("アイウエオカキクケコサシスセ", "+", kAnd).error, "");
    EXPECT_EQ(MakePlantCondition("", "+", kAnd).error, "") << "an empty box is allowed";
}

TEST(ConditionInputTest, ThreeEmptyBoxesAreRefused) {
    // Only three empty names are refused; a name in row 3 alone passes this check even though the
    // fold ignores row 3 after an empty row 2.
    EXPECT_EQ(CheckExtractionCondition({Row(""), Row(""), Row("")}), "植物名を入力してください");
    EXPECT_EQ(CheckExtractionCondition({Row(""), Row(""), Row("コナラ")}), "");
}

TEST(ExtractionTitleTest, RowsThatTakePartWithSignsAndCovers) {
    // The first row shows no sign; later rows show "+" for AND, "x" for OR and "-" for NOT, each
    // name followed by its minimum in brackets, and a row after an empty row 2 is left out.
    EXPECT_EQ(ExtractionTitle(SJIS::Ascii("kanto"), {Row("アカマツ", "2"), Row("コナラ"), Row("")}),
              ToSjis("kanto アカマツ(2)+コナラ(+)"));
    EXPECT_EQ(ExtractionTitle(SJIS::Ascii("db"),
                              {Row("A", "+", kNot), Row("B", "1", kOr), Row("C", "5", kNot)}),
              ToSjis("db A(+)xB(1)-C(5)"));
    EXPECT_EQ(ExtractionTitle(SJIS::Ascii("db"), {Row("A"), Row(""), Row("C")}), ToSjis("db A(+)"));
}

}  // namespace
}  // namespace kep
