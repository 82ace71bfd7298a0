#!/bin/sh
# replay.sh BIN TARGET SEEDS: the target's seed inputs (made afresh in SEEDS/TARGET) and the
# findings kept under tests/data/fuzz/TARGET, each through the target's entry point.
set -eu
bin=$1
target=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
seeds=$3/$target
rm -rf "$seeds"
sh "$root/fuzz/seed.sh" "$target" "$seeds"
exec "$bin" "$seeds" "$root/tests/data/fuzz/$target"
