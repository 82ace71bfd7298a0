// Lines of import files end at CR LF, CR or LF; long and binary input stays bounded.
#include "textio/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace kep
