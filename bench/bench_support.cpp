/*
 * Keeps the run-wide state the benchmarks share: a scratch folder made on first use, generated
 * databases cached by relevé count with their generation time, and the timings and values the
 * summaries read back. Each piece is a function-local static, so it exists on first use whatever
 * order the benchmarks run in. Paths under the folder come from BenchFolder, and RemoveBenchFolder
 * runs last, after the summaries. Memory figures are parsed from /proc/self/status.
 */
#include "bench_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "releve_generator.h"

namespace kep {
namespace {

// Empty means no folder has been made yet; RemoveBenchFolder clears it, so a later BenchFolder
// call makes a new one.
std::string& FolderName() {
    static std::string folder;
    return folder;
}

// The run NoteTime keeps for a key: its seconds per iteration and the iteration count used to rank
// it against later runs.
struct Timing {
    double seconds;
    long long iterations;
};

std::map<std::string, Timing>& Timings() {
    static std::map<std::string, Timing> timings;
    return timings;
}

std::map<std::string, double>& Values() {
    static std::map<std::string, double> values;
    return values;
}

// Keyed by relevé count: the main file path and the seconds its generation took.
std::map<long long, std::pair<std::string, double>>& Generated() {
    static std::map<long long, std::pair<std::string, double>> generated;
    return generated;
}

long StatusKiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon makes the match exact, so a key never matches a longer field name that starts
        // with it; atol skips the spaces and stops at the unit, so "VmRSS:   51234 kB" gives
        // 51234. An unreadable file or an absent key gives -1.
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

}  // namespace

const std::string& BenchFolder() {
    std::string& folder = FolderName();
    if (folder.empty()) {
        // mkdtemp replaces the six X in place, so afterwards pattern holds the path of the folder
        // it created.
        char pattern[] = "/tmp/kep-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder = pattern;
    }
    return folder;
}

void RemoveBenchFolder() {
    std::string& folder = FolderName();
    if (folder.empty()) return;
    // KEP_BENCH_KEEP=1 leaves the generated databases for a look with kep-cli.
    if (const char* keep = std::getenv("KEP_BENCH_KEEP"); keep && std::string(keep) == "1") {
        std::fprintf(stderr, "kept %s\n", folder.c_str());
        return;
    }
    // Removal errors are swallowed so that teardown never throws.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

const std::string& GeneratedDatabasePath(long long count) {
    auto& generated = Generated();
    // A repeated request returns the cached path without generating again, so every repetition
    // reads the same files.
    if (auto it = generated.find(count); it != generated.end()) return it->second.first;
    std::string path = BenchFolder() + "/gen" + std::to_string(count) + ".kpx";
    std::fprintf(stderr, "generating %lld relevés ...", count);
    auto start = std::chrono::steady_clock::now();
    GenerateResult result = GenerateDatabase(path, count);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!result.ok) {
        std::fprintf(stderr, " failed: %s\n", result.error.c_str());
        // std::exit skips the cleanup at the end of main, so the folder is removed here first.
        RemoveBenchFolder();
        std::exit(1);
    }
    std::fprintf(stderr, " %.1f s, %lld sub records\n", took.count(), result.subRecords);
    // std::map nodes do not move on later insertions, so the returned reference stays valid for
    // the whole run.
    return generated.emplace(count, std::make_pair(path, took.count())).first->second.first;
}

std::optional<double> GenerationSeconds(long long count) {
    auto& generated = Generated();
    if (auto it = generated.find(count); it != generated.end()) return it->second.second;
    return std::nullopt;
}

void NoteTime(const std::string& key, double secondsPerIteration, long long iterations) {
    auto [it, added] = Timings().try_emplace(key, Timing{secondsPerIteration, iterations});
    if (added) return;
    Timing& t = it->second;
    // For example, a first run of 10 iterations at 2 ms is replaced by one of 500 at 1.8 ms, and a
    // later 500 at 1.9 ms leaves it in place.
    if (iterations > t.iterations ||
        (iterations == t.iterations && secondsPerIteration < t.seconds)) {
        t = {secondsPerIteration, iterations};
    }
}

std::optional<double> NotedTime(const std::string& key) {
    auto it = Timings().find(key);
    if (it == Timings().end()) return std::nullopt;
    return it->second.seconds;
}

void NoteValue(const std::string& key, double value) {
    // A later value under the same key overwrites the earlier one.
    Values()[key] = value;
}

std::optional<double> NotedValue(const std::string& key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

long ResidentKiB() {
    return StatusKiB("VmRSS");
}
long PeakResidentKiB() {
    return StatusKiB("VmHWM");
}

}  // namespace kep
