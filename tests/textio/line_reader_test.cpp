// Lines of import files end at CR LF, CR or LF; long and binary input stays bounded.
#include "textio/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "store_fixture.h"

namespace kep {
namespace {

std::vector<std::string> AllLines(const std::string& bytes) {
    std::istringstream stream(bytes);
    LineReader in(stream);
    std::vector<std::string> lines;
    SJIS line;
    while (in.ReadLine(line)) lines.push_back(line.bytes());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LineReader, EndsLinesAtEveryLineBreak) {
    const std::vector<LineCase> cases = {
        {"crlf", "#S\r\nRN:A\r\n", {"#S", "RN:A"}},
        {"lf", "#S\nRN:A\n", {"#S", "RN:A"}},
        {"cr", "#S\rRN:A\r", {"#S", "RN:A"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines", "#E\r\n\r\n", {"#E", ""}},
        {"cr cr", "a\r\rb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"nul bytes kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.name;
}

TEST(LineReader, LineBreakAcrossReadBlocks) {
    std::string first(65535, 'x');
    auto lines = AllLines(first + "\r\nnext\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, LongLinesReadWholeUpToTheLimit) {
    std::string line100k(100000, 'A');
    EXPECT_EQ(AllLines(line100k + "\n" + "b")[0].size(), 100000u);
    std::string huge(LineReader::kMaxLineBytes + 5000, 'B');
    auto lines = AllLines(huge + "\nafter\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), LineReader::kMaxLineBytes);
    EXPECT_EQ(lines[1], "after");
}

TEST(LineReader, UnreadAndRewindGiveLinesAgain) {
    std::istringstream stream("one\r\ntwo\r\n");
    LineReader in(stream);
    SJIS line;
    ASSERT_TRUE(in.ReadLine(line));
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(in.LineNumber(), 2);
    in.Unread(line);
    EXPECT_FALSE(in.AtEnd());
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line.view(), "two");
    EXPECT_TRUE(in.AtEnd());
    in.Rewind();
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line.view(), "one");
    EXPECT_EQ(in.LineNumber(), 1);
}

TEST(LineReader, MissingFileIsNotOpen) {
    LineReader in(std::string("/nonexistent/folder/file-tag.txt"));
    EXPECT_FALSE(in.IsOpen());
    SJIS line;
    EXPECT_FALSE(in.ReadLine(line));
}

// Lines with the position of each in the joined bytes.
struct Placed {
    std::string bytes;
    std::vector<std::uint64_t> offsets;
    std::vector<std::string> lines;
    void Add(const std::string& line, const std::string& lineBreak) {
        offsets.push_back(bytes.size());
        lines.push_back(line);
        bytes += line + lineBreak;
    }
};

// Every line break, a CR LF split by the end of a read block, a line longer than the limit.
Placed MixedLines() {
    Placed p;
    p.Add("a", "\r\n");
    p.Add("bb", "\r");
    p.Add("c", "\n");
    p.Add("", "\r\n");
    const std::size_t block = 1 << 18;
    p.Add(std::string(block - 1 - p.bytes.size(), 'y'), "\r\n");
    p.Add(std::string(LineReader::kMaxLineBytes + 10, 'x'), "\r");
    p.lines.back().resize(LineReader::kMaxLineBytes);
    p.Add("#S", "\r\n");
    p.Add("end", "");
    return p;
}

// The check of a large file stops its first half at a line it knows by its position.
TEST(LineReader, KnowsWhereEachLineStarts) {
    const Placed p = MixedLines();
    std::istringstream stream(p.bytes);
    LineReader in(stream);
    std::vector<std::uint64_t> offsets;
    std::vector<std::string> lines;
    std::string_view line;
    while (in.ReadLine(line)) {
        lines.emplace_back(line);
        offsets.push_back(in.LineOffset());
        // A line given back keeps its position.
        in.UnreadLast();
        ASSERT_TRUE(in.ReadLine(line));
        EXPECT_EQ(in.LineOffset(), offsets.back());
    }
    EXPECT_EQ(lines, p.lines);
    EXPECT_EQ(offsets, p.offsets);
}

// The second half of a split check reads the same file from a line in its middle.
TEST(LineReader, ReadsAFileFromAnyLineStart) {
    const Placed p = MixedLines();
    testing::TempDir dir;
    const std::string path = dir.Path("lines.txt");
    testing::WriteFileBytes(path, p.bytes);
    for (std::size_t first = 0; first < p.offsets.size(); ++first) {
        LineReader in(path, p.offsets[first]);
        ASSERT_TRUE(in.IsOpen());
        EXPECT_EQ(in.Path(), path);
        for (int pass = 0; pass < 2; ++pass) {
            SJIS line;
            for (std::size_t i = first; i < p.offsets.size(); ++i) {
                ASSERT_TRUE(in.ReadLine(line)) << first;
                EXPECT_EQ(line.bytes(), p.lines[i]) << first;
                EXPECT_EQ(in.LineOffset(), p.offsets[i]) << first;
                EXPECT_EQ(in.LineNumber(), static_cast<long long>(i - first + 1));
            }
            EXPECT_FALSE(in.ReadLine(line));
            in.Rewind();
        }
    }
}

}  // namespace
}  // namespace kep
