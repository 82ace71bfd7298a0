// Search and extraction over a generated database of 100,000 relevés, each against the raw
// work it cannot avoid, measured in turn within every iteration (see store_bench.cpp):
// the place search against `grep -c` of the same word over the main file, the plant search
// against reading both files front to back, the extraction against the plant search.

#include "search_bench.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "laps.h"
#include "raw_io.h"
#include "releve_generator.h"
#include "search/extraction.h"
#include "search/record_search.h"
#include "store_bench.h"

extern char** environ;

namespace kep {
namespace {

// Every hit from relevé 1 on, as `kep-cli search` lists them.
long long CountHits(const Database& db, SearchKind kind, const SJIS& word, Releve& r) {
    return static_cast<long long>(FindEveryHit(db, kind, word, 1, r).hits.size());
}

// `grep -c -F WORD FILE`, its count written to countFile and read back; nothing when grep
// could not run. The output goes to a regular file on purpose: with its output on /dev/null
// GNU grep stops at the first matching line, as -q does, and would not read the whole file.
std::optional<long long> GrepCount(const std::string& word, const std::string& path,
                                   const std::string& countFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, countFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string grep = "grep", count = "-c", fixed = "-F";
    std::vector<char*> argv = {grep.data(),
                               count.data(),
                               fixed.data(),
                               const_cast<char*>(word.c_str()),
                               const_cast<char*>(path.c_str()),
                               nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    std::ifstream in(countFile);
    long long lines = -1;
    if (!(in >> lines)) return std::nullopt;
    return lines;
}

struct Opened {
    Database db;
    bool ok = false;
    explicit Opened(const std::string& path) : ok(db.OpenDatabase(path)) {}
};

void BM_PlaceSearch(benchmark::State& state) {
    const std::string& path = GeneratedDatabasePath(kReadCount);
    Opened opened(path);
    if (!opened.ok) return state.SkipWithError("cannot open the generated database");
    // A locality of the generator: it stands in many relevés.
    SJIS word = ToSjis(GeneratorLocalityNames().front());
    auto r = std::make_unique<Releve>();
    long long hits = 0;
    const std::string countFile = path + ".grep-count";
    std::optional<long long> grepLines;
    Laps laps;
    for (auto _ : state) {
        state.SetIterationTime(laps.Time(
            "search.place", [&] { hits = CountHits(opened.db, SearchKind::Place, word, *r); }));
        laps.Time("search.grep", [&] { grepLines = GrepCount(word.bytes(), path, countFile); });
        if (!grepLines) return state.SkipWithError("grep did not run");
    }
    std::remove(countFile.c_str());
    // Every hit is a line grep counts too: fewer lines would mean grep stopped early.
    if (grepLines && *grepLines < hits) return state.SkipWithError("grep counted fewer lines");
    state.counters["hits"] = static_cast<double>(hits);
    if (grepLines) state.counters["grep_lines"] = static_cast<double>(*grepLines);
    laps.Note(state);
    laps.Ratio(state, "search.place", "search.grep", "grep");
}

void BM_PlantSearch(benchmark::State& state) {
    const std::string& path = GeneratedDatabasePath(kReadCount);
    Opened opened(path);
    if (!opened.ok) return state.SkipWithError("cannot open the generated database");
    SJIS word = ToSjis(GeneratorPlantNames().front());
    auto r = std::make_unique<Releve>();
    std::vector<char> buffer(1 << 16);
    long long hits = 0, bytes = 0;
    Laps laps;
    for (auto _ : state) {
        state.SetIterationTime(laps.Time(
            "search.plant", [&] { hits = CountHits(opened.db, SearchKind::Plant, word, *r); }));
        laps.Time("search.raw64k", [&] {
            bytes = ReadWholeFile(path, buffer.size(), buffer) +
                    ReadWholeFile(SubFilePath(path), buffer.size(), buffer);
        });
    }
    state.counters["hits"] = static_cast<double>(hits);
    laps.Note(state);
    laps.Ratio(state, "search.plant", "search.raw64k", "read64KiB");
    benchmark::DoNotOptimize(bytes);
}

void BM_Extraction(benchmark::State& state) {
    const std::string& path = GeneratedDatabasePath(kReadCount);
    Opened opened(path);
    if (!opened.ok) return state.SkipWithError("cannot open the generated database");
    std::string name(GeneratorPlantNames().front());
    ExtractionRequest request;
    request.condition[0] = MakePlantCondition(name, "+", PlantOperator::And).row;
    request.kind = ExtractionKind::Grid;
    request.detail = 2;
    request.databaseName = SJIS::Ascii("bench");
    auto r = std::make_unique<Releve>();
    long long matches = 0, hits = 0;
    Laps laps;
    for (auto _ : state) {
        state.SetIterationTime(laps.Time(
            "extract.grid", [&] { matches = FindDistrGrid(opened.db, request, *r).matchCount; }));
        laps.Time("extract.plant", [&] {
            hits = CountHits(opened.db, SearchKind::Plant, request.condition[0].name, *r);
        });
    }
    if (matches != hits) return state.SkipWithError("extraction and search disagree");
    state.counters["matches"] = static_cast<double>(matches);
    laps.Note(state);
    laps.Ratio(state, "extract.grid", "extract.plant", "plant_search");
}

void Ratio(const char* what, const char* mine, const char* base, double target) {
    std::optional<double> m = NotedTime(mine), b = NotedTime(base);
    if (!m || !b || *b <= 0) return;
    std::printf("  %-44s %10.3f ms / %10.3f ms = %5.2fx  (target <= %.1fx: %s)\n", what, *m * 1e3,
                *b * 1e3, *m / *b, target, *m / *b <= target ? "met" : "MISSED");
}

}  // namespace

void PrintSearchSummary() {
    std::printf("\nSearch against raw work, same run:\n");
    Ratio("place search 100k / grep -c over main file", "search.place", "search.grep", 2.0);
    Ratio("plant search 100k / read() both files 64 KiB", "search.plant", "search.raw64k", 2.0);
    Ratio("extraction 100k / plant search", "extract.grid", "extract.plant", 1.2);
}

BENCHMARK(BM_PlaceSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlantSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Extraction)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace kep
