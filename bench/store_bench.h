#pragma once

#include <string>
#include <string_view>

namespace kep {

// Database sizes the store benchmarks use.
constexpr long long kReadCount = 100000;
constexpr long long kAppendCount = 10000;
constexpr long long kSmallCount = 1000;
constexpr long long kLargeCount = 450000;  // ~900,000 sub records, near the index's limit

// `kep-bench --rss-probe DB` opens DB, reads relevé 1 and then every relevé, and prints
// "open=<kB> all=<kB> peak=<kB>" (resident set after each step, and its peak).
constexpr std::string_view kProbeFlag = "--rss-probe";
int RunMemoryProbe(const std::string& path);

// The ratios of the store benchmarks that ran, printed after the benchmark table.
void PrintStoreSummary();

}  // namespace kep
