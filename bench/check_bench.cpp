// The import check of the tagged export of the 100,000-relevé database, in one pass against
// in two halves on two threads. Both run in turn within every iteration, over the same file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "bench_support.h"
#include "raw_io.h"
#include "store/database.h"
#include "store_bench.h"
#include "textio/export_range.h"
#include "textio/tagged_reader.h"

namespace kep {
namespace {

// Opens and checks the whole file afresh on every call, timing it from open through the check, and
// passes back the relevé count the check reported.
double CheckSeconds(const std::string& path, const CheckSplit& split, long long& releves) {
    auto start = std::chrono::steady_clock::now();
    LineReader in(path);
    TaggedReader reader;
    reader.SetCheckSplit(split);
    releves = reader.Check(in, 5).releves;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TaggedImportCheck(benchmark::State& state) {
    Database db;
    if (!db.OpenDatabase(GeneratedDatabasePath(kReadCount))) {
        return state.SkipWithError("cannot open the database");
    }
    ItemNames items = ItemNames::Defaults();
    db.ReadItemHeader(items);
    const std::string path = BenchFolder() + "/check-tag.txt";
    // The tagged export of relevés 1 through RecordCount is written once before the loop, and both
    // checks then read this same file.
    if (!WriteTaggedFile(db, 1, db.RecordCount(), {items, SJIS::Ascii("5"), SJIS::Ascii("2")}, path)
             .ok) {
        return state.SkipWithError("cannot write the tagged file");
    }
    // Its first field set to the largest uint64 makes this the one-pass side; the default
    // CheckSplit{} is the split side.
    const CheckSplit onePass{std::numeric_limits<std::uint64_t>::max(), std::nullopt};
    double splitTotal = 0, onePassTotal = 0;
    long long splitReleves = 0, onePassReleves = 0;
    for (auto _ : state) {
        double took = CheckSeconds(path, CheckSplit{}, splitReleves);
        // Only the split check's time goes to Google Benchmark; the one-pass time is summed for
        // the counters alone.
        state.SetIterationTime(took);
        splitTotal += took;
        onePassTotal += CheckSeconds(path, onePass, onePassReleves);
    }
    // Each call overwrites the count, so only the last iteration's results are compared here.
    if (splitReleves != db.RecordCount() || onePassReleves != db.RecordCount()) {
        state.SkipWithError("the check did not list every relevé");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["one_pass_ms"] = onePassTotal / n * 1e3;
    // Below 1 the split is faster: for example, 40 ms of split time against 80 ms of one-pass time
    // gives 0.5.
    state.counters["x_one_pass"] = splitTotal / onePassTotal;
    // Counts one read of the file per iteration, although each iteration reads it twice.
    state.SetBytesProcessed(state.iterations() * FileBytes(path));
}

BENCHMARK(BM_TaggedImportCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kep
