// Throughput of the relevé store against plain read()/write() of the same bytes.
//
// Each benchmark runs the store and its baselines in turn within every iteration, so a
// neighbour that loads the machine for a while slows both sides alike and the ratio holds.
// The time Google Benchmark shows is the store's; the baselines and the ratios are counters
// (x_... = store time / baseline time) and come again in the summary after the table.

#include "store_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "laps.h"
#include "raw_io.h"
#include "releve_generator.h"
#include "store/database.h"
#include "store/item_header.h"
#include "text/numbers.h"

namespace kep {
namespace {

// ---- reading every relevé -----------------------------------------------------------

// The files front to back, one read() per record: as many system calls as ReadReleve.
long long ReadPerRecord(const std::string& mainPath, std::vector<char>& buffer) {
    return ReadWholeFile(mainPath, kMainRecordSize, buffer) +
           ReadWholeFile(SubFilePath(mainPath), kSubRecordSize, buffer);
}

// The files front to back in 64 KiB pieces: as fast as a reader of these bytes can go.
long long ReadInPieces(const std::string& mainPath, std::vector<char>& buffer) {
    return ReadWholeFile(mainPath, buffer.size(), buffer) +
           ReadWholeFile(SubFilePath(mainPath), buffer.size(), buffer);
}

void BM_ReadEveryReleve(benchmark::State& state) {
    const std::string& path = GeneratedDatabasePath(kReadCount);
    const long long bytes = DatabaseBytes(path);
    Database db;
    if (!db.OpenDatabase(path)) {
        state.SkipWithError("cannot open the generated database");
        return;
    }
    auto r = std::make_unique<Releve>();
    db.SetSequentialReads(true);  // a walk over every relevé, as export and search make
    std::vector<char> buffer(1 << 16);
    long long plants = 0;
    bool whole = true;
    Laps laps;
    for (auto _ : state) {
        state.SetIterationTime(laps.Time("read.releve", [&] {
            for (long long n = 1; n <= db.RecordCount(); ++n) plants += db.ReadReleve(n, *r);
        }));
        laps.Time("read.raw64k", [&] { whole &= ReadInPieces(path, buffer) == bytes; });
        laps.Time("read.rawrecord", [&] { whole &= ReadPerRecord(path, buffer) == bytes; });
        benchmark::DoNotOptimize(plants);
    }
    if (!whole) state.SkipWithError("short read");
    laps.Note(state);
    laps.Ratio(state, "read.releve", "read.raw64k", "read64KiB");
    laps.Ratio(state, "read.releve", "read.rawrecord", "read_per_record");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * db.RecordCount());
}

// ---- appending ----------------------------------------------------------------------

// A generated relevé kept small: its site block and its plants only.
struct CompactReleve {
    SiteBlock site;
    std::vector<Onesp> plants;
};

std::vector<CompactReleve> AppendSource() {
    std::vector<CompactReleve> out;
    auto r = std::make_unique<Releve>();
    for (long long n = 1; n <= kAppendCount; ++n) {
        GenerateReleve(n, *r);
        out.push_back({r->site, {r->plants.begin() + 1, r->plants.begin() + 1 + r->plantCount}});
    }
    return out;
}

// Loads c into the current relevé as an import would: site block, plants, and blanks after
// the last plant as far as the previous relevé reached.
void LoadReleve(const CompactReleve& c, Releve& r) {
    r.site = c.site;
    const int count = static_cast<int>(c.plants.size());
    for (int i = count + 1; i <= r.plantCount; ++i) r.plants[i].Clear();
    std::copy(c.plants.begin(), c.plants.end(), r.plants.begin() + 1);
    r.plantCount = count;
}

// The relevés appended through WriteReleve to a new database, without a sync per write.
bool AppendWithStore(Database& db, const std::vector<CompactReleve>& source, Releve& r) {
    for (const CompactReleve& c : source) {
        LoadReleve(c, r);
        if (db.WriteReleve(db.RecordCount() + 1, r) != StoreError::None) return false;
    }
    return true;
}

// The same bytes with write(): per relevé its sub records, then its main record, one
// write() each, as the store orders them. The generated chains lie in consecutive sub
// records, so sequential writes put every record where the store puts it.
bool AppendPerRecord(const RawPair& files, const std::vector<char>& mainBytes,
                     const std::vector<char>& subBytes) {
    const long long count = static_cast<long long>(mainBytes.size() / kMainRecordSize) - 1;
    bool ok = files.ok();
    for (long long n = 1; ok && n <= count; ++n) {
        const char* mainRecord = mainBytes.data() + n * kMainRecordSize;
        for (long long s = LenientInt({mainRecord + 248, 6}); ok && s > 0;) {
            const char* subRecord = subBytes.data() + s * kSubRecordSize;
            ok = WriteAll(files.sub(), subRecord, kSubRecordSize);
            s = LenientInt({subRecord + 504, 6});
        }
        ok = ok && WriteAll(files.main(), mainRecord, kMainRecordSize);
    }
    return ok;
}

// The same bytes, each file in one write().
bool AppendInOne(const RawPair& files, const std::vector<char>& mainBytes,
                 const std::vector<char>& subBytes) {
    return files.ok() &&
           WriteAll(files.sub(), subBytes.data() + kSubRecordSize,
                    subBytes.size() - kSubRecordSize) &&
           WriteAll(files.main(), mainBytes.data() + kMainRecordSize,
                    mainBytes.size() - kMainRecordSize);
}

// A raw pair holding the header records only, as a created database does.
std::unique_ptr<RawPair> RawWithHeaders(const std::string& path, const std::vector<char>& mainBytes,
                                        const std::vector<char>& subBytes) {
    auto files = std::make_unique<RawPair>(path);
    if (files->ok()) {
        WriteAll(files->main(), mainBytes.data(), kMainRecordSize);
        WriteAll(files->sub(), subBytes.data(), kSubRecordSize);
    }
    return files;
}

void BM_AppendReleves(benchmark::State& state) {
    // The generator's database of the same relevés holds exactly the bytes to append.
    const std::string& expected = GeneratedDatabasePath(kAppendCount);
    const std::vector<char> mainBytes = WholeFile(expected);
    const std::vector<char> subBytes = WholeFile(SubFilePath(expected));
    const std::vector<CompactReleve> source = AppendSource();
    const std::string storePath = BenchFolder() + "/append.kpx";
    const std::string rawPath = BenchFolder() + "/append-raw.kpx";
    const ItemNames items = ItemNames::Defaults();
    auto r = std::make_unique<Releve>();
    bool ok = true;
    Laps laps;
    for (auto _ : state) {
        Database db;
        ok &= db.CreateDatabase(storePath, items);
        db.SetSyncEachWrite(false);
        r->ClearPlantArray();
        r->plantCount = 0;
        state.SetIterationTime(
            laps.Time("append.store", [&] { ok &= AppendWithStore(db, source, *r); }));
        auto perRecord = RawWithHeaders(rawPath, mainBytes, subBytes);
        laps.Time("append.rawrecord",
                  [&] { ok &= AppendPerRecord(*perRecord, mainBytes, subBytes); });
        perRecord.reset();
        auto inOne = RawWithHeaders(rawPath, mainBytes, subBytes);
        laps.Time("append.rawbulk", [&] { ok &= AppendInOne(*inOne, mainBytes, subBytes); });
    }
    if (!ok) state.SkipWithError("a write failed");
    if (WholeFile(storePath) != mainBytes || WholeFile(SubFilePath(storePath)) != subBytes ||
        WholeFile(rawPath) != mainBytes || WholeFile(SubFilePath(rawPath)) != subBytes) {
        state.SkipWithError("the appended files differ from the generated ones");
    }
    laps.Note(state);
    laps.Ratio(state, "append.store", "append.rawrecord", "write_per_record");
    laps.Ratio(state, "append.store", "append.rawbulk", "write_whole");
    state.SetItemsProcessed(state.iterations() * kAppendCount);
}

// ---- opening and showing relevé 1 ---------------------------------------------------

bool OpenAndReadFirst(const std::string& path, ItemNames& items, Releve& r) {
    Database db;
    return db.OpenDatabase(path) && db.ReadItemHeader(items) && db.ReadReleve(1, r) > 0;
}

void BM_OpenAndReadFirst(benchmark::State& state) {
    const std::string small = GeneratedDatabasePath(kSmallCount);
    const std::string large = GeneratedDatabasePath(kLargeCount);
    ItemNames items = ItemNames::Defaults();
    auto r = std::make_unique<Releve>();
    bool ok = true;
    Laps laps;
    for (auto _ : state) {
        laps.Time("open.small", [&] { ok &= OpenAndReadFirst(small, items, *r); });
        state.SetIterationTime(
            laps.Time("open.large", [&] { ok &= OpenAndReadFirst(large, items, *r); }));
    }
    if (!ok) state.SkipWithError("cannot open a database or read relevé 1");
    laps.Note(state);
    state.counters["small_us"] = laps.Mean(state, "open.small") * 1e6;
    state.counters["x_small"] = laps.Mean(state, "open.large") / laps.Mean(state, "open.small");
}

// ---- memory -------------------------------------------------------------------------

// Runs this program again as a probe on the database: a fresh process, so what it reports
// is the store's own footprint and not what the benchmarks before it left behind.
void BM_ResidentSet(benchmark::State& state) {
    const long long count = state.range(0);
    const std::string& path = GeneratedDatabasePath(count);
    std::array<char, 4096> self{};
    ssize_t len = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string command = std::string(self.data(), len > 0 ? static_cast<std::size_t>(len) : 0) +
                          " " + std::string(kProbeFlag) + " '" + path + "'";
    long open = -1, all = -1, peak = -1;
    for (auto _ : state) {
        FILE* probe = ::popen(command.c_str(), "r");
        bool read =
            probe && std::fscanf(probe, "open=%ld all=%ld peak=%ld", &open, &all, &peak) == 3;
        if (probe) ::pclose(probe);
        if (!read) {
            state.SkipWithError("the memory probe failed");
            return;
        }
    }
    const std::string key = "rss." + std::to_string(count);
    NoteValue(key + ".open", static_cast<double>(open));
    NoteValue(key + ".all", static_cast<double>(all));
    NoteValue(key + ".peak", static_cast<double>(peak));
    state.counters["rss_open_kB"] = static_cast<double>(open);
    state.counters["rss_after_all_kB"] = static_cast<double>(all);
    state.counters["peak_kB"] = static_cast<double>(peak);
}

}  // namespace

int RunMemoryProbe(const std::string& path) {
    Database db;
    ItemNames items = ItemNames::Defaults();
    auto r = std::make_unique<Releve>();
    if (!db.OpenDatabase(path) || !db.ReadItemHeader(items) || db.ReadReleve(1, *r) < 0) return 1;
    const long open = ResidentKiB();
    db.SetSequentialReads(true);
    for (long long n = 1; n <= db.RecordCount(); ++n) db.ReadReleve(n, *r);
    std::printf("open=%ld all=%ld peak=%ld\n", open, ResidentKiB(), PeakResidentKiB());
    return 0;
}

BENCHMARK(BM_ReadEveryReleve)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.5);
BENCHMARK(BM_AppendReleves)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenAndReadFirst)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ResidentSet)
    ->Arg(kSmallCount)
    ->Arg(kLargeCount)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace kep
