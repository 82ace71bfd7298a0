/*
 * Prints the store's timings against raw I/O baselines noted earlier in the same run, then
 * generation speed and resident memory. Each helper looks its values up by key and prints nothing
 * when one is absent, so a partial run only drops lines.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "bench_support.h"
#include "store_bench.h"

namespace kep {
namespace {

// Times are noted in seconds and printed in ms. The baseline must be positive for the division. A
// target of 0 prints no verdict. For example, 0.30 s over 0.10 s gives 3.00x, which prints MISSED
// against a target of 2.0.
void Ratio(const char* what, const char* store, const char* base, double target = 0) {
    std::optional<double> s = NotedTime(store);
    std::optional<double> b = NotedTime(base);
    if (!s || !b || *b <= 0) return;
    std::printf("  %-44s %10.3f ms / %10.3f ms = %5.2fx", what, *s * 1e3, *b * 1e3, *s / *b);
    if (target > 0)
        std::printf("  (target <= %.1fx: %s)", target, *s / *b <= target ? "met" : "MISSED");
    std::printf("\n");
}

// The rate is count divided by seconds. For example, 100000 relevés in 20.0 s prints 20000
// relevés/s... correction: it prints 5000 relevés/s.
void Generation(long long count) {
    if (std::optional<double> s = GenerationSeconds(count)) {
        std::printf("  generated %7lld relevés in %6.1f s (%.0f relevés/s)\n", count, *s,
                    static_cast<double>(count) / *s);
    }
}

// Keys are built as rss.<count>.open, .all and .peak. All three must have been noted, or the line
// is skipped. Values are printed as noted, in kB.
void Memory(long long count) {
    const std::string key = "rss." + std::to_string(count);
    auto open = NotedValue(key + ".open");
    auto all = NotedValue(key + ".all");
    auto peak = NotedValue(key + ".peak");
    if (!open || !all || !peak) return;
    std::printf(
        "  %7lld relevés: resident %6.0f kB after open + relevé 1, %6.0f kB after reading "
        "all, peak %6.0f kB\n",
        count, *open, *all, *peak);
}

}  // namespace

void PrintStoreSummary() {
    std::printf("\nStore against raw I/O, same run (time of the store / time of the baseline):\n");
    // One generation line for each of the four counts, in this order.
    for (long long count : {kSmallCount, kAppendCount, kReadCount, kLargeCount}) Generation(count);
    Ratio("read all 100k: ReadReleve / read() 64 KiB", "read.releve", "read.raw64k", 2.0);
    Ratio("read all 100k: ReadReleve / read() per record", "read.releve", "read.rawrecord");
    Ratio("append 10k: WriteReleve / write() per record", "append.store", "append.rawrecord");
    Ratio("append 10k: WriteReleve / write() whole files", "append.store", "append.rawbulk");
    Ratio("open + relevé 1: 450k / 1k relevés", "open.large", "open.small", 1.2);
    Memory(kSmallCount);
    Memory(kLargeCount);
}

}  // namespace kep
