// Both writers and the older untagged layout against files checked byte for byte.
// KEP_UPDATE_GOLDEN=1 rewrites the expected files from the current output; read the diff
// before committing one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "store_fixture.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/text_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

// Builds a small database of relevés, exports it with the tagged and untagged writers, and
// compares the output byte for byte with expected files in the test data directory. A third test
// imports a file in the older untagged layout and writes it back out in the current one.
// ExpectGolden is the one place where output meets an expected file. With KEP_UPDATE_GOLDEN set,
// it first overwrites that file with the actual output, so the comparison after it passes and the
// data diff is what must be read. ExportOf builds a new database in its own temporary directory on
// each call.
std::string DataPath(const std::string& name) {
    return std::string(KEP_TEST_DATA) + "/" + name;
}

void ExpectGolden(const std::string& actual, const std::string& expectedFile) {
    // The write comes before the read. In update mode the file compared is therefore the one just
    // written.
    if (std::getenv("KEP_UPDATE_GOLDEN") != nullptr) WriteFileBytes(expectedFile, actual);
    std::string expected = FileBytes(expectedFile);
    // An empty expected file stops the test before the comparison, so empty output can never pass
    // against it.
    ASSERT_FALSE(expected.empty()) << "missing " << expectedFile;
    EXPECT_EQ(actual, expected) << "differs from " << expectedFile;
}

// Five-layer relevé with Japanese text, a deleted one, a two-layer relevé whose remark
// holds a line break, a seven-layer relevé with blanks and "×" in names, a presence list.
std::unique_ptr<Database> GoldenDatabase(const std::string& path, ItemNames& items) {
    items = ItemNames::Defaults();
    // The location item gets a Japanese name, so each export's header carries Shift-JIS text.
    // `items` is handed back so the export header uses these same names.
    items.names[kLC] = ToSjis("地名");
    auto db = std::make_unique<Database>();
    EXPECT_TRUE(db->CreateDatabase(path, items));
    AppendReleve(*db, {{{kCR, "20240501"},
                        {kED, "20240502"},
                        {kRN, "TK-01"},
                        {kLC, "高尾山"},
                        {kLA, "T3537300"},
                        {kLO, "13914200"},
                        {kEL, "600"},
                        {kNS, "3"},
                        {kEX, "山田"},
                        {kRM, "尾根筋のモミ林"}},
                       5,
                       {{"モミ", {"3", "", "+", "", ""}},
                        {"アオキ", {"", "", "2", "+", ""}},
                        {"ジュウモンジシダ", {"", "", "", "12", "r"}}}});
    AppendReleve(*db, JapaneseReleve("DEL", 5, 2));
    // Record 2 is appended and then marked deleted, so it is left out. Of the five records, only
    // four are written, which ExportOf checks.
    EXPECT_EQ(db->MarkDeleted(2, DeletedSiteBlock("20240601", '5', '2')), StoreError::None);
    // The remark holds a CR LF inside one field. This shows how the writers put a line break that
    // sits inside a value.
    AppendReleve(*db, {{{kCR, "20240503"},
                        {kED, "20240503"},
                        {kRN, "TK-03"},
                        {kLA, "W3537310"},
                        {kNS, "2"},
                        {kRM, "上部\r\n下部"}},
                       2,
                       {{"ススキ", {"4", "+"}}, {"コケ sp.", {"", "2"}}}});
    AppendReleve(*db, {{{kCR, "20240504"}, {kED, "20240504"}, {kRN, "TK-04"}, {kNS, "2"}},
                       7,
                       {{"Carex sp. 1", {"", "", "", "", "+", "", ""}},
                        {"ヤマザクラ×", {"1", "2", "+", "r", "", "+", "*"}}}});
    // No layers, kDM set to "1" and plants with no dominance values form the presence list.
    AppendReleve(*db, {{{kCR, "20240505"}, {kED, "20240505"}, {kRN, "TK-05"}, {kDM, "1"}},
                       0,
                       {{"ツツジ", {}}, {"ネザサ", {}}}});
    return db;
}

std::string ExportOf(bool tagged) {
    TempDir dir;
    ItemNames items;
    auto db = GoldenDatabase(dir.Path("golden.kpx"), items);
    // The header carries "5" as layer text and "2" as dom text. These are the same two values that
    // the older-layout test passes on to its ReaderStart.
    ExportHeader header{items, SJIS::Ascii("5"), SJIS::Ascii("2")};
    std::string out = dir.Path("out.txt");
    // The range 1 to RecordCount covers all five records, the deleted one included. `written`
    // counts only the four live ones.
    ExportResult result = tagged ? WriteTaggedFile(*db, 1, db->RecordCount(), header, out)
                                 : WriteTextFile(*db, 1, db->RecordCount(), header, out);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, 4);
    return FileBytes(out);
}

TEST(Golden, TaggedWriter) {
    ExpectGolden(ExportOf(true), DataPath("tagged_export/expected.txt"));
}

TEST(Golden, UntaggedWriter) {
    ExpectGolden(ExportOf(false), DataPath("untagged_export/expected.txt"));
}

// A file in the older layout, imported into an empty database and written out again in
// the current layout.
TEST(Golden, OlderUntaggedLayoutReadsIntoTheCurrentOne) {
    TempDir dir;
    Database db;
    ASSERT_TRUE(db.CreateDatabase(dir.Path("old.kpx"), ItemNames::Defaults()));
    std::istringstream file(FileBytes(DataPath("untagged_old_layout/input.txt")));
    LineReader in(file);
    TextReader reader;
    // The header decides the layout. 5 is the layer count the check starts with.
    ImportCheck check = reader.ReadTextHeader(in, 5);
    EXPECT_EQ(reader.layout(), UntaggedLayout::Old);
    EXPECT_FALSE(check.fatal);
    ItemNames items = ItemNames::Defaults();
    // Item names found in the file's header replace the defaults, so the rewritten file carries
    // them.
    check.header.ApplyTo(items);
    ASSERT_TRUE(check.header.layerText.has_value());
    // The file's own layer and dom text become the import's start values, with "20250101" as the
    // date string.
    ReaderStart start{*check.header.layerText, *check.header.domText, "20250101"};
    ImportRun run =
        ImportAll(reader, in, start, db);
    EXPECT_EQ(run.imported, 2);
    std::string out = dir.Path("out.txt");
    ASSERT_TRUE(
        WriteTextFile(db, 1, db.RecordCount(), {items, start.layerText, start.domText}, out).ok);
    ExpectGolden(FileBytes(out), DataPath("untagged_old_layout/expected.txt"));
    // A second check over the same bytes runs with the reader already set to the older layout. It
    // lists one heading per relevé with its ns value, then the end marker.
    std::vector<std::string> lines =
        TraceImport(reader, FileBytes(DataPath("untagged_old_layout/input.txt"))).CheckLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"OLD-1 ns=2", "OLD-2 ns=1", "－検査終了－"}));
}

}  // namespace
}  // namespace kep::testing
