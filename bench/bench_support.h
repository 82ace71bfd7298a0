#pragma once

#include <optional>
#include <string>

namespace kep {

// The run's scratch folder under /tmp, made on first use and removed by RemoveBenchFolder.
const std::string& BenchFolder();
void RemoveBenchFolder();

// Main file path of a generated database of count relevés, generated once per run and
// shared by every benchmark and repetition that asks for it. Ends the run on failure.
const std::string& GeneratedDatabasePath(long long count);
// Seconds the generation of that database took, if it was generated.
std::optional<double> GenerationSeconds(long long count);

// Seconds per iteration of a measured run, under a key the summary asks for. Of several
// runs of one benchmark the one with most iterations counts (the earlier ones are Google
// Benchmark's estimates); among equals the fastest.
void NoteTime(const std::string& key, double secondsPerIteration, long long iterations);
std::optional<double> NotedTime(const std::string& key);

// A whole number the summary prints (kB of memory and the like).
void NoteValue(const std::string& key, double value);
std::optional<double> NotedValue(const std::string& key);

// Resident set and its peak of this process, in kB, from /proc/self/status.
long ResidentKiB();
long PeakResidentKiB();

}  // namespace kep
