// Text export and import of the 100,000-relevé database.
//
// Export is measured against writing the same number of bytes with write() in the pieces
// the exporter uses; import (check and every relevé appended, synced once at the end)
// against the export of the same relevés. Both sides run in turn within every iteration.

#include "textio_bench.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "bench_support.h"
#include "raw_io.h"
#include "store/database.h"
#include "store_bench.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/tagged_reader.h"

namespace kep {
namespace {

template <typename Run>
double Seconds(Run&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The header the window would write for the generated database.
ExportHeader HeaderOf(const Database& db) {
    ItemNames items = ItemNames::Defaults();
    db.ReadItemHeader(items);
    return {items, SJIS::Ascii("5"), SJIS::Ascii("2")};
}

// The bytes with write() in 256 KiB pieces, as the exporter hands them to the system.
bool WriteRaw(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t at = 0; at < bytes.size() && ok; at += 1 << 18) {
        ok = WriteAll(fd, bytes.data() + at, std::min<std::size_t>(1 << 18, bytes.size() - at));
    }
    return ::close(fd) == 0 && ok;
}

const std::string& TaggedPath() {
    static const std::string path = BenchFolder() + "/all-tag.txt";
    return path;
}

void BM_TaggedExportAll(benchmark::State& state) {
    const std::string& dbPath = GeneratedDatabasePath(kReadCount);
    Database db;
    if (!db.OpenDatabase(dbPath)) return state.SkipWithError("cannot open the database");
    const ExportHeader header = HeaderOf(db);
    const std::string rawPath = BenchFolder() + "/raw.txt";
    double exportTotal = 0, rawTotal = 0;
    bool ok = true;
    for (auto _ : state) {
        double took = Seconds(
            [&] { ok &= WriteTaggedFile(db, 1, db.RecordCount(), header, TaggedPath()).ok; });
        state.SetIterationTime(took);
        exportTotal += took;
        std::vector<char> bytes = WholeFile(TaggedPath());
        rawTotal += Seconds([&] { ok &= WriteRaw(rawPath, bytes); });
    }
    if (!ok) state.SkipWithError("a write failed");
    const double n = static_cast<double>(state.iterations());
    NoteTime("textio.export", exportTotal / n, state.iterations());
    NoteTime("textio.raw", rawTotal / n, state.iterations());
    state.counters["raw_ms"] = rawTotal / n * 1e3;
    state.counters["x_raw"] = exportTotal / rawTotal;
    state.SetBytesProcessed(state.iterations() * FileBytes(TaggedPath()));
}

void BM_TaggedImportAll(benchmark::State& state) {
    const std::string& dbPath = GeneratedDatabasePath(kReadCount);
    Database source;
    if (!source.OpenDatabase(dbPath)) return state.SkipWithError("cannot open the database");
    const ExportHeader header = HeaderOf(source);
    const std::string target = BenchFolder() + "/imported.kpx";
    double importTotal = 0, exportTotal = 0;
    long long imported = 0;
    for (auto _ : state) {
        exportTotal += Seconds(
            [&] { WriteTaggedFile(source, 1, source.RecordCount(), header, TaggedPath()); });
        double took = Seconds([&] {
            Database db;
            if (!db.CreateDatabase(target, header.items)) return;
            db.SetSyncEachWrite(false);
            LineReader in(TaggedPath());
            TaggedReader reader;
            ImportCheck check = reader.Check(in, 5);
            benchmark::DoNotOptimize(check.findings);
            ImportRun run = ImportAll(reader, in, {SJIS::Ascii("5"), SJIS::Ascii("2"), "20250101"},
                                      db);
            db.Sync();
            imported = run.imported;
        });
        state.SetIterationTime(took);
        importTotal += took;
    }
    if (imported != source.RecordCount()) state.SkipWithError("not every relevé was imported");
    const double n = static_cast<double>(state.iterations());
    NoteTime("textio.import", importTotal / n, state.iterations());
    NoteTime("textio.export2", exportTotal / n, state.iterations());
    state.counters["export_ms"] = exportTotal / n * 1e3;
    state.counters["x_export"] = importTotal / exportTotal;
    state.SetItemsProcessed(state.iterations() * imported);
}

BENCHMARK(BM_TaggedExportAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TaggedImportAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void Ratio(const char* what, const char* a, const char* b, double target) {
    std::optional<double> s = NotedTime(a), t = NotedTime(b);
    if (!s || !t || *t <= 0) return;
    std::printf("  %-44s %10.3f ms / %10.3f ms = %5.2fx  (target <= %.1fx: %s)\n", what, *s * 1e3,
                *t * 1e3, *s / *t, target, *s / *t <= target ? "met" : "MISSED");
}

}  // namespace

void PrintTextioSummary() {
    std::printf("\nText export and import, same run:\n");
    Ratio("tagged export 100k / write() same bytes", "textio.export", "textio.raw", 3.0);
    Ratio("tagged import 100k / tagged export 100k", "textio.import", "textio.export2", 5.0);
}

}  // namespace kep
