// Export, import into a new database, export again: the same bytes, the same relevés.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"
#include "textio_fixture.h"

namespace kep::testing {
namespace {

// Fills a database with relevés of every layer count plus some deleted ones and exports it. The
// file is imported into a new database and exported again, and the two files must be
// byte-identical. After that, each live relevé's site block, plant names and dominance bytes are
// compared. The parameterized suite runs all of this once per format. The import follows a
// script's order: Check must accept the file with no findings, then ImportAll gets the same layer
// and dom text the export header carried.
enum class Format { Tagged, Untagged };

ExportResult Export(Format f, const Database& db, const std::string& path) {
    ExportHeader header{ItemNames::Defaults(), SJIS::Ascii("7"), SJIS::Ascii("2")};
    return f == Format::Tagged ? WriteTaggedFile(db, 1, db.RecordCount(), header, path)
                               : WriteTextFile(db, 1, db.RecordCount(), header, path);
}

// Imports path into a new database the way a script does, after an accepted check.
ImportRun Import(Format f, const std::string& path, Database& db) {
    LineReader in(path);
    TaggedReader tagged;
    TextReader untagged;
    // Both readers are built, and the reference picks the one for f through their ImportFormat
    // base.
    ImportFormat& reader = f == Format::Tagged ? static_cast<ImportFormat&>(tagged)
                                               : static_cast<ImportFormat&>(untagged);
    ImportCheck check = reader.Check(in, 7);
    EXPECT_FALSE(check.fatal);
    // On a finding, the first line of the listing is printed to help find it.
    EXPECT_EQ(check.findings, 0) << Utf8(check.lines.front());
    // Syncing is off for each write and done once at the end, where it must succeed.
    db.SetSyncEachWrite(false);
    ImportRun run = ImportAll(reader, in, {SJIS::Ascii("7"), SJIS::Ascii("2"), "20250101"},
                              db);
    EXPECT_TRUE(db.Sync());
    return run;
}

// Every layer count the table knows, 7 layers with more plants than one sub record holds,
// Japanese text and deleted relevés in between.
void FillRoundTripDatabase(Database& db) {
    int number = 0;
    for (int layers : {7, 1, 2, 3, 5, 0, 7}) {
        // number is still the previous count here. The first seven-layer relevé, RT-1, gets 14
        // plants and the last one, RT-7, gets 20.
        int plants = layers == 7 ? 14 + number : 5;
        AppendReleve(db, JapaneseReleve("RT-" + std::to_string(++number), layers, plants));
    }
    AppendReleve(db, JapaneseReleve("RT-gone", 5, 3));
    // Record 3 (RT-3, 2 layers) and the last record, RT-gone, are deleted, leaving 6 live relevés
    // of 8.
    ASSERT_EQ(db.MarkDeleted(3, DeletedSiteBlock("20240601", '2', '2')), StoreError::None);
    ASSERT_EQ(db.MarkDeleted(db.RecordCount(), DeletedSiteBlock("20240601", '5', '2')),
              StoreError::None);
}

class RoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(RoundTrip, ExportImportExportIsByteIdentical) {
    TempDir dir;
    Database original, copy;
    ASSERT_TRUE(original.CreateDatabase(dir.Path("a.kpx"), ItemNames::Defaults()));
    ASSERT_TRUE(copy.CreateDatabase(dir.Path("b.kpx"), ItemNames::Defaults()));
    FillRoundTripDatabase(original);
    ASSERT_EQ(Export(GetParam(), original, dir.Path("a.txt")).written, 6);
    ImportRun run = Import(GetParam(), dir.Path("a.txt"), copy);
    EXPECT_EQ(run.imported, 6);
    EXPECT_FALSE(run.stopped);
    ASSERT_TRUE(Export(GetParam(), copy, dir.Path("b.txt")).ok);
    EXPECT_EQ(FileBytes(dir.Path("b.txt")), FileBytes(dir.Path("a.txt")));

    // The relevés themselves: the live relevés of the original, in order, byte for byte.
    auto a = std::make_unique<Releve>(), b = std::make_unique<Releve>();
    long long k = 0;
    for (long long n = 1; n <= original.RecordCount(); ++n) {
        // A result of zero or less is skipped. k then counts only live relevés and serves as the
        // copy's record number, since the copy holds only those.
        if (original.ReadReleve(n, *a) <= 0) continue;
        ASSERT_EQ(copy.ReadReleve(++k, *b), a->plantCount) << "relevé " << n;
        // Whole site blocks are compared as raw bytes of kSiteBlockSize, NUL bytes and padding
        // included.
        EXPECT_EQ(std::string_view(b->site.bytes.data(), kSiteBlockSize),
                  std::string_view(a->site.bytes.data(), kSiteBlockSize))
            << "relevé " << n;
        for (int i = 1; i <= a->plantCount; ++i) {
            EXPECT_EQ(b->plants[i].Name(), a->plants[i].Name()) << "relevé " << n;
            // Plants are numbered from 1. The dominance field is compared over its full kDomWidth
            // bytes.
            EXPECT_EQ(std::string_view(b->plants[i].dom.data(), kDomWidth),
                      std::string_view(a->plants[i].dom.data(), kDomWidth))
                << "relevé " << n << " plant " << i;
        }
    }
    // The copy must hold no record beyond the live relevés matched above.
    EXPECT_EQ(k, copy.RecordCount());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip,
                         ::testing::Values(Format::Tagged, Format::Untagged), [](const auto& info) {
                             return info.param == Format::Tagged ? "Tagged" : "Untagged";
                         });

}  // namespace
}  // namespace kep::testing
