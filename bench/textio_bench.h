#pragma once

namespace kep {

// The ratios of the text export and import benchmarks, printed after the benchmark table.
void PrintTextioSummary();

}  // namespace kep
