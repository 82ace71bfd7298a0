// The match of one relevé: place words by character and by field, plant names by equality.
#include "search/record_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "releve_builder.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

using testing::BuildReleve;
using testing::ReleveInput;

struct FindCase {
    std::string field;  // UTF-8, converted
    std::string word;
    std::size_t at;  // byte position, npos for none
};

class FindAtCharacterTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAtCharacterTest, MatchesOnlyWhereACharacterStarts) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindAtCharacter(ToSjis(c.field).view(), ToSjis(c.word).view()), c.at)
        << c.field << " / " << c.word;
}

constexpr std::size_t kNone = std::string_view::npos;

INSTANTIATE_TEST_SUITE_P(
    Fields, FindAtCharacterTest,
    ::testing::Values(
        // ア is 83 41: its second byte is "A", which is no hit.
        FindCase{"アイウ    ", "A", kNone}, FindCase{"アA", "A", 2}, FindCase{"Aア", "A", 0},
        // A hit after a false one in the same field is still found.
        FindCase{"アイAB", "AB", 4},
        // ソ is 83 5C: its second byte is a backslash.
        FindCase{"ソ\\", "\\", 2},
        // Two characters whose bytes meet across the boundary: ア イ = 83 41 83 43; "A" 83 = no.
        FindCase{"アイ", "Aイ", kNone}, FindCase{"アイ", "イ", 2},
        FindCase{"尾根 筋の林", "根 筋", 2}, FindCase{"AB", "ABC", kNone}));

TEST(PlaceHitFieldTest, FirstFieldInSearchOrderWithoutCrossingFields) {
    // RN fills its 8 bytes; LC follows directly in the block.
    auto r = BuildReleve({{{kRN, "ABCDEFGH"}, {kLC, "IJ"}, {kEL, "850"}, {kRM, "IJ 尾根"}}, 5, {}});
    const SiteBlock& s = r->site;
    EXPECT_EQ(PlaceHitField(s, ToSjis("GH")), kRN);
    EXPECT_EQ(PlaceHitField(s, ToSjis("HI")), 0) << "word spans RN and LC";
    EXPECT_EQ(PlaceHitField(s, ToSjis("IJ")), kLC) << "LC comes before RM";
    EXPECT_EQ(PlaceHitField(s, ToSjis("尾根")), kRM);
    EXPECT_EQ(PlaceHitField(s, ToSjis("85")), kEL);
}

TEST(PlaceHitFieldTest, FillingBlanksBelongToTheField) {
    // "A1" is stored as "A1" and six blanks; EL "12" as two blanks and "12".
    auto r = BuildReleve({{{kRN, "A1"}, {kLC, "X"}, {kEL, "12"}}, 5, {}});
    ASSERT_EQ(r->site.Field(kEL), "  12");
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("A1    ")), kRN);
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("A1       ")), 0) << "longer than RN";
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii(" 1")), kEL);
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("X  ")), kLC);
}

TEST(PlaceHitFieldTest, DatesLayerCountAndPlantsAreNotSearched) {
    auto r = BuildReleve({{{kRN, "R"}, {kRM, "x"}}, 7, {{"ZZZ", {"1"}}}});
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("20240501")), 0);  // CR
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("7")), 0);         // ST
    EXPECT_EQ(PlaceHitField(r->site, SJIS::Ascii("ZZZ")), 0);       // a plant name
}

TEST(PlantHitRowTest, TrimmedNamesEqualByteForByte) {
    auto r = BuildReleve({{},
                          5,
                          {{"コナラ", {"1"}},
                           {"アカマツモドキ", {"+"}},
                           {"ｱｶﾏﾂ", {"+"}},
                           {"アカマツ", {"2"}},
                           {"アカマツ", {"3"}}}});
    EXPECT_EQ(PlantHitRow(*r, ToSjis("アカマツ")), 4);
    EXPECT_EQ(PlantHitRow(*r, ToSjis("コナラ")), 1);
    EXPECT_EQ(PlantHitRow(*r, ToSjis("アカ")), 0);
    EXPECT_EQ(PlantHitRow(*r, ToSjis("アカマツ ")), 0);
    EXPECT_EQ(PlantHitRow(*r, SJIS()), 0);
}

// The row match over stored entries settles most names at a byte or two; it must still be
// the trimmed, byte-for-byte comparison, whatever blanks and control bytes a file holds.
TEST(PlantHitRowTest, StoredEntriesMatchAsTrimmedNames) {
    auto entry = [](const std::string& name) {
        std::string bytes = name.substr(0, kNameWidth);
        bytes.resize(kNameWidth, ' ');
        return bytes + std::string(kDomWidth, ' ');
    };
    const std::vector<std::string> names = {ToSjis("アカマツモドキ").bytes(),
                                            " " + ToSjis("アカマツ").bytes(),
                                            "\t" + ToSjis("コナラ").bytes() + "\r\n",
                                            ToSjis("ｱｶﾏﾂ").bytes(),
                                            ToSjis("アカマツ").bytes() + " x",
                                            std::string(kNameWidth, 'Q'),
                                            ToSjis("コナラ").bytes(),
                                            std::string(kNameWidth, '\x01'),
                                            ToSjis("アカマツ").bytes()};
    std::string entries;
    for (const std::string& name : names) entries += entry(name);
    const std::vector<std::string> words = {ToSjis("アカマツ").bytes(),
                                            ToSjis("コナラ").bytes(),
                                            ToSjis("アカマツ x").bytes(),
                                            std::string(kNameWidth, 'Q'),
                                            std::string(kNameWidth + 1, 'Q'),
                                            ToSjis("ｱｶﾏﾂ").bytes(),
                                            ToSjis("アカ").bytes(),
                                            " " + ToSjis("コナラ").bytes(),
                                            "",
                                            "Q",
                                            ToSjis("ブナ").bytes()};
    for (const std::string& word : words) {
        int expected = 0;
        for (std::size_t i = 0; i < names.size() && expected == 0; ++i) {
            if (TrimBytes(entry(names[i]).substr(0, kNameWidth)) == word) {
                expected = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(PlantRowIn(entries, word), expected) << FromSjis(word);
    }
    EXPECT_EQ(PlantRowIn(entries, ToSjis("アカマツ").bytes()), 2) << "after its leading blank";
    EXPECT_EQ(PlantRowIn(entries, ToSjis("コナラ").bytes()), 3) << "tab and line end trimmed";
}

}  // namespace
}  // namespace kep
