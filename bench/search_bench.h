#pragma once

namespace kep {

// The ratios of the search benchmarks that ran, printed after the benchmark table.
void PrintSearchSummary();

}  // namespace kep
