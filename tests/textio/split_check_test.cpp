// The check of a large file runs in two halves at once and must list exactly what one pass
// lists: the same lines in the same order, counts, header, fatal flag and final layer count.
#include "textio/split_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

#include "store_fixture.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

using Lines = std::vector<std::string>;

enum class Kind { Tagged, Untagged };

Lines Join(std::vector<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Shift-JIS lines with the given line break (Shift-JIS bytes hold no CR or LF).
std::string FileOf(const Lines& utf8Lines, const std::string& lineBreak = "\r\n") {
    std::string crlf = SjisLines(utf8Lines), out;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            out += lineBreak;
            ++i;
        } else {
            out += crlf[i];
        }
    }
    return out;
}

Lines TaggedHeader() {
    return {"#T", "RN:番号", "LC:場所", "#P", "植物名,階:優占度", "#E", ""};
}

// A tagged relevé; no ST line when st is empty, and without "#E" when open.
Lines Tagged(const std::string& id, const std::string& st, const Lines& plants, bool open = false) {
    Lines lines{"#S", "RN:" + id, "LA:T3537300"};
    if (!st.empty()) lines.push_back("ST:" + st);
    lines.push_back("#P");
    lines.insert(lines.end(), plants.begin(), plants.end());
    if (!open) lines.insert(lines.end(), {"#E", ""});
    return lines;
}

// An untagged relevé in the current layout; no "K=" line when layers is empty.
Lines Untagged(const std::string& id, const std::string& layers, const Lines& plants) {
    Lines lines{"#S", "20240501", "20240502", id};
    for (int f = 3; f <= 29; ++f) lines.push_back(f == 5 ? "T3537300" : "");
    lines.insert(lines.end(), {"1", "", ""});
    if (!layers.empty()) lines.push_back("K=" + layers);
    lines.insert(lines.end(), {"D=2", "#P"});
    lines.insert(lines.end(), plants.begin(), plants.end());
    lines.insert(lines.end(), {"#E", ""});
    return lines;
}

// The same in the older layout: the counts stand in the "#P" line.
Lines UntaggedOld(const std::string& id, const std::string& layers, const Lines& plants) {
    Lines lines{"#S", "20240501", "20240502", id};
    for (int f = 3; f <= 32; ++f) lines.push_back("");
    lines.push_back("#P K=" + layers + " D=2");
    lines.insert(lines.end(), plants.begin(), plants.end());
    lines.insert(lines.end(), {"#E", ""});
    return lines;
}

Lines UntaggedHeader(const std::string& opening) {
    Lines header{opening, "作成日付", "更新日付"};
    for (int f = 2; f <= 30; ++f) header.push_back("名" + std::to_string(f));
    header.insert(header.end(), {"調査者", "備考", "K=5", "D=2", "#P", "植物名", "#E", ""});
    return header;
}

// Random bytes with tag lines strewn in, in every line break.
std::string Junk(unsigned seed) {
    std::mt19937 random(seed);
    const char* tags[] = {"#S", "#P", "#E", "ST:2", "ST:x", "K=3", "#T", "#S junk"};
    const char* breaks[] = {"\r\n", "\r", "\n"};
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        for (unsigned n = random() % 200; n > 0; --n) bytes += static_cast<char>(random() & 0xFF);
        bytes += breaks[random() % 3];
        bytes += tags[random() % 8];
        bytes += breaks[random() % 3];
    }
    return bytes;
}

struct SplitCase {
    const char* name;
    Kind kind;
    std::string bytes;
    int layerCount = 5;      // the editor's count, which the check starts with
    bool oldLayout = false;  // an earlier import left the untagged reader in the older layout
};

std::vector<SplitCase> TaggedCases() {
    const Lines two{"モミ,T1:3", "ササ,H1:+"}, five{"モミ,T1:3", "ササ,S2:1", "シダ,H:2"};
    const Lines wellFormed =
        Join({TaggedHeader(), Tagged("A-1", "5", five), Tagged("A-2", "2", two),
              Tagged("A-3", "1", {"ススキ,:4"}), Tagged("A-4", "5", five)});
    // A relevé without ST line is judged by the count the one before it left.
    const Lines carried =
        Join({Tagged("C-1", "2", two), Tagged("C-2", "", two), Tagged("C-3", "", five),
              Tagged("C-4", "5", five), Tagged("C-5", "", two), Tagged("C-6", "3", two),
              Tagged("C-7", "", five)});
    const std::string longPlant(LineReader::kMaxLineBytes + 300000, 'A');
    const std::string longSection = "#S" + std::string(LineReader::kMaxLineBytes + 10, 'x');
    return {
        {"well formed", Kind::Tagged, FileOf(wellFormed)},
        {"well formed, LF", Kind::Tagged, FileOf(wellFormed, "\n")},
        {"well formed, CR only", Kind::Tagged, FileOf(wellFormed, "\r")},
        {"count carried", Kind::Tagged, FileOf(carried)},
        {"count carried, CR only, editor count 2", Kind::Tagged, FileOf(carried, "\r"), 2},
        {"no end tags", Kind::Tagged,
         FileOf(Join({Tagged("E-1", "5", five, true),
                      Tagged("E-2", "2", two, true),
                      {"#S", "RN:E-3", "ST:2"},
                      Tagged("E-4", "", two, true),
                      {"#S", "RN:E-5", "#E"},
                      Tagged("E-6", "3", two)}))},
        {"header without end", Kind::Tagged,
         FileOf(Join({{"#T", "RN:番号", "LC:場所"}, Tagged("H-1", "2", two)}))},
        {"header only", Kind::Tagged, FileOf(TaggedHeader())},
        {"starts with a relevé, ends inside one", Kind::Tagged,
         FileOf(Join({Tagged("S-1", "2", two), Tagged("S-2", "5", five), {"#S", "RN:S-3"}}))},
        {"bad count after the first", Kind::Tagged,
         FileOf(Join({Tagged("F-1", "2", two), Tagged("F-2", "K", two), Tagged("F-3", "9", two),
                      Tagged("F-4", "", five)}))},
        {"lines over the length limit", Kind::Tagged,
         FileOf(Join({Tagged("L-1", "2", two),
                      Tagged("L-2", "5", {longPlant + ",T1:3"}),
                      {longSection, "RN:L-3", "#P", "モミ,T1:3", "#E"},
                      Tagged("L-4", "", two)}))},
        {"binary junk", Kind::Tagged, Junk(7)},
        {"binary junk 2", Kind::Tagged, Junk(8), 2},
        {"empty file", Kind::Tagged, ""},
    };
}

std::vector<SplitCase> UntaggedCases() {
    const Lines plants{"モミ,1,2,,,,,1", "ササ,,,,,,,+", "モミ,x"};
    const Lines current = Join({UntaggedHeader("#N"), Untagged("N-1", "1", plants),
                                Untagged("N-2", "", plants), Untagged("N-3", "5", plants),
                                Untagged("N-4", "", plants), Untagged("N-5", "3", plants)});
    const Lines old = Join({UntaggedOld("O-1", "3", plants), UntaggedOld("O-2", "1", plants),
                            UntaggedOld("O-3", "7", plants)});
    Lines shortSite{"#S", "20240501", "S-2", "#P", "モミ,1"};
    return {
        {"current layout", Kind::Untagged, FileOf(current)},
        {"current layout, CR only", Kind::Untagged, FileOf(current, "\r"), 3},
        {"older layout by header", Kind::Untagged, FileOf(Join({UntaggedHeader("#T"), old}))},
        {"older layout from the import before", Kind::Untagged, FileOf(old), 5, true},
        {"count carried, no header", Kind::Untagged,
         FileOf(Join({Untagged("C-1", "1", plants), Untagged("C-2", "", plants),
                      Untagged("C-3", "", plants)}))},
        {"short site part and no end", Kind::Untagged,
         FileOf(Join(
             {Untagged("S-1", "2", plants), shortSite, Untagged("S-3", "", plants), {"#S", "x"}}))},
        {"binary junk", Kind::Untagged, Junk(9)},
    };
}

// The first byte of each line that starts a relevé section, from the line breaks alone.
std::vector<std::uint64_t> SectionLines(const std::string& bytes) {
    std::vector<std::uint64_t> starts;
    for (std::size_t p = 0; p < bytes.size(); ++p) {
        const bool lineStart =
            p == 0 || bytes[p - 1] == '\n' || (bytes[p - 1] == '\r' && bytes[p] != '\n');
        if (lineStart && bytes.compare(p, 2, "#S") == 0) starts.push_back(p);
    }
    return starts;
}

struct Checked {
    ImportCheck check;
    CheckSplitTrace split;
    UntaggedLayout layout = UntaggedLayout::Current;
    std::vector<std::pair<ReadStatus, long long>> reads;  // the import that follows
};

Checked CheckFile(const SplitCase& c, LineReader& in, const CheckSplit& split) {
    TaggedReader tagged;
    TextReader untagged;
    if (c.oldLayout) untagged.SetLayout(UntaggedLayout::Old);
    ImportFormat& format = c.kind == Kind::Tagged ? static_cast<ImportFormat&>(tagged)
                                                  : static_cast<ImportFormat&>(untagged);
    format.SetCheckSplit(split);
    Checked out;
    out.check = format.Check(in, c.layerCount);
    out.split = format.LastCheckSplit();
    out.layout = untagged.layout();
    // The check leaves the file at its start for the import.
    const ReaderStart start{SJIS::Ascii("5"), SJIS::Ascii("2"), "20250101"};
    for (std::size_t i = 0; i < c.bytes.size() + 10; ++i) {
        ReadResult read = format.ReadOne(in, start);
        out.reads.emplace_back(read.status, read.releve.line);
        if (read.status == ReadStatus::End || read.status == ReadStatus::Stopped) break;
    }
    return out;
}

Checked CheckFile(const SplitCase& c, const std::string& path, const CheckSplit& split) {
    LineReader in(path);
    return CheckFile(c, in, split);
}

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

std::vector<std::string> Bytes(const std::vector<SJIS>& lines) {
    std::vector<std::string> out;
    for (const SJIS& line : lines) out.push_back(line.bytes());
    return out;
}

void ExpectSame(const Checked& onePass, const Checked& split, const std::string& label) {
    EXPECT_EQ(Bytes(split.check.lines), Bytes(onePass.check.lines)) << label;
    EXPECT_EQ(split.check.releves, onePass.check.releves) << label;
    EXPECT_EQ(split.check.findings, onePass.check.findings) << label;
    EXPECT_EQ(split.check.fatal, onePass.check.fatal) << label;
    EXPECT_EQ(split.check.headerFound, onePass.check.headerFound) << label;
    EXPECT_TRUE(split.check.header == onePass.check.header) << label;
    EXPECT_EQ(split.check.layerCount, onePass.check.layerCount) << label;
    EXPECT_TRUE(split.check == onePass.check) << label;
    EXPECT_EQ(split.layout, onePass.layout) << label;
    EXPECT_EQ(split.reads, onePass.reads) << label;
}

TEST(SplitCheck, GivesWhatOnePassGivesAtEveryRelevéBoundary) {
    TempDir dir;
    std::vector<SplitCase> cases = TaggedCases();
    for (SplitCase& c : UntaggedCases()) cases.push_back(std::move(c));
    for (const SplitCase& c : cases) {
        const std::string path = dir.Path("import.txt");
        WriteFileBytes(path, c.bytes);
        const Checked onePass = CheckFile(c, path, CheckSplit{kNever, std::nullopt});
        ASSERT_FALSE(onePass.split.at) << c.name;
        ASSERT_GT(onePass.check.lines.size(), 0u) << c.name;
        const std::vector<std::uint64_t> cuts = SectionLines(c.bytes);
        for (std::uint64_t cut : cuts) {
            const std::string label = std::string(c.name) + ", cut at " + std::to_string(cut);
            const Checked split = CheckFile(c, path, CheckSplit{0, cut});
            ASSERT_EQ(split.split.at, cut) << label;
            ExpectSame(onePass, split, label);
        }
        // Cut as a large file is: at the first section line past the middle.
        const Checked middle = CheckFile(c, path, CheckSplit{0, std::nullopt});
        EXPECT_EQ(middle.split.at.has_value(), !cuts.empty() && cuts.back() >= c.bytes.size() / 2)
            << c.name;
        ExpectSame(onePass, middle, std::string(c.name) + ", cut past the middle");
    }
}

// The second half starts with the editor's count. When a relevé of it states no count and the
// first half ends with another one, the second half is checked again with that one.
TEST(SplitCheck, ChecksTheSecondHalfAgainOnlyWhenItsStartingCountWasWrong) {
    const Lines two{"モミ,T1:3", "ササ,H1:+"};
    const Lines plants{"モミ,1,2,,,,,1"};
    struct CountCase {
        const char* name;
        Kind kind;
        Lines lines;
        int layerCount;
        bool repeated;
    };
    const std::vector<CountCase> cases = {
        {"tagged, count 2 carried", Kind::Tagged,
         Join({Tagged("A", "2", two), Tagged("B", "", two)}), 5, true},
        {"tagged, the editor's count carried", Kind::Tagged,
         Join({Tagged("A", "2", two), Tagged("B", "", two)}), 2, false},
        {"tagged, count stated", Kind::Tagged,
         Join({Tagged("A", "2", two), Tagged("B", "3", two), Tagged("C", "", two)}), 5, false},
        {"untagged, count 1 carried", Kind::Untagged,
         Join({Untagged("A", "1", plants), Untagged("B", "", plants)}), 5, true},
        {"untagged, count stated", Kind::Untagged,
         Join({Untagged("A", "1", plants), Untagged("B", "3", plants)}), 5, false},
    };
    TempDir dir;
    const std::string path = dir.Path("import.txt");
    for (const CountCase& c : cases) {
        const SplitCase file{c.name, c.kind, FileOf(c.lines), c.layerCount};
        WriteFileBytes(path, file.bytes);
        const std::uint64_t second = SectionLines(file.bytes).at(1);
        const Checked split = CheckFile(file, path, CheckSplit{0, second});
        ASSERT_EQ(split.split.at, second) << c.name;
        EXPECT_EQ(split.split.tailRepeated, c.repeated) << c.name;
        ExpectSame(CheckFile(file, path, CheckSplit{kNever, std::nullopt}), split, c.name);
    }
}

TEST(SplitCheck, SplitsOnlyFilesOfTheThresholdAndAbove) {
    TempDir dir;
    const SplitCase c{
        "two relevés", Kind::Tagged,
        FileOf(Join({Tagged("A", "2", {"モミ,T1:3"}), Tagged("B", "5", {"ササ,H:+"})}))};
    const std::string path = dir.Path("import.txt");
    WriteFileBytes(path, c.bytes);
    const std::uint64_t size = c.bytes.size();
    EXPECT_TRUE(CheckFile(c, path, CheckSplit{size, std::nullopt}).split.at);
    EXPECT_FALSE(CheckFile(c, path, CheckSplit{size + 1, std::nullopt}).split.at);
    // Of a stream there is no second reader: one pass, whatever the threshold.
    std::istringstream stream(c.bytes);
    LineReader in(stream);
    const Checked fromStream = CheckFile(c, in, CheckSplit{0, std::nullopt});
    EXPECT_FALSE(fromStream.split.at);
    ExpectSame(CheckFile(c, path, CheckSplit{kNever, std::nullopt}), fromStream, c.name);
    // A reader opened inside the file is checked from there, in one pass.
    LineReader inside(path, SectionLines(c.bytes).at(1));
    const Checked fromInside = CheckFile(c, inside, CheckSplit{0, std::nullopt});
    EXPECT_FALSE(fromInside.split.at);
    EXPECT_EQ(fromInside.check.releves, 1);
}

// Whatever byte the search starts from, the split line is the first section line at or after
// it, with CR LF, CR and LF line breaks and empty lines side by side.
TEST(SplitCheck, FindsTheFirstSectionLineFromAnyByte) {
    const std::string bytes =
        "#S\r\n#P\r\n#S\r#E\n#S\n\r\n#Sx\r\r#S\n\n#S\r\n\r#S\r\nx#S\r\n#E\r#S";
    TempDir dir;
    const std::string path = dir.Path("import.txt");
    WriteFileBytes(path, bytes);
    const std::vector<std::uint64_t> starts = SectionLines(bytes);
    ASSERT_EQ(starts.size(), 8u);
    for (std::uint64_t from = 0; from <= bytes.size() + 1; ++from) {
        std::optional<std::uint64_t> expected;
        for (std::uint64_t s : starts) {
            if (s >= from) {
                expected = s;
                break;
            }
        }
        EXPECT_EQ(FindSplitLine(path, from), expected) << "from " << from;
    }
}

}  // namespace
}  // namespace kep::testing
