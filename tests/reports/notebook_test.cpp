// The notebook's text: opening modes, line breaks, sorting and the saved bytes.
#include "reports/notebook.h"

#include <gtest/gtest.h>

#include "releve_builder.h"

namespace kep {
namespace {

// Shift-JIS versions of UTF-8 lines, so expectations compare as bytes with Notebook::lines().
std::vector<SJIS> Lines(const std::vector<std::string>& utf8) {
    std::vector<SJIS> out;
    for (const auto& s : utf8) out.push_back(ToSjis(s));
    return out;
}

TEST(NotebookTest, OpeningModesSetCaptionTextAndSorting) {
    Notebook n;
    EXPECT_EQ(n.caption(), "　KEP5 Data Notebook");
    n.Add(SJIS::Ascii("kept"));
    // Inspection mode leaves both text and caption alone; Report clears the lines and takes the
    // title as caption. sortEnabled is switched only by Report (off) and Extraction (on), so
    // ImportCheck keeps the true set by the Extraction call before it.
    n.Open("データファイルの検査", NotebookMode::Inspection);
    EXPECT_EQ(n.lines().size(), 1u) << "the inspection keeps the text";
    EXPECT_EQ(n.caption(), "　KEP5 Data Notebook");
    n.Open("植生調査票", NotebookMode::Report);
    EXPECT_TRUE(n.lines().empty());
    EXPECT_EQ(n.caption(), "植生調査票");
    EXPECT_FALSE(n.sortEnabled());
    n.Open("分布データ", NotebookMode::Extraction);
    EXPECT_TRUE(n.sortEnabled());
    n.Open("タグ付き、変換", NotebookMode::ImportCheck);
    EXPECT_TRUE(n.importLayout());
    EXPECT_TRUE(n.sortEnabled()) << "only reports and extractions change sorting";
}

TEST(NotebookTest, LineBreaksStartFurtherLines) {
    Notebook n;
    // One Add with embedded CR LF, CR or LF gives a line per piece; the trailing CR LF in the
    // second call leaves an empty last line.
    n.Add(SJIS::Ascii("a\r\nb\rc\nd"));
    n.Add(SJIS::Ascii("e\r\n"));
    EXPECT_EQ(n.lines(), Lines({"a", "b", "c", "d", "e", ""}));
}

TEST(NotebookTest, SortKeepsTwoHeadingLinesAndTheLastLine) {
    Notebook n;
    n.Add(Lines({"title", "; heading", "b", "A", "c", "; end"}));
    // The first two lines and the last stay put and the rest sort by bytes, so 'A' (0x41) comes
    // before 'b' and 'c'. With three lines nothing lies between the kept ones, so the order is
    // unchanged.
    n.SortLines();
    EXPECT_EQ(n.lines(), Lines({"title", "; heading", "A", "b", "c", "; end"}));
    Notebook small;
    small.Add(Lines({"z", "y", "x"}));
    small.SortLines();
    EXPECT_EQ(small.lines(), Lines({"z", "y", "x"}));
}

TEST(NotebookTest, SavesShiftJisWithCrLfAfterEveryLine) {
    testing::TempDatabase folder;  // a fresh folder to write into
    std::string path = folder.path() + ".grd";
    Notebook n;
    n.Add(Lines({"kanto アカマツ(+)", "", "end"}));
    EXPECT_EQ(n.SaveTo(path), "");
    // Every line, the empty one included, is followed by CR LF; an unwritable path returns a
    // nonempty error string.
    EXPECT_EQ(testing::ReadFile(path), ToSjis("kanto アカマツ(+)\r\n\r\nend\r\n").bytes());
    EXPECT_NE(n.SaveTo("/nonexistent-folder/x.txt"), "");
}

}  // namespace
}  // namespace kep
