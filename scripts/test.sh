#!/usr/bin/env bash
# Install, build and run the whole test suite: once plainly (then the install,
# the embedding examples, the Debian package and the Python package are
# checked), once built by Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short fuzzing pass over every fuzz
# target. Fails when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"
QUILLON_BUILD_DIR=$root/build "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
QUILLON_BUILD_DIR=$root/build bash "$root/scripts/check-install.sh"
QUILLON_BUILD_DIR=$root/build bash "$root/scripts/test-python.sh"
if [ "${QUILLON_SKIP_SANITIZE:-0}" != 1 ]; then
  # Clang's UBSan also checks calls through function pointers, which GCC's does not.
  QUILLON_BUILD_DIR=$root/build-sanitize QUILLON_BUILD_TYPE=Debug \
    bash "$root/scripts/test-clang-sanitize.sh"
fi
if [ "${QUILLON_SKIP_FUZZ:-0}" != 1 ]; then
  bash "$root/scripts/fuzz-short.sh"
fi
