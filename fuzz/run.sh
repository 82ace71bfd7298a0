#!/usr/bin/env bash
# run.sh BUILD SECONDS TARGET...: runs each fuzz target for SECONDS over its corpus and the
# kept findings (tests/data/fuzz/TARGET), and prints its executions. A crash, leak, hang
# or sanitizer report stops with the input in BUILD/findings/TARGET/; once fixed, the input
# goes to tests/data/fuzz/TARGET/, which the test run replays (tests/fuzz_replay).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=$2
shift 2
for target in "$@"; do
  corpus=$build/corpus/$target
  sh "$root/fuzz/seed.sh" "$target" "$corpus"
  mkdir -p "$build/findings/$target" "$root/tests/data/fuzz/$target"
  log=$build/findings/$target.log
  echo "== $target"
  "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
    "$corpus" "$root/tests/data/fuzz/$target" > "$log" 2>&1 || { tail -40 "$log"; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done" "$log" || tail -3 "$log"
done
