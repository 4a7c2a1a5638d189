#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, ASan + UBSan) into build-fuzz/ (or
# $QUILLON_FUZZ_BUILD_DIR) and runs each on a copy of its seed corpus for
# $QUILLON_FUZZ_SECONDS seconds (60 by default). Fails when a target finds
# a crash, a leak, a timeout or an out-of-memory input; the input is left in
# the build directory's fuzz-findings/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${QUILLON_FUZZ_SECONDS:-60}
targets=(document case_input distfun transformation number_text)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_FUZZ=ON -DQUILLON_BUILD_TESTS=OFF -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${QUILLON_FUZZ_JOBS:-4}"

failed=()
for target in "${targets[@]}"; do
  work=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings"
  echo "== fuzz_$target: ${seconds}s"
  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  if ! "$build/bin/fuzz_$target" "$work" "$root/fuzz/corpus/$target" \
      -dict="$root/fuzz/pmml.dict" -max_total_time="$seconds" -timeout=5 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
      >"$findings/log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$findings/log"
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|cov: ' "$findings/log" | tail -n 3 || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-findings/)" >&2
  exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets"
