// Text export and import of the 100,000-relevé database.
//
// Export is measured against writing the same number of bytes with write() in the pieces
// the exporter uses; import as kep-cli runs it (CheckAndImportAll: the check with the
// relevés read beside it, every relevé appended once it is accepted, synced once at the end)
// against the export of the same relevés. Both sides run in turn within every iteration,
// and the verdict is the median of the iterations' ratios.
//
// Each timed part starts on a settled system: what the previous part wrote is on the disk
// and the files the import replaces are gone, as for a user who imports a file saved
// earlier into a new database. Otherwise the kernel's writeback of the last part and the
// freeing of a 128 MB database land, by chance, in one timed part or another.

#include "textio_bench.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <vector>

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

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Times of the two sides of each iteration.
struct Pairs {
    std::vector<double> mine, base;

    void Add(double m, double b) {
        mine.push_back(m);
        base.push_back(b);
    }
    // Medians of each side and of the ratios under key, key.base and key.ratio.
    void Note(const std::string& key) const {
        std::vector<double> ratios;
        for (std::size_t k = 0; k < mine.size(); ++k) {
            if (base[k] > 0) ratios.push_back(mine[k] / base[k]);
        }
        const auto n = static_cast<long long>(mine.size());
        NoteTime(key, Median(mine), n);
        NoteTime(key + ".base", Median(base), n);
        NoteValue(key + ".ratio", Median(ratios));
    }
};

// Everything written so far to the disk, outside the timed parts.
void Settle() { ::sync(); }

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
    Pairs times;
    bool ok = true;
    for (auto _ : state) {
        Settle();
        double took = Seconds(
            [&] { ok &= WriteTaggedFile(db, 1, db.RecordCount(), header, TaggedPath()).ok; });
        state.SetIterationTime(took);
        std::vector<char> bytes = WholeFile(TaggedPath());
        Settle();
        times.Add(took, Seconds([&] { ok &= WriteRaw(rawPath, bytes); }));
    }
    if (!ok) state.SkipWithError("a write failed");
    times.Note("textio.export");
    state.counters["raw_ms"] = Median(times.base) * 1e3;
    state.counters["x_raw"] = *NotedValue("textio.export.ratio");
    state.SetBytesProcessed(state.iterations() * FileBytes(TaggedPath()));
}

void BM_TaggedImportAll(benchmark::State& state) {
    const std::string& dbPath = GeneratedDatabasePath(kReadCount);
    Database source;
    if (!source.OpenDatabase(dbPath)) return state.SkipWithError("cannot open the database");
    const ExportHeader header = HeaderOf(source);
    const std::string target = BenchFolder() + "/imported.kpx";
    Pairs times;
    long long imported = 0;
    for (auto _ : state) {
        Settle();
        const double exportTook = Seconds(
            [&] { WriteTaggedFile(source, 1, source.RecordCount(), header, TaggedPath()); });
        std::filesystem::remove(target);
        std::filesystem::remove(SubFilePath(target));
        Settle();
        double took = Seconds([&] {
            Database db;
            if (!db.CreateDatabase(target, header.items)) return;
            db.SetSyncEachWrite(false);
            LineReader in(TaggedPath());
            TaggedReader reader;
            const ReaderStart start{SJIS::Ascii("5"), SJIS::Ascii("2"), "20250101"};
            CheckedImport all = CheckAndImportAll(
                reader, in, 5, start, db, [&](const ImportCheck&) { return start; });
            db.Sync();
            benchmark::DoNotOptimize(all.check.findings);
            imported = all.run ? all.run->imported : 0;
        });
        state.SetIterationTime(took);
        times.Add(took, exportTook);
    }
    if (imported != source.RecordCount()) state.SkipWithError("not every relevé was imported");
    times.Note("textio.import");
    state.counters["export_ms"] = Median(times.base) * 1e3;
    state.counters["x_export"] = *NotedValue("textio.import.ratio");
    state.SetItemsProcessed(state.iterations() * imported);
}

BENCHMARK(BM_TaggedExportAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TaggedImportAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(6.0);

// Medians of both sides and of the iterations' ratios.
void Ratio(const char* what, const std::string& key, double target) {
    std::optional<double> s = NotedTime(key), t = NotedTime(key + ".base"),
                          r = NotedValue(key + ".ratio");
    if (!s || !t || !r) return;
    std::printf("  %-44s %10.3f ms / %10.3f ms, median ratio %5.2fx  (target <= %.1fx: %s)\n",
                what, *s * 1e3, *t * 1e3, *r, target, *r <= target ? "met" : "MISSED");
}

}  // namespace

void PrintTextioSummary() {
    std::printf("\nText export and import, same run:\n");
    Ratio("tagged export 100k / write() same bytes", "textio.export", 3.0);
    Ratio("tagged import 100k / tagged export 100k", "textio.import", 5.0);
}

}  // namespace kep
