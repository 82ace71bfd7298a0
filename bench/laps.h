#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "bench_support.h"

namespace kep {

// Sums the time of each contender over the benchmark loop, so that the code measured and
// its raw baseline run in turn within every iteration, under the same load.
class Laps {
  public:
    template <typename Run>
    double Time(const std::string& key, Run&& run) {
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        totals_[key] += took.count();
        return took.count();
    }
    // Mean seconds per iteration of each contender, for the summary.
    void Note(const benchmark::State& state) const {
        for (const auto& [key, total] : totals_)
            NoteTime(key, Mean(state, key), state.iterations());
    }
    double Mean(const benchmark::State& state, const std::string& key) const {
        auto it = totals_.find(key);
        return it == totals_.end() || state.iterations() == 0
                   ? 0
                   : it->second / static_cast<double>(state.iterations());
    }
    // Measured time / baseline time as a counter, and the baseline's own time in ms.
    void Ratio(benchmark::State& state, const std::string& mine, const std::string& base,
               const std::string& name) const {
        double b = Mean(state, base);
        state.counters[name + "_ms"] = b * 1e3;
        state.counters["x_" + name] = b > 0 ? Mean(state, mine) / b : 0;
    }

  private:
    std::map<std::string, double> totals_;
};

}  // namespace kep
