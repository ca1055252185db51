#!/usr/bin/env bash
# Builds the benchmarks optimised (build/bench: Release, no sanitizers), runs
# them with repetitions and prints every figure, the median of the runs,
# against its goal. Extra arguments go to both benchmark programs (for
# example --benchmark_filter=LoadDatabase). SHEETWRIGHT_JOBS limits the
# build's jobs (default: every core).
set -euo pipefail
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cd "$(dirname "$0")/.."
source tools/common.sh
jobs="$(sw_jobs)"

bash tools/setup.sh >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" --target bench_sheetwright bench_datawright sample_database

options=(--benchmark_repetitions="${BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true
         --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" --benchmark_color=false)
# Timings move with what else the machine runs: the load goes with them.
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
build/bench/tests/bench/bench_sheetwright "${options[@]}" "$@"
build/bench/tests/bench/bench_datawright "${options[@]}" "$@"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
