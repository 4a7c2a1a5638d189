#!/usr/bin/env bash
# Install, build and run the whole test suite: once plainly (then the install,
# the embedding examples, the Debian package and the Python package are
# checked), once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Fails when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"
QUILLON_BUILD_DIR=$root/build "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
QUILLON_BUILD_DIR=$root/build bash "$root/scripts/check-install.sh"
QUILLON_BUILD_DIR=$root/build bash "$root/scripts/test-python.sh"
if [ "${QUILLON_SKIP_SANITIZE:-0}" != 1 ]; then
  QUILLON_BUILD_DIR=$root/build-sanitize QUILLON_BUILD_TYPE=Debug \
    "$root/scripts/build.sh" -DQUILLON_SANITIZE=ON -DQUILLON_BUILD_BENCH=OFF
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
fi
