#!/usr/bin/env bash
# Rows per second of batch scoring through the C++ interface against the
# command line, same run, same rows: the 10-covariate linear regression of
# host_throughput.sh (standard errors and intervals) over 1,000,000 rows.
# The interface scores ten double columns already in memory; the command
# line reads the same rows as CSV and writes its CSV to /dev/null.
#
# usage: bench/api_throughput.sh [BUILD_DIR] [ROWS]   (a Release build is meant)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/host_bench_data" "$work/model.pmml" "$work/cases.csv" "$rows"
echo "input: $rows rows x 10 numeric columns, CSV $(stat -c %s "$work/cases.csv") bytes"
echo "== C++ interface (api_batch_bench)"
"$build/bin/api_batch_bench" "$work/model.pmml" "$work/cases.csv" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_mean|_median/ { for (i = 1; i <= NF; i++) if ($i ~ /items_per_second=/) {
         sub(/items_per_second=/, "", $i); sub(/\/s$/, "", $i); print "  " $1 ": " $i " rows/s" } }'
echo "== command line (quillon score, CSV in, CSV to /dev/null)"
for threads in 1 4; do
  best=""
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "$build/bin/quillon" score "$work/model.pmml" "$work/cases.csv" --threads "$threads" \
        -o /dev/null 2> /dev/null
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    best=$(awk -v s="$seconds" -v b="$best" 'BEGIN { print (b == "" || s < b) ? s : b }')
  done
  awk -v t="$threads" -v r="$rows" -v s="$best" \
      'BEGIN { printf "  threads %d: best of 3 %.3f s, %.0f rows/s\n", t, s, r / s }'
done
