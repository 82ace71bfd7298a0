/*
 * Checks the Japanese report of InspectionLines and the merging done by CombineFiles. The report
 * lists both file paths, the main and sub record counts, deleted relevés, sub records no chain
 * reaches, records reached twice or through a loop, and finally the chain of one chosen main
 * record. CombineFiles copies live relevés from another database onto the end of the current one;
 * the report then shows the copies share no sub records.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/inspect.h"
#include "store/merge.h"
#include "store_fixture.h"

namespace kep {
namespace {

using testing::MakeDatabase;
using testing::MakeReleve;
using testing::PatchRecord;
using testing::TempDir;

// Joins the Shift-JIS report lines into one UTF-8 string, each line ended by a newline, so it can
// be compared with literals.
std::string Text(const std::vector<SJIS>& lines) {
    std::string text;
    for (const auto& l : lines) text += FromSjis(l) + "\n";
    return text;
}

TEST(Inspection, ReportsDeletedUnreferencedAndTheCurrentChain) {
    TempDir dir;
    std::string path = dir.Path("d.kpx");
    // Thirteen plants take two sub records each; deleting relevé 2 leaves records 3 and 4
    // unreferenced, and the third argument picks main record 3, whose chain 5→6 ends the report.
    auto db = MakeDatabase(path, 3, 13);  // chains 1-2, 3-4, 5-6
    ASSERT_EQ(db->MarkDeleted(2, DeletedSiteBlock("20240101", '5', '2')), StoreError::None);
    EXPECT_EQ(Text(InspectionLines(*db, path, 3)),
              "メインデータファイル\n" + path + "\n\nサブデータファイル\n" + dir.Path("d.kep") +
                  "\n\nメインレコード(kpx)数 = 3\n　サブレコード(kep)数 = 6\n\n"
                  "消去されたレコード番号 2\n\n"
                  "参照の無いサブレコード No.3\n参照の無いサブレコード No.4\n\n"
                  "メインレコード No.3 の参照関係\n rec 5\n   + 6\n end\n");
}

TEST(Inspection, SingleRecordChainAndShortenedRewrite) {
    TempDir dir;
    std::string path = dir.Path("d.kpx");
    auto db = MakeDatabase(path, 1, 30);
    Releve r;
    ASSERT_EQ(db->ReadReleve(1, r), 30);
    // Shortening relevé 1 from 30 plants (records 1..3) to five writes only record 1, so records 2
    // and 3 become unreferenced and the chain shown is just rec 1.
    auto shorter = MakeReleve(5);
    shorter->chain = r.chain;
    ASSERT_EQ(db->WriteReleve(1, *shorter), StoreError::None);
    std::string text = Text(InspectionLines(*db, path, 1));
    EXPECT_NE(text.find("参照の無いサブレコード No.2\n参照の無いサブレコード No.3\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with(" rec 1\n end\n")) << text;
}

TEST(Inspection, SharedAndBrokenLinksAreReportedBeforeTheEnd) {
    TempDir dir;
    std::string path = dir.Path("d.kpx");
    MakeDatabase(path, 3, 13);
    std::string main = path, sub = dir.Path("d.kep");
    // Pointing main record 2 at sub record 1 makes records 1 and 2 reached by two relevés; linking
    // record 6 back to 5 turns relevé 3's chain into a loop, which the walk must report and still
    // close with end.
    PatchRecord(main, kMainRecordSize, 2, 248, "000001");  // shares relevé 1's chain
    PatchRecord(sub, kSubRecordSize, 6, 504, "000005");    // relevé 3 loops
    Database db;
    ASSERT_TRUE(db.OpenDatabase(path));
    std::string text = Text(InspectionLines(db, path, 3));
    EXPECT_NE(text.find("サブレコード No.1は2回、被参照\n"), std::string::npos) << text;
    EXPECT_NE(text.find("サブレコード No.2は2回、被参照\n"), std::string::npos) << text;
    EXPECT_NE(text.find("循環"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" end\n")) << text;
}

TEST(Merge, AppendsLiveRelevésWithFreshSubRecords) {
    TempDir dir;
    auto current = MakeDatabase(dir.Path("cur.kpx"), 2, 5);
    // Other holds ten relevés of 13 plants with number 4 deleted; asking for 1..10 appends the
    // nine live ones after current's two, as numbers 3..11.
    auto other = MakeDatabase(dir.Path("oth.kpx"), 10, 13);
    ASSERT_EQ(other->MarkDeleted(4, DeletedSiteBlock("20240101", '5', '2')), StoreError::None);
    MergeResult result = CombineFiles(*current, *other, 1, 10);
    EXPECT_EQ(result.appended, 9);
    EXPECT_EQ(result.error, StoreError::None);
    EXPECT_EQ(MergeMessage(result.appended), "9 レコードを連結しました");
    EXPECT_EQ(current->RecordCount(), 11);
    Releve a, b;
    ASSERT_EQ(current->ReadReleve(3, a), 13);
    ASSERT_EQ(other->ReadReleve(1, b), 13);
    // Site bytes are copied unchanged, and the report shows neither shared nor unreferenced sub
    // records, so each copied chain got new record numbers.
    EXPECT_EQ(a.site.bytes, b.site.bytes);
    std::string text = Text(InspectionLines(*current, dir.Path("cur.kpx"), 1));
    EXPECT_EQ(text.find("被参照"), std::string::npos) << text;
    EXPECT_EQ(text.find("参照の無い"), std::string::npos) << text;
}

TEST(Merge, IntoItselfAppendsCopies) {
    TempDir dir;
    std::string path = dir.Path("d.kpx");
    auto current = MakeDatabase(path, 3, 13);
    Database other;
    // A second Database opened on the same files is the source; only 1..3 are copied, so current
    // ends with six relevés.
    ASSERT_TRUE(other.OpenDatabase(path));
    MergeResult result = CombineFiles(*current, other, 1, 3);
    EXPECT_EQ(result.appended, 3);
    EXPECT_EQ(current->RecordCount(), 6);
    std::string text = Text(InspectionLines(*current, path, 6));
    EXPECT_EQ(text.find("被参照"), std::string::npos) << text;
}

TEST(Merge, StopsAtTheFirstFailureAndCountsOnlyRealAppends) {
    TempDir dir;
    std::string path = dir.Path("cur.kpx");
    auto current = MakeDatabase(path, 1, 3);
    current->CloseDatabase();
    // The sub file is sized so that 999998 is its last record: relevé 1 of other takes 999999,
    // relevé 2 fails with IndexFull, and the merge stops there with one append and failedAt 2.
    ASSERT_EQ(truncate(dir.Path("cur.kep").c_str(), static_cast<off_t>(kSubRecordSize) * 999999),
              0);
    ASSERT_TRUE(current->OpenDatabase(path));
    auto other = MakeDatabase(dir.Path("oth.kpx"), 3, 5);
    MergeResult result = CombineFiles(*current, *other, 1, 3);
    EXPECT_EQ(result.appended, 1);
    EXPECT_EQ(result.error, StoreError::IndexFull);
    EXPECT_EQ(result.failedAt, 2);
    EXPECT_EQ(current->RecordCount(), 2);
    Releve r;
    EXPECT_EQ(current->ReadReleve(1, r), 3);
    EXPECT_EQ(current->ReadReleve(2, r), 5);
}

}  // namespace
}  // namespace kep
