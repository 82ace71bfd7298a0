/*
 * Runs every registered benchmark, prints the store, search and text summaries, then removes the
 * scratch folder; a memory-probe invocation does none of this.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "search_bench.h"
#include "store_bench.h"
#include "textio_bench.h"

int main(int argc, char** argv) {
    // Checked before Initialize, since the probe flag is no benchmark flag and would otherwise be
    // reported as unrecognized, ending the run with 1.
    if (argc == 3 && argv[1] == kep::kProbeFlag) return kep::RunMemoryProbe(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    kep::PrintStoreSummary();
    kep::PrintSearchSummary();
    kep::PrintTextioSummary();
    benchmark::Shutdown();
    kep::RemoveBenchFolder();
    return 0;
}
