/*
 * Exercises the two-file relevé store: a main file of 256-byte records whose last eight bytes hold
 * a six-digit head index and CR/LF, and a sub file of 512-byte records, each holding twelve
 * 42-byte plant entries followed by a six-digit link and CR/LF. Tests build databases with the
 * fixture helpers, call Database's write, delete and read methods, then compare raw file bytes
 * through RecordAt and FileBytes. A rewrite reuses the chain carried in the Releve, so each
 * rewrite test copies a chain from an earlier write or read before calling WriteReleve. Relevé and
 * sub record numbers start at 1; record 0 of each file is written by CreateDatabase.
 */
#include "store/database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/inspect.h"
#include "store_fixture.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

using testing::FileBytes;
using testing::MakeDatabase;
using testing::MakeReleve;
using testing::PlantName;
using testing::RecordAt;
using testing::TempDir;

// Short aliases used as the record strides passed to RecordAt.
constexpr std::size_t kMain = kMainRecordSize, kSub = kSubRecordSize;
// One empty plant entry: a 28-byte name plus 14 bytes of layer codes, all spaces; twelve of them
// fill bytes 0..503 of a sub record.
const std::string kBlankEntry(42, ' ');

std::string IndexOf(const std::string& record) {
    // The six-digit index sits just before the closing CR/LF; for a 512-byte sub record that is
    // bytes 504..509.
    return record.substr(record.size() - 8, 6);
}

// Expected bytes of a sub record: plants first..first+11 of a MakeReleve relevé with `plants`.
std::string ExpectedSub(int first, int plants, const std::string& next) {
    std::string bytes;
    // Each sub record holds exactly twelve entries, so ExpectedSub(13, 25, ...) covers plants
    // 13..24 and ExpectedSub(25, 25, ...) holds plant 25 followed by eleven blank entries.
    for (int i = first; i < first + 12; ++i) {
        if (i > plants) {
            bytes += kBlankEntry;
        } else {
            // A named entry is the fixture's plant name padded to 28 bytes, followed by the same
            // 14 bytes of layer codes for every plant.
            bytes += PadRightTo(PlantName(i), 28).bytes() + " 1 1 1   1   1";
        }
    }
    // next is the link to the following sub record, "000000" on the last one of a chain.
    return bytes + next + "\r\n";
}

// Each test gets a fresh temporary directory; path and sub name the main and sub files of one
// database, which differ only in extension.
class DatabaseTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string path = dir.Path("test.kpx");
    std::string sub = dir.Path("test.kep");
};

// CreateDatabase is given a .txt name yet writes test.kpx and test.kep. The new main file is only
// the banner, whose text fills bytes 95..247 after a "; " separator; the sub file is only record
// 0, and both end with a zero index.
TEST_F(DatabaseTest, CreateWritesBannerAndItemHeader) {
    Database db;
    ASSERT_TRUE(db.CreateDatabase(dir.Path("test.txt"), ItemNames::Defaults()));
    std::string main = FileBytes(path);
    ASSERT_EQ(main.size(), 256u);
    EXPECT_EQ(FileBytes(sub).size(), 512u);
    EXPECT_EQ(main.substr(95, 153),
              "the first 248 bytes are Locality description  followed 6 bytes record index and "
              "2 bytes of cr/lf; record index points the head record of plant data.*****");
    EXPECT_EQ(main.substr(93, 2), "; ");
    EXPECT_EQ(main.substr(248), "000000\r\n");
    EXPECT_EQ(RecordAt(sub, kSub, 0).substr(504), "000000\r\n");
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_EQ(db.SubRecordCount(), 0);
}

TEST_F(DatabaseTest, AppendRewriteChainsByteForByte) {
    // Twenty-five plants need ceil(25/12) = 3 sub records, numbered 1..3 and linked 1→2→3→0, with
    // main record 1 pointing at record 1.
    auto db = MakeDatabase(path, 0, 0);
    auto r = MakeReleve(25);
    ASSERT_EQ(db->WriteReleve(1, *r), StoreError::None);
    EXPECT_EQ(db->RecordCount(), 1);
    EXPECT_EQ(db->SubRecordCount(), 3);
    std::string main1 = RecordAt(path, kMain, 1);
    // The first 248 bytes of a main record are the relevé's site block, stored as given.
    EXPECT_EQ(main1.substr(0, 248), std::string(r->site.bytes.begin(), r->site.bytes.end()));
    EXPECT_EQ(main1.substr(248), "000001\r\n");
    EXPECT_EQ(RecordAt(sub, kSub, 1), ExpectedSub(1, 25, "000002"));
    EXPECT_EQ(RecordAt(sub, kSub, 2), ExpectedSub(13, 25, "000003"));
    EXPECT_EQ(RecordAt(sub, kSub, 3), ExpectedSub(25, 25, "000000"));

    // 30 plants fit the same three records: overwritten in place.
    auto r30 = MakeReleve(30);
    // Copying the chain makes this a rewrite of the sub records already used by relevé 1.
    r30->chain = r->chain;
    ASSERT_EQ(db->WriteReleve(1, *r30), StoreError::None);
    EXPECT_EQ(db->SubRecordCount(), 3);
    EXPECT_EQ(RecordAt(sub, kSub, 3), ExpectedSub(25, 30, "000000"));

    // 40 plants: record 4 appended after the three reused ones.
    auto r40 = MakeReleve(40);
    r40->chain = r30->chain;
    ASSERT_EQ(db->WriteReleve(1, *r40), StoreError::None);
    EXPECT_EQ(db->SubRecordCount(), 4);
    // Record 3 is rewritten with a link to the new record 4 in place of 000000.
    EXPECT_EQ(IndexOf(RecordAt(sub, kSub, 3)), "000004");
    EXPECT_EQ(RecordAt(sub, kSub, 4), ExpectedSub(37, 40, "000000"));
    // ReadReleve returns the plant count and also fills r->chain, which the 10-plant rewrite below
    // copies.
    EXPECT_EQ(db->ReadReleve(1, *r), 40);

    // 10 plants: only record 1 written, ending the chain; 2..4 stay unreferenced.
    std::string before2 = RecordAt(sub, kSub, 2);
    auto r10 = MakeReleve(10);
    r10->chain = r->chain;
    ASSERT_EQ(db->WriteReleve(1, *r10), StoreError::None);
    EXPECT_EQ(RecordAt(sub, kSub, 1), ExpectedSub(1, 10, "000000"));
    // Record 2 keeps its old bytes but no main record reaches it any more.
    EXPECT_EQ(RecordAt(sub, kSub, 2), before2);
    EXPECT_EQ(db->SubRecordCount(), 4);
    EXPECT_EQ(db->ReadReleve(1, *r), 10);

    // A new relevé takes numbers after the highest, never an unreferenced record.
    auto second = MakeReleve(13, "R2");
    // Thirteen plants take two records, numbered 5 and 6 after the highest existing number 4, so
    // record 6 carries only plant 13.
    ASSERT_EQ(db->WriteReleve(2, *second), StoreError::None);
    EXPECT_EQ(RecordAt(path, kMain, 2).substr(248, 6), "000005");
    EXPECT_EQ(RecordAt(sub, kSub, 6), ExpectedSub(13, 13, "000000"));
    EXPECT_EQ(db->SubRecordCount(), 6);
}

TEST_F(DatabaseTest, ChainLengthsAtRecordBoundaries) {
    // Each pair is a plant count and the sub records its chain needs, ceil(plants/12): 13 needs 2,
    // 25 needs 3, 360 needs 30.
    const struct {
        int plants;
        long long subRecords;
    } cases[] = {{1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}, {360, 30}};
    for (const auto& c : cases) {
        // The database is recreated at the same path for each case, so the chain starts at sub
        // record 1 and ends at record c.subRecords.
        auto db = MakeDatabase(path, 0, 0);
        auto r = MakeReleve(c.plants);
        ASSERT_EQ(db->WriteReleve(1, *r), StoreError::None) << c.plants;
        EXPECT_EQ(db->SubRecordCount(), c.subRecords) << c.plants;
        EXPECT_EQ(IndexOf(RecordAt(sub, kSub, c.subRecords)), "000000") << c.plants;
        Releve back;
        EXPECT_EQ(db->ReadReleve(1, back), c.plants);
        for (int i = c.plants + 1; i < kPlantArraySize; ++i) {
            ASSERT_TRUE(back.plants[i].IsBlankName()) << i;
        }
    }
}

TEST_F(DatabaseTest, RefusedWritesLeaveFilesUnchanged) {
    // One relevé of three plants; it is deleted first so that the DeletedRewrite case below has a
    // target, and the file snapshots are taken after the delete.
    auto db = MakeDatabase(path, 1, 3);
    Releve deleted;
    ASSERT_EQ(db->MarkDeleted(1, DeletedSiteBlock("20240101", '5', '2')), StoreError::None);
    ASSERT_EQ(db->ReadReleve(1, deleted), -1);
    std::string mainBefore = FileBytes(path), subBefore = FileBytes(sub);

    // 361 plants is one more than the largest count accepted in ChainLengthsAtRecordBoundaries.
    auto tooMany = MakeReleve(361);
    EXPECT_EQ(db->WriteReleve(2, *tooMany), StoreError::TooManyPlants);
    auto none = MakeReleve(0);
    // Appending a relevé with no plants is refused, unlike a rewrite without plants, which
    // RewriteWithoutPlantsKeepsTheOldChain shows succeeding.
    EXPECT_EQ(db->WriteReleve(2, *none), StoreError::EmptyAppend);
    auto edit = MakeReleve(5);
    edit->chain = deleted.chain;
    EXPECT_EQ(db->WriteReleve(1, *edit), StoreError::DeletedRewrite);
    // Unchanged files show that each refusal is decided before anything is written.
    EXPECT_EQ(FileBytes(path), mainBefore);
    EXPECT_EQ(FileBytes(sub), subBefore);
}

TEST_F(DatabaseTest, SixDigitIndexCeilingIsRefusedBeforeWriting) {
    auto db = MakeDatabase(path, 1, 3);
    // Closed so the sub file can be resized; reopening counts sub records from the new size.
    db->CloseDatabase();
    // A sparse sub file that already holds sub record 999998.
    ASSERT_EQ(truncate(sub.c_str(), static_cast<off_t>(kSub) * 999999), 0);
    ASSERT_TRUE(db->OpenDatabase(path));
    auto one = MakeReleve(5);
    ASSERT_EQ(db->WriteReleve(2, *one), StoreError::None);  // takes 999999
    EXPECT_EQ(RecordAt(path, kMain, 2).substr(248, 6), "999999");
    auto next = MakeReleve(5);
    // Relevé 3 would need record 1000000, which has seven digits, so it is refused and RecordCount
    // stays 2.
    EXPECT_EQ(db->WriteReleve(3, *next), StoreError::IndexFull);
    EXPECT_EQ(db->RecordCount(), 2);
    // Extending a chain past the ceiling is refused too, and leaves the relevé as it was.
    Releve r;
    ASSERT_EQ(db->ReadReleve(2, r), 5);
    // Twenty plants need a second sub record, again past 999999.
    auto longer = MakeReleve(20);
    longer->chain = r.chain;
    EXPECT_EQ(db->WriteReleve(2, *longer), StoreError::IndexFull);
    EXPECT_EQ(db->ReadReleve(2, r), 5);
}

TEST_F(DatabaseTest, ReadOnlyDatabaseIsNeverWritten) {
    // Two relevés of three plants; the main file is made read-only before this Database opens it,
    // and opening still succeeds.
    MakeDatabase(path, 2, 3);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::string mainBefore = FileBytes(path), subBefore = FileBytes(sub);
    Database db;
    ASSERT_TRUE(db.OpenDatabase(path));
    EXPECT_TRUE(db.IsReadOnly());
    Releve r;
    ASSERT_EQ(db.ReadReleve(1, r), 3);
    // Both a rewrite of relevé 1 and an append as relevé 3 are refused, as are deletion and the
    // item header write.
    EXPECT_EQ(db.WriteReleve(1, r), StoreError::ReadOnly);
    EXPECT_EQ(db.WriteReleve(3, r), StoreError::ReadOnly);
    EXPECT_EQ(db.MarkDeleted(1, DeletedSiteBlock("20240101", '5', '2')), StoreError::ReadOnly);
    EXPECT_FALSE(db.WriteItemHeader(ItemNames::Defaults()));
    EXPECT_EQ(FileBytes(path), mainBefore);
    EXPECT_EQ(FileBytes(sub), subBefore);
}

TEST_F(DatabaseTest, DeleteMarksOnlyTheMainRecord) {
    // Three relevés of five plants; deletion changes only main record 2, so the sub file and
    // RecordCount stay as they were.
    auto db = MakeDatabase(path, 3, 5);
    std::string subBefore = FileBytes(sub);
    ASSERT_EQ(db->MarkDeleted(2, DeletedSiteBlock("20240615", '5', '2')), StoreError::None);
    EXPECT_EQ(db->RecordCount(), 3);
    EXPECT_EQ(FileBytes(sub), subBefore);
    std::string main2 = RecordAt(path, kMain, 2);
    // The deleted site block holds the given date twice in bytes 0..15, blanks up to the six-byte
    // field at 152 that ends in the two given characters, and a fixed remark padded to 80 bytes in
    // the RM field ending at 248.
    EXPECT_EQ(main2.substr(0, 16), "2024061520240615");
    EXPECT_EQ(main2.substr(16, 136), std::string(136, ' '));
    EXPECT_EQ(main2.substr(152, 6), "   052");
    EXPECT_EQ(main2.substr(168, 80), PadRightTo(ToSjis("消去されたレコード"), 80).bytes());
    // Index 000000 detaches the chain from the main record while its sub records stay on disk.
    EXPECT_EQ(main2.substr(248), "000000\r\n");
    Releve r;
    // Reads return -1 for a deleted relevé, for number 0 and for numbers past the last main
    // record.
    EXPECT_EQ(db->ReadReleve(2, r), -1);
    EXPECT_EQ(db->ReadReleve(1, r), 5);
    EXPECT_EQ(db->ReadReleve(3, r), 5);
    EXPECT_EQ(db->ReadReleve(0, r), -1);  // the banner
    EXPECT_EQ(db->ReadReleve(4, r), -1);  // beyond the file
}

TEST_F(DatabaseTest, EmptySubFileMeansNoRelevés) {
    // Five relevés of two plants; cutting the sub file back to record 0 alone makes RecordCount
    // report 0 while MainRecords still counts five main records.
    auto db = MakeDatabase(path, 5, 2);
    db->CloseDatabase();
    ASSERT_EQ(truncate(sub.c_str(), static_cast<off_t>(kSub)), 0);
    ASSERT_TRUE(db->OpenDatabase(path));
    EXPECT_EQ(db->RecordCount(), 0);
    EXPECT_EQ(db->MainRecords(), 5);
}

TEST_F(DatabaseTest, RewriteWithoutPlantsKeepsTheOldChain) {
    // The rewrite carries no plants but keeps the old chain, so only the site block changes: five
    // plants stay readable and RN becomes X.
    auto db = MakeDatabase(path, 1, 5);
    Releve r;
    ASSERT_EQ(db->ReadReleve(1, r), 5);
    auto empty = MakeReleve(0, "X");
    empty->chain = r.chain;
    ASSERT_EQ(db->WriteReleve(1, *empty), StoreError::None);
    EXPECT_EQ(db->ReadReleve(1, r), 5);
    EXPECT_EQ(DisplayText(r.site.Field(kRN)), "X");
}

TEST_F(DatabaseTest, UntouchedBytesSurviveARewrite) {
    auto db = MakeDatabase(path, 1, 2);
    Releve r;
    ASSERT_EQ(db->ReadReleve(1, r), 2);
    // A duplicate code of code page 932 and a lead byte cut off at the field end.
    std::string cut = "\x8D\x82\x94\xF6\x8E\x52\x87\x9A";  // 高尾山 and the NEC-row ∵
    // The raw bytes go straight into the LC field and one byte of RN is overwritten; the write and
    // read must pass them through without re-encoding, so the whole site block compares equal.
    std::copy(cut.begin(), cut.end(), r.site.FieldSpan(kLC).begin());
    r.site.FieldSpan(kRN)[7] = '\x8F';  // lone lead byte
    ASSERT_EQ(db->WriteReleve(1, r), StoreError::None);
    Releve back;
    ASSERT_EQ(db->ReadReleve(1, back), 2);
    EXPECT_EQ(back.site.bytes, r.site.bytes);
}

TEST_F(DatabaseTest, OpenFailsCleanlyWithoutThePair) {
    Database db;
    // Opening fails when the main file is absent and also when the main file exists without its
    // .kep partner.
    EXPECT_FALSE(db.OpenDatabase(dir.Path("missing.kpx")));
    EXPECT_FALSE(db.IsOpen());
    testing::WriteFileBytes(dir.Path("half.kpx"), std::string(256, ' '));
    EXPECT_FALSE(db.OpenDatabase(dir.Path("half.kpx")));
    Releve r;
    // A database that never opened reads -1 and refuses writes with NotOpen.
    EXPECT_EQ(db.ReadReleve(1, r), -1);
    EXPECT_EQ(db.WriteReleve(1, r), StoreError::NotOpen);
}

TEST(FileNames, ExtensionsAreReplaced) {
    // Only the final extension is replaced; a dot in a directory name is not one, so "/a.b/data"
    // just gains .kpx. DatabaseBaseName drops directory and extension, also for non-ASCII names.
    EXPECT_EQ(MainFilePath("/a/b/data.txt"), "/a/b/data.kpx");
    EXPECT_EQ(SubFilePath("/a/b/data.kpx"), "/a/b/data.kep");
    EXPECT_EQ(MainFilePath("/a.b/data"), "/a.b/data.kpx");
    EXPECT_EQ(DatabaseBaseName("/a/b/植生.kpx"), "植生");
}

}  // namespace
}  // namespace kep

namespace kep {
namespace {

TEST(SequentialReads, SeeWritesAndLeaveNoStalePlants) {
    testing::TempDir dir;
    std::string path = dir.Path("d.kpx");
    auto db = testing::MakeDatabase(path, 0, 0);
    // Relevés of 30, 12, 1 and 25 plants are appended as numbers 1..4, so reading 2 after 1 must
    // clear entries 13..30 left by the 30-plant relevé.
    for (int plants : {30, 12, 1, 25}) {
        auto r = testing::MakeReleve(plants);
        ASSERT_EQ(db->WriteReleve(db->RecordCount() + 1, *r), StoreError::None);
    }
    db->SetSequentialReads(true);
    auto r = std::make_unique<Releve>();
    // One Releve is reused for every read, including backward steps to 1 and 3, so any entry a
    // read does not clear would show up as a stale plant.
    for (long long n : {1, 2, 3, 4, 1, 3}) {
        int count = db->ReadReleve(n, *r);
        ASSERT_GT(count, 0);
        for (int i = count + 1; i < kPlantArraySize; ++i)
            ASSERT_TRUE(r->plants[i].IsBlankName()) << n;
    }
    // A rewrite through the same database is seen by the next read.
    ASSERT_EQ(db->ReadReleve(2, *r), 12);
    auto shorter = testing::MakeReleve(3, "NEW");
    shorter->chain = r->chain;
    ASSERT_EQ(db->WriteReleve(2, *shorter), StoreError::None);
    ASSERT_EQ(db->ReadReleve(2, *r), 3);
    EXPECT_EQ(DisplayText(r->site.Field(kRN)), "NEW");
    // Entries written after a read, outside the store, are cleared by the next read too.
    r->plants[200].nam.fill('x');
    r->NoteFilled(200);
    ASSERT_EQ(db->ReadReleve(3, *r), 1);
    EXPECT_TRUE(r->plants[200].IsBlankName());
}

}  // namespace
}  // namespace kep
