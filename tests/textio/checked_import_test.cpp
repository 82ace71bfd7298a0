// A whole-file import that reads relevés while the check runs stores exactly what the check
// followed by "全部" stores, and nothing at all when the check's answer is no.
#include <gtest/gtest.h>

#include <optional>

#include "store_fixture.h"
#include "textio/import_run.h"
#include "textio/tagged_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

// Relevé A states no layer count, so the start decides how its plant lines read; C has no
// plants and is skipped; the rest repeat to fill several batches of the writer.
std::string ImportFile(int repeats = 300) {
    std::vector<std::string> lines = {"#S", "RN:A", "#P", "モミ,T1:3", "ブナ,S:+", "ススキ,H1:1", "#E",
                                      "#S", "RN:C", "ST:5", "#E"};
    for (int k = 0; k < repeats; ++k) {
        const std::string rn = "RN:高尾-" + std::to_string(k);
        for (const std::string& line : {std::string("#S"), rn, std::string("ST:5"),
                                        std::string("#P"), std::string("コナラ,T1:4"),
                                        std::string("ススキ,H:2"), std::string("#E")}) {
            lines.push_back(line);
        }
    }
    return SjisLines(lines);
}

ReaderStart StartWith(const char* layers) {
    return {SJIS::Ascii(layers), SJIS::Ascii("2"), "20250101"};
}

struct Imported {
    ImportCheck check;
    std::optional<ImportRun> run;
    std::string main, sub;  // the database's files afterwards
};

// The import into a new database at dir/name, as kep-cli runs it (decided true) or as the
// check and then ImportAll (decided false).
Imported Import(TempDir& dir, const std::string& name, bool concurrent,
                std::optional<ReaderStart> answer) {
    const std::string path = dir.Path(name + ".kpx");
    Imported out;
    {
        Database db;
        EXPECT_TRUE(db.CreateDatabase(path, ItemNames::Defaults()));
        db.SetSyncEachWrite(false);
        LineReader in(dir.Path("in.txt"));
        TaggedReader reader;
        if (concurrent) {
            CheckedImport all = CheckAndImportAll(reader, in, 5, StartWith("5"), db,
                                                  [&](const ImportCheck&) { return answer; });
            out.check = std::move(all.check);
            out.run = std::move(all.run);
            EXPECT_EQ(reader.checkSplit().minFileBytes, CheckSplit::kMinFileBytes);
        } else {
            out.check = reader.Check(in, 5);
            if (answer) out.run = ImportAll(reader, in, *answer, db);
        }
        EXPECT_TRUE(db.Sync());
    }
    out.main = FileBytes(path);
    out.sub = FileBytes(SubFilePath(path));
    return out;
}

class CheckedImportTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { WriteFileBytes(dir_.Path("in.txt"), ImportFile()); }
    TempDir dir_;
};

// With the start the check began with, the relevés read during the check are stored; with
// another one, they are dropped and the file read again.
TEST_P(CheckedImportTest, StoresWhatCheckThenImportAllStores) {
    const ReaderStart answer = StartWith(GetParam());
    Imported together = Import(dir_, "together", true, answer);
    Imported apart = Import(dir_, "apart", false, answer);
    ASSERT_TRUE(together.run && apart.run);
    EXPECT_EQ(together.run->imported, 301);
    EXPECT_EQ(together.run->imported, apart.run->imported);
    EXPECT_EQ(together.run->lines, apart.run->lines);
    EXPECT_EQ(together.check.lines, apart.check.lines);
    EXPECT_TRUE(together.main == apart.main);
    EXPECT_TRUE(together.sub == apart.sub);
}

INSTANTIATE_TEST_SUITE_P(Starts, CheckedImportTest, ::testing::Values("5", "7"));

TEST(CheckedImport, TheStartDecidesTheFirstReleve) {
    TempDir dir;
    WriteFileBytes(dir.Path("in.txt"), ImportFile());
    Imported five = Import(dir, "five", true, StartWith("5"));
    Imported seven = Import(dir, "seven", true, StartWith("7"));
    EXPECT_FALSE(five.main == seven.main);  // its layer count is stored with it
}

// A file large enough for the check to run in two halves when it runs alone: beside the
// reader it may run in one pass, with the same result, and the format's setting is kept.
TEST(CheckedImport, LargeFileGivesTheSameCheckAndReleves) {
    TempDir dir;
    WriteFileBytes(dir.Path("in.txt"), ImportFile(75000));
    ASSERT_GT(FileBytes(dir.Path("in.txt")).size(), CheckSplit::kMinFileBytes);
    Imported together = Import(dir, "together", true, StartWith("5"));
    Imported apart = Import(dir, "apart", false, StartWith("5"));
    ASSERT_TRUE(together.run && apart.run);
    EXPECT_EQ(together.run->imported, 75001);
    EXPECT_EQ(together.check.lines, apart.check.lines);
    EXPECT_EQ(together.check.findings, apart.check.findings);
    EXPECT_TRUE(together.main == apart.main);
    EXPECT_TRUE(together.sub == apart.sub);
}

TEST(CheckedImport, NoAnswerWritesNothing) {
    TempDir dir;
    WriteFileBytes(dir.Path("in.txt"), ImportFile());
    Imported declined = Import(dir, "declined", true, std::nullopt);
    EXPECT_FALSE(declined.run.has_value());
    EXPECT_EQ(declined.check.releves, 302);
    Database db;
    ASSERT_TRUE(db.OpenDatabase(dir.Path("declined.kpx")));
    EXPECT_EQ(db.RecordCount(), 0);
}

}  // namespace
}  // namespace kep::testing
