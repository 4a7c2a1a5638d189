#!/usr/bin/env bash
# Throughput of `quillon score` with the RegressionModel plug-in against the
# general regression plug-in on the same rows: a 10-covariate linear
# regression and a three-category softmax, each written for both plug-ins
# (bench/RegressionTableBenchData.cpp). Makes a 1,000,000-row CSV, scores it
# with 1 and 4 threads and prints rows/s and the peak resident memory (GNU
# time -v); results go to /dev/null, so that the disk is not timed.
#
# usage: bench/regression_table_throughput.sh [BUILD_DIR] [ROWS]   (a Release build is meant)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/regression_table_bench_data" "$work" "$rows"
echo "input: $rows rows, $(stat -c %s "$work/cases.csv") bytes"
for model in reg_linear grm_linear reg_softmax grm_multinomial; do
  for threads in 1 4; do
    /usr/bin/time -v "$build/bin/quillon" score "$work/$model.pmml" "$work/cases.csv" \
        --threads "$threads" > /dev/null 2> "$work/time.txt"
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0;
                          for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$work/time.txt")
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    awk -v m="$model" -v t="$threads" -v r="$rows" -v s="$seconds" -v p="$peak" \
        'BEGIN { printf "%-16s threads %d: %.2f s, %.0f rows/s, peak RSS %d KiB\n", m, t, s, r / s, p }'
  done
done
