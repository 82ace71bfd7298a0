// The searches and the extraction read the files in bulk; here they must find exactly what
// a plain walk with ReadReleve finds, relevé for relevé, on a database holding deleted
// relevés and every kind of damaged chain.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>

#include "releve_builder.h"
#include "search/extraction.h"
#include "search/record_match.h"
#include "search/record_search.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

using testing::PlantInput;
using testing::ReleveInput;
using testing::TempDatabase;

// The list holds near misses of アカマツ: the half-width ｱｶﾏﾂ and the longer アカマツモドキ. Byte-for-byte
// name equality is therefore tested against longer names and other widths.
const std::vector<std::string> kPlants = {"アカマツ",   "コナラ", "クヌギ",         "ススキ",
                                          "ヤマツツジ", "ネザサ", "アオキ",         "ヒサカキ",
                                          "シラカシ",   "ｱｶﾏﾂ",   "アカマツモドキ", "ミズナラ"};
// アイ and Aア place the byte of "A" inside a double-byte character and at the start of one.
const std::vector<std::string> kPlaces = {"高尾山", "知床", "アイ", "尾瀬ヶ原", "Aア", "山3"};
const std::vector<std::string> kCovers = {"", "+", "1", "2", "3", "5", "r", "c"};

// Opening with in|out overwrites bytes at offset `at` without truncating, so the file keeps its
// length.
void Patch(const std::string& path, std::size_t at, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 240 relevés drawn at random (a fixed seed), then deleted and damaged here and there.
class SearchWalkTest : public ::testing::Test {
  protected:
    static constexpr long long kCount = 240;

    void SetUp() override {
        // The fixed seed builds the same database on every run, so any disagreement can be
        // reproduced.
        std::mt19937 random(20240501);
        auto pick = [&](const std::vector<std::string>& from) {
            return from[random() % from.size()];
        };
        for (long long n = 1; n <= kCount; ++n) {
            ReleveInput in;
            in.fields = {{kRN, "N" + std::to_string(n)},
                         {kLC, pick(kPlaces)},
                         {kEL, std::to_string(random() % 2000)},
                         {kRM, pick(kPlaces) + " " + pick(kPlants)}};
            const int plants = 1 + static_cast<int>(random() % 40);  // up to 4 sub records
            for (int i = 0; i < plants; ++i) {
                // Each plant gets three cover entries, and the middle one is always empty.
                in.plants.push_back({pick(kPlants), {pick(kCovers), "", pick(kCovers)}});
            }
            db_.Add(in);
        }
        // 60 and 61 are adjacent deletions, so the start record 61 used below is itself deleted.
        for (long long n : {5, 17, 60, 61, 200}) db_.Delete(n);
        db_.EmptyPlants(33);
        const std::string main = db_.path(), sub = db_.db().subPath();
        auto r = std::make_unique<Releve>();
        // Returns the relevé's chain of sub record numbers as currently stored; chain[1] is its
        // first sub record. It is called between patches, so later calls see the earlier damage.
        auto chainOf = [&](long long n) {
            EXPECT_GE(db_.db().ReadReleve(n, *r), 0) << n;
            return r->chain;
        };
        // Record n of each file starts at n times the record size; a sub record's next link sits
        // 504 bytes in, and a main record's first sub record index sits 248 bytes in.
        auto link = [&](long long subRecord) { return kSubRecordSize * subRecord + 504; };
        auto index = [&](long long n) { return kMainRecordSize * n + 248; };
        Patch(main, index(12), "999990");            // past the end of the sub file
        Patch(main, index(44), "0x0001");            // not a number: deleted
        Patch(sub, link(chainOf(70)[1]), "999999");  // chain runs off the file
        Patch(sub, link(chainOf(90)[1]), "zzzzzz");  // chain cut after one record
        auto loop = chainOf(120);                    // a loop, if it has two records
        // With a second record, its link is pointed back at the first, giving 1→2→1; with only one
        // record, that record links to itself.
        Patch(sub, link(loop[2] ? loop[2] : loop[1]), RecordIndexText(loop[1]));
        std::string blankLed = ToSjis(" コナラ").bytes();  // trims to a name of the list
        blankLed.resize(kNameWidth, ' ');
        // Writes a blank-led, padded name kNameWidth bytes long at 2*kOnespSize into relevé 150's
        // first sub record; bulk and plain reads must trim it alike.
        Patch(sub, kSubRecordSize * chainOf(150)[1] + 2 * kOnespSize, blankLed);
        // Blanks 28 bytes at kOnespSize in relevé 151's first sub record.
        Patch(sub, kSubRecordSize * chainOf(151)[1] + kOnespSize, std::string(28, ' '));
        Patch(main, kMainRecordSize * 230 + FieldInfo(kST).offset, "x");  // layer count lost
    }

    // The plain walk: every relevé from `from` on through ReadReleve.
    std::vector<SearchHit> PlainHits(SearchKind kind, const SJIS& word, long long from) {
        std::vector<SearchHit> hits;
        auto r = std::make_unique<Releve>();
        for (long long n = from; n <= db_.db().RecordCount(); ++n) {
            // A negative result means the relevé is deleted or unreadable, and the plain walk
            // skips it just as the bulk scan must.
            if (db_.db().ReadReleve(n, *r) < 0) continue;
            if (int at = HitIn(*r, kind, word)) {
                // HitIn's number is a field for a place search and a row for a plant search; the
                // other member stays 0, matching SearchHit's layout.
                hits.push_back(
                    {n, kind == SearchKind::Place ? at : 0, kind == SearchKind::Plant ? at : 0});
            }
        }
        return hits;
    }

    void ExpectSameHits(SearchKind kind, const std::string& raw) {
        const SJIS word = ToSjis(raw);
        auto r = std::make_unique<Releve>();
        auto expected = std::make_unique<Releve>();
        // The three starts are the first record, the deleted record 61 and the last record.
        for (long long from : {1LL, 61LL, kCount}) {
            std::vector<SearchHit> plain = PlainHits(kind, word, from);
            std::vector<SearchHit> bulk = FindEveryHit(db_.db(), kind, word, from, *r).hits;
            // The sizes are asserted first so the index loop below stays in range.
            ASSERT_EQ(bulk.size(), plain.size()) << "'" << raw << "' from " << from;
            for (std::size_t i = 0; i < plain.size(); ++i) {
                EXPECT_EQ(bulk[i].record, plain[i].record) << raw;
                EXPECT_EQ(bulk[i].field, plain[i].field) << raw << " in " << plain[i].record;
                EXPECT_EQ(bulk[i].row, plain[i].row) << raw << " in " << plain[i].record;
            }
            // The search job stops at the first hit, holding that relevé as read.
            SearchOutcome first = FindPlantEtc(db_.db(), kind, word, from, *r);
            // FindPlantEtc hits only when the plain walk has hits and the word is not empty; the
            // empty word is in the plant list.
            ASSERT_EQ(first.hit.has_value(), !plain.empty() && !word.empty()) << raw;
            if (first.hit) {
                EXPECT_EQ(first.hit->record, plain.front().record) << raw;
            }
            // After the job stops, r must hold exactly what ReadReleve gives for the stop record;
            // stoppedAt 0 means nothing was read.
            if (!word.empty() && first.stoppedAt > 0) {
                db_.db().ReadReleve(first.stoppedAt, *expected);
                EXPECT_EQ(r->site.bytes, expected->site.bytes) << raw;
                EXPECT_EQ(r->plantCount, expected->plantCount) << raw;
            }
        }
    }

    TempDatabase db_;
};

TEST_F(SearchWalkTest, PlantSearchFindsWhatThePlainWalkFinds) {
    std::vector<std::string> words = kPlants;
    // These include a longer name, a substring, the empty word, and コナラ with a leading or trailing
    // blank; each must give whatever the plain walk gives.
    for (const char* more : {"アカマツ林", "マツ", "", " コナラ", "コナラ ", "植物"}) {
        words.push_back(more);
    }
    for (const std::string& word : words) ExpectSameHits(SearchKind::Plant, word);
    // This guards against the comparison passing only because neither side ever finds anything.
    EXPECT_FALSE(PlainHits(SearchKind::Plant, ToSjis("コナラ"), 1).empty());
}

TEST_F(SearchWalkTest, PlaceSearchFindsWhatThePlainWalkFinds) {
    std::vector<std::string> words = kPlaces;
    // Single bytes such as "A", "3" and blank, the half-width ｱ, and a word with a trailing blank
    // all probe matches inside double-byte characters and across padding.
    for (const char* more :
         {"A", "ア", "尾", "3", "1", " ", "N1", "消去", "ヒサカキ", "ｱ", "zz", "高尾山 ", "0"}) {
        words.push_back(more);
    }
    for (const std::string& word : words) ExpectSameHits(SearchKind::Place, word);
}

TEST_F(SearchWalkTest, ExtractionFindsWhatThePlainWalkFinds) {
    auto plain = [&](const ExtractionRequest& request) {
        ExtractionResult out;
        auto r = std::make_unique<Releve>();
        for (long long n = 1; n <= db_.db().RecordCount(); ++n) {
            if (db_.db().ReadReleve(n, *r) < 0) continue;
            // An empty optional from ConditionMet ends the walk with an error, and the bulk result
            // must agree on whether that happened.
            auto met = ConditionMet(*r, request.condition);
            if (!met) {
                out.error = "stopped";
                break;
            }
            if (!*met) continue;
            ExtractionLineResult line = ExtractionLine(r->site, request.kind, request.detail);
            if (line.added) out.lines.push_back(line.line);
            // Every matching relevé is recorded even when ExtractionLine adds no line.
            out.matches.push_back({n, r->site});
        }
        return out;
    };
    using Op = PlantOperator;
    struct Row {
        const char* name;
        const char* cover;
        Op op;
    };
    const std::vector<std::vector<Row>> conditions = {
        {{"アカマツ", "+", Op::And}},
        {{"コナラ", "2", Op::And}},
        {{"コナラ", "+", Op::Not}},
        {{"クヌギ", "+", Op::And}, {"ススキ", "1", Op::And}},
        {{"クヌギ", "+", Op::Or}, {"ススキ", "+", Op::Or}, {"アオキ", "3", Op::Not}},
        {{"ヤマツツジ", "+", Op::And}, {"ネザサ", "+", Op::Not}},
        {{"ミズナラ", "5", Op::Or}},
        {{"ブナ", "+", Op::And}, {"アカマツ", "+", Op::Or}},
    };
    auto r = std::make_unique<Releve>();
    for (const auto& rows : conditions) {
        ExtractionRequest request;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row i of the condition comes from the i-th table row; the rows not set keep their
            // defaults.
            request.condition[i] = MakePlantCondition(rows[i].name, rows[i].cover, rows[i].op).row;
        }
        // The title serves only to label failure messages.
        const SJIS title = ExtractionTitle(SJIS(), request.condition);
        ExtractionResult expected = plain(request);
        ExtractionResult bulk = FindDistrGrid(db_.db(), request, *r);
        // Only the presence of an error is compared, not its text.
        EXPECT_EQ(bulk.error.empty(), expected.error.empty()) << FromSjis(title);
        ASSERT_EQ(bulk.matches.size(), expected.matches.size()) << FromSjis(title);
        for (std::size_t i = 0; i < expected.matches.size(); ++i) {
            EXPECT_EQ(bulk.matches[i].record, expected.matches[i].record) << FromSjis(title);
            EXPECT_EQ(bulk.matches[i].site.bytes, expected.matches[i].site.bytes);
        }
        // The bulk output carries two leading lines and, without an error, one closing line;
        // neither exists in the plain walk, so only the lines between them are compared.
        ASSERT_GE(bulk.lines.size(), 2u);
        const std::size_t tail = bulk.error.empty() ? 1 : 0;  // "; end of …"
        std::vector<SJIS> lines(bulk.lines.begin() + 2, bulk.lines.end() - tail);
        EXPECT_EQ(lines, expected.lines) << FromSjis(title);
    }
}

}  // namespace
}  // namespace kep
