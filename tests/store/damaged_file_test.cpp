/*
 * Damages a small database on disk with cut files, bad main indexes, and broken, looping or
 * overlong sub record chains, then checks the outcome. ReadReleve must return the expected plant
 * count or -1, the inspection lines must still end with " end", and reading must leave both files
 * byte-identical. Two further tests check that rewriting a relevé read from a looping or overlong
 * chain writes a zero link where the chain ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "store/database.h"
#include "store/inspect.h"
#include "store_fixture.h"

namespace kep {
namespace {

using testing::FileBytes;
using testing::MakeDatabase;
using testing::PatchRecord;
using testing::TempDir;

constexpr std::size_t kMain = kMainRecordSize, kSub = kSubRecordSize;

struct Damage {
    const char* what;
    std::function<void(const std::string& main, const std::string& sub)> apply;
    // The relevé that is read after the damage and then inspected.
    long long relevé;
    int expected;  // ReadReleve's result
};

// Relevés 1..3 with 25 plants each: chains 1-2-3, 4-5-6, 7-8-9.
TEST(DamagedFiles, ReadNeverCrashesHangsOrWrites) {
    // A cut file or a bad main index gives -1. A damaged link keeps the plants read before it, at
    // 12 per full sub record: relevé 2 cut after record 4 gives 12, the loop 4→5→4 gives 24 from
    // two records, and record 7 linking to itself gives 12.
    const Damage cases[] = {
        {"main file cut inside relevé 3",
         [](auto& m, auto&) { ASSERT_EQ(truncate(m.c_str(), kMain * 3 + 100), 0); }, 3, -1},
        {"sub file cut inside the last record",
         [](auto&, auto& s) { ASSERT_EQ(truncate(s.c_str(), kSub * 9 + 7), 0); }, 3, -1},
        {"index past the end of the sub file",
         [](auto& m, auto&) { PatchRecord(m, kMain, 2, 248, "000777"); }, 2, -1},
        {"index that is not a number",
         [](auto& m, auto&) { PatchRecord(m, kMain, 2, 248, "00x004"); }, 2, -1},
        {"sub link that is not a number ends the chain",
         [](auto&, auto& s) { PatchRecord(s, kSub, 4, 504, "zzzzzz"); }, 2, 12},
        {"chain looping back on itself",
         [](auto&, auto& s) { PatchRecord(s, kSub, 5, 504, "000004"); }, 2, 24},
        {"chain linking to itself", [](auto&, auto& s) { PatchRecord(s, kSub, 7, 504, "000007"); },
         3, 12},
        {"negative link", [](auto& m, auto&) { PatchRecord(m, kMain, 1, 248, "-00001"); }, 1, -1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string main = dir.Path("d.kpx"), sub = dir.Path("d.kep");
        MakeDatabase(main, 3, 25);
        c.apply(main, sub);
        std::string mainBefore = FileBytes(main), subBefore = FileBytes(sub);
        Database db;
        ASSERT_TRUE(db.OpenDatabase(main)) << c.what;
        Releve r;
        EXPECT_EQ(db.ReadReleve(c.relevé, r), c.expected) << c.what;
        // Reads records 0 to 4, including numbers outside 1..3, to show that none of them crash or
        // hang on the damaged files.
        for (long long n = 0; n <= 4; ++n) db.ReadReleve(n, r);
        auto lines = InspectionLines(db, main, c.relevé);
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back(), SJIS::Ascii(" end")) << c.what;
        db.CloseDatabase();
        // The unchanged bytes show that reading and inspecting wrote nothing.
        EXPECT_EQ(FileBytes(main), mainBefore) << c.what;
        EXPECT_EQ(FileBytes(sub), subBefore) << c.what;
    }
}

TEST(DamagedFiles, ChainOfMoreThanThirtyRecordsIsReadUpToTheLimit) {
    TempDir dir;
    std::string main = dir.Path("d.kpx"), sub = dir.Path("d.kep");
    MakeDatabase(main, 1, 360);
    // The second file supplies one full sub record, which is appended as record 31 after the first
    // relevé's 30 records (360 plants, 12 each).
    MakeDatabase(dir.Path("e.kpx"), 1, 12);  // one more full record to link on
    std::string extra = FileBytes(dir.Path("e.kep")).substr(kSub, kSub);
    std::string subBytes = FileBytes(sub) + extra;
    testing::WriteFileBytes(sub, subBytes);
    PatchRecord(sub, kSub, 30, 504, "000031");

    Database db;
    ASSERT_TRUE(db.OpenDatabase(main));
    Releve r;
    // Reading stops at 30 records, so chain[31] stays 0 while the count read is still 360.
    EXPECT_EQ(db.ReadReleve(1, r), 360);
    EXPECT_EQ(r.chain[30], 30);
    EXPECT_EQ(r.chain[31], 0);
    auto lines = InspectionLines(db, main, 1);
    std::string text;
    for (const auto& l : lines) text += FromSjis(l) + "\n";
    EXPECT_NE(text.find("30レコードを超えています"), std::string::npos) << text;
    // A rewrite of what was read cuts the chain at 30 records and stays sound.
    ASSERT_EQ(db.WriteReleve(1, r), StoreError::None);
    // Record 30's link now reads as zeros, so the rewritten chain ends there.
    EXPECT_EQ(testing::RecordAt(sub, kSub, 30).substr(504, 6), "000000");
}

TEST(DamagedFiles, LoopIsCutSoARewriteDoesNotFollowIt) {
    TempDir dir;
    std::string main = dir.Path("d.kpx"), sub = dir.Path("d.kep");
    MakeDatabase(main, 1, 36);
    // 36 plants need three sub records, but the loop leaves only two readable, so 24 plants are
    // read.
    PatchRecord(sub, kSub, 2, 504, "000001");  // 1 -> 2 -> 1
    Database db;
    ASSERT_TRUE(db.OpenDatabase(main));
    Releve r;
    ASSERT_EQ(db.ReadReleve(1, r), 24);
    ASSERT_EQ(db.WriteReleve(1, r), StoreError::None);
    // After the rewrite, record 2 links to nothing, and a fresh read still finds the same 24
    // plants.
    EXPECT_EQ(testing::RecordAt(sub, kSub, 2).substr(504, 6), "000000");
    EXPECT_EQ(db.ReadReleve(1, r), 24);
}

}  // namespace
}  // namespace kep
