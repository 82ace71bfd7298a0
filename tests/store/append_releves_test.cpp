#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "store/database.h"
#include "store_fixture.h"

namespace kep {
namespace {

using testing::FileBytes;
using testing::MakeDatabase;
using testing::MakeReleve;
using testing::TempDir;

std::vector<Releve*> Pointers(const std::vector<std::unique_ptr<Releve>>& releves) {
    std::vector<Releve*> out;
    for (const auto& r : releves) out.push_back(r.get());
    return out;
}

// Plant counts around the sub record boundaries, and the longest chain.
std::vector<std::unique_ptr<Releve>> MixedReleves() {
    std::vector<std::unique_ptr<Releve>> releves;
    int k = 0;
    for (int plants : {1, 12, 13, 24, 25, 360, 7}) {
        releves.push_back(MakeReleve(plants, "R" + std::to_string(++k)));
    }
    return releves;
}

// A batch writes the very bytes that one WriteReleve after the other writes.
TEST(AppendReleves, WritesWhatSingleAppendsWrite) {
    TempDir dir;
    auto single = MakeDatabase(dir.Path("single.kpx"), 2, 3);
    auto batched = MakeDatabase(dir.Path("batched.kpx"), 2, 3);
    auto one = MixedReleves();
    for (auto& r : one) {
        ASSERT_EQ(single->WriteReleve(single->RecordCount() + 1, *r), StoreError::None);
    }
    auto many = MixedReleves();
    const Database::AppendResult result = batched->AppendReleves(Pointers(many));
    EXPECT_EQ(result.written, many.size());
    EXPECT_EQ(result.error, StoreError::None);
    EXPECT_EQ(FileBytes(dir.Path("batched.kpx")), FileBytes(dir.Path("single.kpx")));
    EXPECT_EQ(FileBytes(dir.Path("batched.kep")), FileBytes(dir.Path("single.kep")));
    EXPECT_EQ(batched->RecordCount(), 9);
    EXPECT_EQ(batched->LastWritten(), 9);
    for (std::size_t k = 0; k < many.size(); ++k) EXPECT_EQ(many[k]->chain, one[k]->chain);
    // What the counts say is what a fresh open finds.
    Database reopened;
    ASSERT_TRUE(reopened.OpenDatabase(dir.Path("batched.kpx")));
    EXPECT_EQ(reopened.SubRecordCount(), batched->SubRecordCount());
}

// A relevé WriteReleve would refuse ends the batch before it; the ones before are stored.
TEST(AppendReleves, StopsBeforeARefusedRelevé) {
    TempDir dir;
    struct Case {
        int badPlants;
        StoreError error;
    };
    for (const Case& c : {Case{0, StoreError::EmptyAppend}, Case{361, StoreError::TooManyPlants}}) {
        auto db = MakeDatabase(dir.Path("refused.kpx"), 1, 3);
        auto releves = MixedReleves();
        releves[3]->plantCount = c.badPlants;
        const Database::AppendResult result = db->AppendReleves(Pointers(releves));
        EXPECT_EQ(result.written, 3u);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(db->RecordCount(), 4);
        Releve back;
        EXPECT_EQ(db->ReadReleve(4, back), 13);
    }
}

TEST(AppendReleves, StopsWhereTheIndexWouldOverflow) {
    TempDir dir;
    auto db = MakeDatabase(dir.Path("full.kpx"), 1, 3);
    db->CloseDatabase();
    // A sparse sub file that already holds sub record 999996: three more fit.
    ASSERT_EQ(truncate(dir.Path("full.kep").c_str(), static_cast<off_t>(kSubRecordSize) * 999997),
              0);
    ASSERT_TRUE(db->OpenDatabase(dir.Path("full.kpx")));
    auto releves = MixedReleves();  // 1, 1 and 2 sub records, then 2
    const Database::AppendResult result = db->AppendReleves(Pointers(releves));
    EXPECT_EQ(result.written, 2u);
    EXPECT_EQ(result.error, StoreError::IndexFull);
    EXPECT_EQ(db->SubRecordCount(), 999998);
}

// Another program's appends between two batches: each batch takes the records after them.
TEST(AppendReleves, BatchesFollowAppendsOfAnotherWriter) {
    TempDir dir;
    auto db = MakeDatabase(dir.Path("shared.kpx"), 1, 3);
    Database other;
    ASSERT_TRUE(other.OpenDatabase(dir.Path("shared.kpx")));
    auto first = MixedReleves();
    ASSERT_EQ(db->AppendReleves(Pointers(first)).written, first.size());
    auto theirs = MakeReleve(30, "THEIRS");
    ASSERT_EQ(other.WriteReleve(other.RecordCount() + 1, *theirs), StoreError::None);
    auto second = MixedReleves();
    ASSERT_EQ(db->AppendReleves(Pointers(second)).written, second.size());
    EXPECT_EQ(db->LastWritten(), 1 + 7 + 1 + 7);
    Database check;
    ASSERT_TRUE(check.OpenDatabase(dir.Path("shared.kpx")));
    Releve r;
    EXPECT_EQ(check.ReadReleve(9, r), 30);
    const int plants[] = {1, 12, 13, 24, 25, 360, 7};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(check.ReadReleve(2 + k, r), plants[k]);
        EXPECT_EQ(check.ReadReleve(10 + k, r), plants[k]);
    }
}

}  // namespace
}  // namespace kep
