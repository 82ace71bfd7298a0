// The bulk reader of walks against ReadReleve, relevé by relevé, on a database with every
// kind of damage a chain can suffer.
#include "store/releve_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "store_fixture.h"

namespace kep {
namespace {

using testing::MakeDatabase;
using testing::MakeReleve;
using testing::PatchRecord;
using testing::TempDir;

constexpr std::size_t kMain = kMainRecordSize, kSub = kSubRecordSize;

::testing::AssertionResult SameReleve(const Releve& a, const Releve& b) {
    if (a.site.bytes != b.site.bytes) return ::testing::AssertionFailure() << "site differs";
    if (a.chain != b.chain) return ::testing::AssertionFailure() << "chain differs";
    if (a.plantCount != b.plantCount) {
        return ::testing::AssertionFailure()
               << "plant count " << a.plantCount << " vs " << b.plantCount;
    }
    for (int i = 1; i < kPlantArraySize; ++i) {
        if (a.plants[i].nam != b.plants[i].nam || a.plants[i].dom != b.plants[i].dom) {
            return ::testing::AssertionFailure() << "plant entry " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// Relevés 1..12 of 25 plants (sub records 3k-2 .. 3k), 13 of 360 plants (37..66), 14 of 25
// plants (67..69), each damaged its own way.
class ReleveScanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main_ = dir_.Path("d.kpx");
        sub_ = dir_.Path("d.kep");
        {
            auto db = MakeDatabase(main_, 12, 25);
            auto big = MakeReleve(360, "R13");
            ASSERT_EQ(db->WriteReleve(13, *big), StoreError::None);
            auto last = MakeReleve(25, "R14");
            ASSERT_EQ(db->WriteReleve(14, *last), StoreError::None);
            ASSERT_EQ(db->MarkDeleted(7, DeletedSiteBlock("20240601", '5', '2')), StoreError::None);
        }
        PatchRecord(main_, kMain, 2, 248, "000777");                   // index past the end
        PatchRecord(main_, kMain, 3, 248, "00x004");                   // index not a number
        PatchRecord(sub_, kSub, 10, 504, "zzzzzz");                    // link not a number: 12
        PatchRecord(sub_, kSub, 14, 504, "000013");                    // loop back: 24 plants
        PatchRecord(sub_, kSub, 16, 504, "000016");                    // links to itself: 12
        PatchRecord(main_, kMain, 8, 248, "-00001");                   // negative index
        PatchRecord(sub_, kSub, 25, 0, std::string(kNameWidth, ' '));  // no plants
        PatchRecord(sub_, kSub, 28, kOnespSize * 4, " ");  // leading blank: still a plant
        PatchRecord(sub_, kSub, 29, kOnespSize * 4, std::string(kNameWidth, '\t'));  // 16
        PatchRecord(sub_, kSub, 31, 504, "999999");             // chain runs off the file
        PatchRecord(sub_, kSub, 66, 504, "000001");             // a 31st record: cut at 30
        ASSERT_EQ(truncate(sub_.c_str(), kSub * 69 + 100), 0);  // 14's last record cut
        ASSERT_TRUE(db_.OpenDatabase(main_));
        ASSERT_EQ(db_.RecordCount(), 14);
    }

    // Every relevé and a number on either side, in the given order.
    void ExpectSameAsReadReleve(ReleveScan& scan, const std::vector<long long>& order) {
        auto expected = std::make_unique<Releve>();
        auto got = std::make_unique<Releve>();
        for (long long n : order) {
            const int count = db_.ReadReleve(n, *expected);
            ASSERT_EQ(scan.Read(n), count) << "relevé " << n;
            if (count < 0) continue;
            EXPECT_EQ(scan.Site(), std::string_view(expected->site.bytes.data(), kSiteBlockSize));
            ASSERT_EQ(scan.Plants().size(), kOnespSize * static_cast<std::size_t>(count));
            EXPECT_EQ(std::memcmp(scan.Plants().data(), &expected->plants[1], scan.Plants().size()),
                      0)
                << "relevé " << n;
            scan.CopyTo(*got);
            EXPECT_TRUE(SameReleve(*got, *expected)) << "relevé " << n;
        }
    }

    TempDir dir_;
    std::string main_, sub_;
    Database db_;
};

TEST_F(ReleveScanTest, JudgesEveryRelevéAsReadReleve) {
    std::vector<long long> forward, backward;
    for (long long n = 0; n <= 16; ++n) forward.push_back(n);
    backward.assign(forward.rbegin(), forward.rend());
    // Large windows, windows of one record and of a chain or two: the same answers.
    for (std::size_t window : {RecordFile::kReadAheadBytes, kSub, 3 * kSub}) {
        ReleveScan scan(db_, window);
        ASSERT_TRUE(scan.IsOpen());
        ExpectSameAsReadReleve(scan, forward);
        ExpectSameAsReadReleve(scan, backward);
    }
    // The damage above is what this test is about: make sure each kind is there.
    auto r = std::make_unique<Releve>();
    const int expected[] = {25, -1, -1, 12, 24, 12, -1, -1, 0, 16, -1, 25, 360, -1};
    for (long long n = 1; n <= 14; ++n) EXPECT_EQ(db_.ReadReleve(n, *r), expected[n - 1]) << n;
}

TEST_F(ReleveScanTest, TakesAMainRecordReadElsewhere) {
    ReleveScan scan(db_, kSub);
    auto expected = std::make_unique<Releve>();
    std::array<char, kMainRecordSize> record{};
    for (long long n = 1; n <= 14; ++n) {
        ASSERT_TRUE(db_.ReadMainRecord(n, record));
        EXPECT_EQ(scan.ReadChainOf({record.data(), record.size()}), db_.ReadReleve(n, *expected))
            << n;
    }
    EXPECT_EQ(scan.ReadChainOf(std::string_view(record.data(), 10)), -1) << "a cut record";
}

TEST(ReleveScanClosedTest, ClosedDatabaseGivesNoScan) {
    Database db;
    ReleveScan scan(db);
    EXPECT_FALSE(scan.IsOpen());
    EXPECT_EQ(scan.Read(1), -1);
}

}  // namespace
}  // namespace kep
