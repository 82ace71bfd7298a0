// The small rules both formats rest on: dominance codes, layer names, plant line splitting.
#include <gtest/gtest.h>

#include "store/releve.h"
#include "textio/layer_names.h"
#include "textio/text_reader.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

// Accepted: empty, "+", single digits, "+2", "*", "r", "ce" and "33". Rejected: uppercase "R",
// three characters, a leading blank, "7", and a double-byte digit.
TEST(FormatRules, ValidDominance) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},     {"+", true},   {"1", true},  {"+2", true}, {"*", true},
        {"r", true},    {"ce", true},  {"33", true}, {"R", false}, {"x", false},
        {"123", false}, {" +", false}, {"~", false}, {"7", false}, {"\x82\x50", false},
    };
    for (const auto& [code, valid] : cases) EXPECT_EQ(ValidDominance(code), valid) << code;
}

// Lines in Shift-JIS bytes: runs of ASCII and of double-byte characters in turn, a bad byte
// anywhere in them, a lead byte with nothing after it.
TEST(FormatRules, EncodingFindings) {
    // Shift-JIS byte pairs of single characters, used to build well-formed and broken lines.
    const std::string mo = "\x83\x82", mi = "\x83\x7E", a = "\x83\x41", hayashi = "\x97\xD1";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"RN:HS000001", true},
        {mo + mi + ",T1:3", true},
        {"LC:" + hayashi + a + "1234567890" + mo, true},
        {"\xB1\xB2,H:+", true},  // half-width katakana
        {mo + "\x83", false},
        {mo + "\x82\xFF", false},
        {"\x82\x20" + mo, false},
        {mo + mi + ",T1:\xFF", false},
        {"abcdefghijklmnop\xFD", false},
        {"\x80" + mo, false},
        {"RM:" + mo + "   " + mi + "\xA0", false},
    };
    // EncodingFinding returns nothing for a well-formed line. The failing cases are a lead byte at
    // the end, trail bytes 0xFF and 0x20, and lone bytes 0x80, 0xA0, 0xFD and 0xFF.
    for (const auto& [line, valid] : cases) {
        EXPECT_EQ(!EncodingFinding(std::string_view(line)).has_value(), valid) << line;
    }
}

struct LayerCase {
    int layerCount;
    const char* name;
    int column;
};

// LayerIndex gives a 1-based column for a name under a layer count, or 0 when the name has none.
// With 5 layers S and S1 both give 3 and S2 gives 0. With 2 layers H1 and H2 share 1, and M and E
// share 2.
TEST(FormatRules, LayerIndexBySignature) {
    const std::vector<LayerCase> cases = {
        {7, "T1", 1}, {7, "T2", 2}, {7, "S1", 3}, {7, "S2", 4}, {7, "H1", 5}, {7, "H2", 6},
        {7, "M", 7},  {7, "E", 7},  {5, "T1", 1}, {5, "S", 3},  {5, "S1", 3}, {5, "H", 4},
        {5, "H1", 4}, {5, "M", 5},  {5, "S2", 0}, {5, "H2", 0}, {3, "H1", 1}, {3, "H2", 2},
        {3, "M", 3},  {3, "T1", 0}, {2, "H1", 1}, {2, "H2", 1}, {2, "M", 2},  {2, "E", 2},
        {2, "T1", 0}, {7, "", 0},   {7, "$", 0},  {7, "X", 0},  {5, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayerIndex(c.layerCount, c.name), c.column) << c.layerCount << " " << c.name;
    }
}

// What the writer names a layer, the reader must put back into the same column.
TEST(FormatRules, WrittenLayerNamesReadBackIntoTheirColumns) {
    for (int count : {2, 3, 5, 7}) {
        std::vector<int> positions = LayerPositionsFor(count);
        // Column k of LayerPositionsFor(count) is named by LayerNameFor, and that name must read
        // back as column k + 1.
        for (std::size_t column = 0; column < positions.size(); ++column) {
            std::string_view name = LayerNameFor(count, positions[column]);
            EXPECT_EQ(LayerIndex(count, name), static_cast<int>(column) + 1)
                << count << " layers, position " << positions[column] << " named " << name;
        }
    }
    EXPECT_EQ(LayerNameFor(5, 3), "S");
    EXPECT_EQ(LayerNameFor(5, 5), "H");
    EXPECT_EQ(LayerNameFor(7, 3), "S1");
    EXPECT_EQ(LayerNameFor(2, 6), "H2");
}

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
};

TEST(FormatRules, SplitPlantLine) {
    const std::vector<SplitCase> cases = {
        {"a,1,,,,,,+", {"a", "1", "", "", "", "", "", "+"}},
        {"a b,1", {"a~b", "1"}},
        {"a,", {"a", ""}},
        {",1", {"", "1"}},
        {"a,,", {"a", "", ""}},
        {"\"x,y\",1", {"x,y", "1"}},
        {"\"say \"\"hi\"\"\",2", {"say~\"hi\"", "2"}},
        {"a\tb,c", {"a", "b", "c"}},
        {"", {}},
        {"\"open,1", {"open,1"}},
    };
    // Commas and tabs split fields, and a blank inside a field becomes "~". Quotes work as in
    // comma text, an unclosed one running to the end of the line.
    for (const auto& c : cases) EXPECT_EQ(SplitPlantLine(c.line), c.fields) << c.line;
}

TEST(FormatRules, TildeBecomesBlankButNotInsideADoubleByteCharacter) {
    // "モミ" ends in the byte 0x7E, which is "~" on its own.
    const std::string momi = ToSjis("モミ").bytes();
    // This assert keeps the test honest: if ToSjis stopped ending モミ in 0x7E, the next line would
    // not test the trail-byte case.
    ASSERT_EQ(momi.back(), '~');
    // Only the standalone "~" becomes a blank. The 0x7E that is the second byte of ミ stays.
    EXPECT_EQ(TildesToBlanks(momi + "~var."), momi + " var.");
    EXPECT_EQ(TildesToBlanks("a~b"), "a b");
}

}  // namespace
}  // namespace kep
