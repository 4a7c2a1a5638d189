#!/usr/bin/env bash
# Throughput of `quillon score` on a 10-covariate linear regression with
# standard errors and intervals: makes a ROWS-row CSV, then scores it at each
# thread count, RUNS times, and prints the median wall time, rows/s, the
# speed-up over one thread, the CPU time (user + system: unlike the wall
# time it hardly depends on what else runs on the machine), and the peak
# resident memory (GNU time). It also times the fixed cost of a run (a
# five-row input scored at one thread).
#
#   -c CPUS     pin every run to these processors (taskset list, e.g. 0-7);
#               pick processors that are free (see uptime / top)
#   -t "1 2 4 8" thread counts (default)
#   -r RUNS     runs per figure (default 3); the median is quoted
#   -b BUILD    a second build (say of main) run in turn with this one,
#               A B A B, and the ratio of their medians printed
#   -o          write the results to a file in the scratch folder instead of
#               /dev/null, so that writing (and the fsync) is timed as well
#   -R          also time R's run (bench/r_baseline.R, pinned the same way)
#
# usage: bench/host_throughput.sh [options] [BUILD_DIR] [ROWS]   (Release builds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cpus="" threads_list="1 2 4 8" runs=3 base="" to_file=0 with_r=0
while getopts "c:t:r:b:oR" option; do
  case $option in
    c) cpus=$OPTARG ;;
    t) threads_list=$OPTARG ;;
    r) runs=$OPTARG ;;
    b) base=$OPTARG ;;
    o) to_file=1 ;;
    R) with_r=1 ;;
    *) sed -n '2,20p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:-$root/build}
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[[ -n $cpus ]] && pin=(taskset -c "$cpus")

"$build/bin/host_bench_data" "$work/model.pmml" "$work/cases.csv" "$rows"
echo "input: $rows rows, $(stat -c %s "$work/cases.csv") bytes; $(nproc) processors," \
     "pinned to: ${cpus:-none}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# One timed run: prints "seconds peak_kib cpu_seconds".
time_run() {
  local binary=$1 threads=$2 cases=${3:-$work/cases.csv} output=/dev/null start end
  [[ $to_file == 1 ]] && output=$work/out.csv
  start=$EPOCHREALTIME
  "${pin[@]}" /usr/bin/time -f "%M %U %S" -o "$work/rss.txt" \
      "$binary" score "$work/model.pmml" "$cases" --threads "$threads" --quiet \
      -o "$output"
  end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')" \
       "$(awk '{ printf "%d %.2f", $1, $2 + $3 }' "$work/rss.txt")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

labels=(branch) binaries=("$build/bin/quillon")
[[ -n $base ]] && labels+=(base) binaries+=("$base/bin/quillon")
head -6 "$work/cases.csv" > "$work/five.csv"
declare -A seconds peak cpu fixed
for ((run = 0; run < 10 * runs; run++)); do
  for i in "${!binaries[@]}"; do
    read -r s _ < <(time_run "${binaries[$i]}" 1 "$work/five.csv")
    fixed[${labels[$i]}]+="$s "
  done
done
for threads in $threads_list; do
  for ((run = 0; run < runs; run++)); do
    for i in "${!binaries[@]}"; do
      read -r s p c < <(time_run "${binaries[$i]}" "$threads")
      seconds[${labels[$i]},$threads]+="$s "
      cpu[${labels[$i]},$threads]+="$c "
      peak[${labels[$i]},$threads]=$p
    done
  done
done

declare -A middle
for label in "${labels[@]}"; do
  echo "$label fixed cost (five rows, one thread, time and taskset included): $(tr ' ' '\n' <<< "${fixed[$label]}" | grep . | median) s (median of $((10 * runs)))"
  for threads in $threads_list; do
    middle[$label,$threads]=$(tr ' ' '\n' <<< "${seconds[$label,$threads]}" | grep . | median)
  done
  one=${middle[$label,${threads_list%% *}]}
  for threads in $threads_list; do
    c=$(tr ' ' '\n' <<< "${cpu[$label,$threads]}" | grep . | median)
    awk -v l="$label" -v t="$threads" -v r="$rows" -v s="${middle[$label,$threads]}" \
        -v o="$one" -v p="${peak[$label,$threads]}" -v all="${seconds[$label,$threads]}" -v c="$c" \
        'BEGIN { printf "%-6s threads %d: %.3f s (runs: %s), %.0f rows/s, %.2fx one thread, CPU %.2f s, peak RSS %d KiB\n",
                 l, t, s, all, r / s, o / s, c, p }'
  done
done
if [[ -n $base ]]; then
  for threads in $threads_list; do
    awk -v t="$threads" -v a="${middle[branch,$threads]}" -v b="${middle[base,$threads]}" \
        'BEGIN { printf "threads %d: branch / base = %.3f\n", t, a / b }'
  done
fi
if [[ $with_r == 1 ]]; then
  r_times=""
  for ((run = 0; run < runs; run++)); do
    line=$("${pin[@]}" Rscript "$root/bench/r_baseline.R" "$work/cases.csv")
    echo "$line"
    r_times+="$(awk '{ for (i = 1; i <= NF; i++) if ($i == "s,") print $(i - 1) }' <<< "$line") "
  done
  r=$(tr ' ' '\n' <<< "$r_times" | grep . | median)
  awk -v r="$r" -v q="${middle[branch,${threads_list%% *}]}" -v t="${threads_list%% *}" \
      'BEGIN { printf "R (median %.2f s) / branch at %d thread(s) = %.2fx\n", r, t, r / q }'
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
