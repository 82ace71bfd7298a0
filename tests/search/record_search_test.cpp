// The search job's scan over a database: from a record onward, skipping deleted relevés.
#include "search/record_search.h"

#include <gtest/gtest.h>

#include "releve_builder.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

using testing::TempDatabase;

class RecordSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.Add({{{kRN, "N-01"}, {kLC, "高尾山"}}, 5, {{"アカマツ", {"1"}}}});
        db_.Add({{{kRN, "N-02"}, {kLC, "アイ"}}, 5, {{"コナラ", {"1"}}}});
        db_.Add({{{kRN, "N-03"}, {kRM, "アカマツ林 A"}}, 5, {{"アカマツ", {"+"}}}});
        db_.Add({{{kRN, "N-04"}, {kLC, "高尾"}}, 5, {{"アカマツ", {"1"}}}});
        // Deleting 4 before adding the fifth relevé leaves a deleted record in the middle, so
        // every scan must step over it, and the next Add still lands on record 5.
        db_.Delete(4);
        db_.Add({{{kRN, "N-05"}}, 5, {{"アカマツ", {"1"}}}});
    }

    // Hits as the onward button finds them one by one; the one-pass list must agree.
    std::vector<long long> AllHits(SearchKind kind, const std::string& word, long long from) {
        // One pass of FindEveryHit gives the whole list, which the step-by-step loop below must
        // reproduce.
        std::vector<long long> listed;
        for (const SearchHit& h : FindEveryHit(db_.db(), kind, ToSjis(word), from, *r_).hits) {
            listed.push_back(h.record);
        }
        std::vector<long long> hits;
        // Each call starts at the record after the previous hit; the start record is itself
        // searched, so passing the hit's own record again would return the same hit.
        for (;;) {
            SearchOutcome o = FindPlantEtc(db_.db(), kind, ToSjis(word), from, *r_);
            if (!o.hit) break;
            hits.push_back(o.hit->record);
            from = o.hit->record + 1;
        }
        EXPECT_EQ(hits, listed) << word;
        return hits;
    }

    TempDatabase db_;
    // Every search in a test reuses this one buffer, and it is left holding the relevé the search
    // read last.
    std::unique_ptr<Releve> r_ = std::make_unique<Releve>();
};

TEST_F(RecordSearchTest, PlantSearchFromARecordOnward) {
    using V = std::vector<long long>;
    EXPECT_EQ(AllHits(SearchKind::Plant, "アカマツ", 1), (V{1, 3, 5})) << "4 is deleted";
    EXPECT_EQ(AllHits(SearchKind::Plant, "アカマツ", 2), (V{3, 5}));
    EXPECT_EQ(AllHits(SearchKind::Plant, "アカマツ", 5), (V{5})) << "the start record counts";
    EXPECT_EQ(AllHits(SearchKind::Plant, "アカマツ", 6), V{});
    // Plant names must be equal as a whole, so the RM text "アカマツ林 A" of relevé 3 does not count.
    EXPECT_EQ(AllHits(SearchKind::Plant, "アカマツ林", 1), V{});
}

TEST_F(RecordSearchTest, PlaceSearchReportsTheField) {
    // A place search reports which field matched; here relevé 3 matches only through RM.
    SearchOutcome o = FindPlantEtc(db_.db(), SearchKind::Place, ToSjis("アカマツ"), 1, *r_);
    ASSERT_TRUE(o.hit);
    EXPECT_EQ(o.hit->record, 3);
    EXPECT_EQ(o.hit->field, kRM);
    EXPECT_EQ(TrimBytes(r_->site.Field(kRN)), "N-03") << "the relevé found is in memory";
    // "A" is in ア's second byte in relevés 2 and 1's LC; only RM "… A" of relevé 3 holds it.
    EXPECT_EQ(AllHits(SearchKind::Place, "A", 1), (std::vector<long long>{3}));
    // 高尾 also appears in relevé 4, but that relevé is deleted.
    EXPECT_EQ(AllHits(SearchKind::Place, "高尾", 1), (std::vector<long long>{1}));
    EXPECT_EQ(AllHits(SearchKind::Place, "消去", 1), std::vector<long long>{});
}

TEST_F(RecordSearchTest, NoHitEndsAtTheLastRecord) {
    SearchOutcome o = FindPlantEtc(db_.db(), SearchKind::Plant, ToSjis("ブナ"), 1, *r_);
    EXPECT_FALSE(o.hit);
    EXPECT_FALSE(o.cancelled);
    // With no hit and no cancel, the scan stops at the last record, 5.
    EXPECT_EQ(o.stoppedAt, 5);
    // An empty word never produces a hit.
    EXPECT_FALSE(FindPlantEtc(db_.db(), SearchKind::Plant, SJIS(), 1, *r_).hit);
}

TEST_F(RecordSearchTest, ProgressSeesEachRecordAndCanCancel) {
    std::vector<long long> seen;
    auto progress = [&](long long n) {
        seen.push_back(n);
        // The callback returns false once it is given 3, and the scan stops on that same record:
        // 1, 2, 3 are seen and stoppedAt is 3.
        return n < 3;
    };
    SearchOutcome o = FindPlantEtc(db_.db(), SearchKind::Plant, ToSjis("ブナ"), 1, *r_, progress);
    EXPECT_TRUE(o.cancelled);
    EXPECT_FALSE(o.hit);
    EXPECT_EQ(o.stoppedAt, 3);
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
}

TEST_F(RecordSearchTest, PlaceSearchProgressSeesEveryRecordToo) {
    std::vector<long long> seen;
    auto all = [&](long long n) {
        seen.push_back(n);
        return true;
    };
    SearchOutcome o = FindPlantEtc(db_.db(), SearchKind::Place, ToSjis("林"), 2, *r_, all);
    ASSERT_TRUE(o.hit);
    EXPECT_EQ(o.hit->record, 3);
    // Starting at 2 and hitting at 3, progress is told of just those two records.
    EXPECT_EQ(seen, (std::vector<long long>{2, 3}));
    seen.clear();
    auto stop = [&](long long n) {
        seen.push_back(n);
        return n < 2;
    };
    o = FindPlantEtc(db_.db(), SearchKind::Place, ToSjis("ブナ"), 1, *r_, stop);
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(seen, (std::vector<long long>{1, 2}));
    seen.clear();
    o = FindPlantEtc(db_.db(), SearchKind::Place, ToSjis("ブナ"), 1, *r_, all);
    EXPECT_FALSE(o.hit);
    // With neither a hit nor a cancel, progress is called for all five numbers, deleted record 4
    // included.
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST(RecordSearchEmptyTest, EmptyDatabaseEndsAtOnce) {
    TempDatabase db;
    auto r = std::make_unique<Releve>();
    SearchOutcome o = FindPlantEtc(db.db(), SearchKind::Place, SJIS::Ascii("A"), 1, *r);
    EXPECT_FALSE(o.hit);
    // With no records at all, stoppedAt is 0.
    EXPECT_EQ(o.stoppedAt, 0);
}

}  // namespace
}  // namespace kep
