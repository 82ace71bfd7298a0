// Range jobs report progress by relevé number, cancel after the current relevé and keep
// what they wrote; a failing write is reported, not hidden.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/tagged_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

// Runs exports and imports over a range of records in a fixture of five relevés, R1 to R5. The
// tests check the progress callback, cancellation, the findings reported and failed writes. The
// callback gets each relevé number before that relevé is written and returns whether to go on.
// After a false return the current relevé is still written, and the job ends there. Written files
// are read back through TraceImport with TaggedReader to see what was kept.
class RangeJob : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each fixture relevé has 5 layers and 3 plants.
        ASSERT_TRUE(db_.CreateDatabase(dir_.Path("r.kpx"), ItemNames::Defaults()));
        for (int i = 1; i <= 5; ++i)
            AppendReleve(db_, JapaneseReleve("R" + std::to_string(i), 5, 3));
    }
    TempDir dir_;
    Database db_;
};

TEST_F(RangeJob, ExportReportsEachRecordAndCancelsAfterTheCurrentOne) {
    std::vector<long long> seen;
    ExportResult result =
        WriteTaggedFile(db_, 2, 5, {}, dir_.Path("out-tag.txt"), [&seen](long long n) {
            seen.push_back(n);
            return n < 3;
        });
    EXPECT_EQ(seen, (std::vector<long long>{2, 3}));
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, 2);
    // lastRecord is the record during which the cancel came, which was still written.
    EXPECT_EQ(result.lastRecord, 3);
    TaggedReader reader;
    ImportTrace trace = TraceImport(reader, FileBytes(dir_.Path("out-tag.txt")));
    EXPECT_EQ(trace.CheckLines(), (std::vector<std::string>{"RN:R2", "RN:R3", "－検査終了－"}));
}

TEST_F(RangeJob, ExportToAFullDeviceFails) {
    // /dev/full opens but fails every write, so the failure must come from writing, with an error
    // text. The second call instead names a folder that does not exist.
    ExportResult result = WriteTaggedFile(db_, 1, 5, {}, "/dev/full");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    ExportResult missing = WriteTextFile(db_, 1, 5, {}, dir_.Path("no/such/folder.txt"));
    EXPECT_FALSE(missing.ok);
}

TEST_F(RangeJob, NamesThatDoNotReadBackAreReported) {
    AppendReleve(
        db_,
        {{{kRN, "X"}, {kLA, "T3537300"}}, 1, {{"A,B", {"1"}}, {"C:D", {"+"}}, {"\"Q", {"r"}}}});
    ExportResult tagged = WriteTaggedFile(db_, 6, 6, {}, dir_.Path("x-tag.txt"));
    std::vector<std::string> lines;
    for (const SJIS& l : tagged.findings) lines.push_back(Utf8(l));
    // The tagged writer reports the names with a comma or colon and lets the leading quote pass.
    // The untagged writer reports two names as well, the quoted one being the second. Each message
    // ends with the record number.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "  植物名に「,」か「:」があります [A,B] (レコード 6)",
                         "  植物名に「,」か「:」があります [C:D] (レコード 6)",
                     }));
    ExportResult text = WriteTextFile(db_, 6, 6, {}, dir_.Path("x.txt"));
    ASSERT_EQ(text.findings.size(), 2u);
    EXPECT_EQ(Utf8(text.findings[1]), "  植物名に「,」か「\"」があります [\"Q] (レコード 6)");
}

// Relevés go to the database in batches: a cancel ends the run after the batch that holds
// the relevé it came with, and every relevé written is counted and reported.
TEST_F(RangeJob, ImportCancelKeepsWhatWasStored) {
    ASSERT_TRUE(WriteTaggedFile(db_, 1, 5, {}, dir_.Path("all-tag.txt")).ok);
    TempDir other;
    Database target;
    ASSERT_TRUE(target.CreateDatabase(other.Path("t.kpx"), ItemNames::Defaults()));
    LineReader in(dir_.Path("all-tag.txt"));
    TaggedReader reader;
    // The check runs first, as in a script, and ImportAll then reads the same LineReader.
    reader.Check(in, 5);
    std::vector<long long> seen;
    // The cancel is asked for at relevé 2. Storing goes on to the end of the current batch, so
    // more than two may be stored, and every stored relevé was passed to the callback.
    ImportRun run = ImportAll(reader, in, {}, target, [&seen](long long n) {
        seen.push_back(n);
        return n < 2;
    });
    EXPECT_TRUE(run.cancelled);
    ASSERT_GE(run.imported, 2);
    std::vector<long long> stored;
    for (long long n = 1; n <= run.imported; ++n) stored.push_back(n);
    EXPECT_EQ(seen, stored);
    EXPECT_EQ(target.RecordCount(), run.imported);
    ASSERT_FALSE(run.lines.empty());
    // The run's last line gives the stored count followed by " 件".
    EXPECT_NE(Utf8(run.lines.back()).find(std::to_string(run.imported) + " 件"), std::string::npos);
}

}  // namespace
}  // namespace kep::testing
